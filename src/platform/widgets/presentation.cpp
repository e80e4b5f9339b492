#include "platform/widgets/presentation.h"

#include <algorithm>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavo {

namespace {

inline std::uint32_t xrgb8888(std::uint16_t c) {
  return (std::uint32_t{red565(c)} << 16) | (std::uint32_t{green565(c)} << 8) | blue565(c);
}

// A row of RGB565 pixels as XRGB8888, eight at a time where the processor has SSE2, stored past
// the cache: the display reads them, the game does not. The stores are fenced once, by the
// caller, when all its rows are written (a fence a row would wait on each row's stores).
void toXrgb8888(const std::uint16_t* src, std::uint32_t* out, int count) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i five = _mm_set1_epi16(31), six = _mm_set1_epi16(63);
  // Streaming stores need a 16-byte aligned address, so single pixels go first until out reaches
  // one; if it never does, this loop converts the whole row.
  for (; i < count && (reinterpret_cast<std::uintptr_t>(out + i) & 15) != 0; ++i) out[i] = xrgb8888(src[i]);
  for (; i + 8 <= count; i += 8) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i r5 = _mm_and_si128(_mm_srli_epi16(p, 11), five);
    const __m128i g6 = _mm_and_si128(_mm_srli_epi16(p, 5), six);
    const __m128i b5 = _mm_and_si128(p, five);
    // Each channel widened by repeating its high bits, as red565 and the others do.
    const __m128i r8 = _mm_or_si128(_mm_slli_epi16(r5, 3), _mm_srli_epi16(r5, 2));
    const __m128i g8 = _mm_or_si128(_mm_slli_epi16(g6, 2), _mm_srli_epi16(g6, 4));
    const __m128i b8 = _mm_or_si128(_mm_slli_epi16(b5, 3), _mm_srli_epi16(b5, 2));
    // Each 16-bit lane holds green above blue; interleaving with the red lanes, whose high byte is
    // zero, gives 0x00RRGGBB, four pixels from each half.
    const __m128i gb = _mm_or_si128(_mm_slli_epi16(g8, 8), b8);
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi16(gb, r8));
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi16(gb, r8));
  }
#endif
  for (; i < count; ++i) out[i] = xrgb8888(src[i]);
}

void fenceStreamedStores() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

inline void store(std::uint8_t* p, int bytesPerPixel, std::uint32_t value) {
  switch (bytesPerPixel) {
    case 4: std::memcpy(p, &value, 4); break;
    case 2: {
      const auto v16 = static_cast<std::uint16_t>(value);
      std::memcpy(p, &v16, 2);
      break;
    }
    case 3:  // little-endian byte order, as 24-bit surfaces keep it
      p[0] = static_cast<std::uint8_t>(value);
      p[1] = static_cast<std::uint8_t>(value >> 8);
      p[2] = static_cast<std::uint8_t>(value >> 16);
      break;
    default: p[0] = static_cast<std::uint8_t>(value); break;
  }
}

}  // namespace

DisplayGeometry DisplayGeometry::whole(int scale, int left, int top) {
  DisplayGeometry g;
  g.scale = std::max(1, scale);
  g.left = left;
  g.top = top;
  g.width = kSurfaceWidth * g.scale;
  g.height = kSurfaceHeight * g.scale;
  return g;
}

DisplayGeometry DisplayGeometry::smoothTo(int left, int top, int width, int height) {
  DisplayGeometry g;
  g.scale = 0;
  g.left = left;
  g.top = top;
  g.width = std::max(1, width);
  g.height = std::max(1, height);
  return g;
}

Rect DisplayGeometry::toWindow(Rect r) const {
  if (!smooth()) return {left + r.left * scale, top + r.top * scale, left + r.right * scale, top + r.bottom * scale};
  if (r.empty()) return {};
  // A window pixel reads the two picture pixels on either side of its centre; one picture pixel
  // more on each side, rounded outwards, holds every window pixel that reads r.
  const auto at = [](int p, int extent, int span) {
    return static_cast<int>(std::int64_t{p} * extent / span - (std::int64_t{p} * extent % span < 0));
  };
  const auto upTo = [](int p, int extent, int span) {
    const std::int64_t v = std::int64_t{p} * extent;
    return static_cast<int>(v / span + (v % span > 0));
  };
  const Rect around{left + at(r.left - 1, width, kSurfaceWidth), top + at(r.top - 1, height, kSurfaceHeight),
                    left + upTo(r.right + 1, width, kSurfaceWidth), top + upTo(r.bottom + 1, height, kSurfaceHeight)};
  return intersection(around, pictureInWindow());
}

DisplayGeometry::Point DisplayGeometry::toDrawingArea(int windowX, int windowY) const {
  // The window pixel's centre, (w + 1/2), in picture pixels.
  const auto under = [](int offset, int span, int extent) {
    const std::int64_t n = (2 * std::int64_t{offset} + 1) * span, d = 2 * std::int64_t{extent};
    return static_cast<int>(n / d - (n % d < 0));
  };
  Point p{under(windowX - left, kSurfaceWidth, width), under(windowY - top, kSurfaceHeight, height)};
  if (clampPointer) {
    p.x = std::clamp(p.x, 0, kSurfaceWidth - 1);
    p.y = std::clamp(p.y, 0, kSurfaceHeight - 1);
  }
  return p;
}

DisplayGeometry geometryFor(int windowWidth, int windowHeight, bool fullScreen, int zoom) {
  if (!fullScreen) {
    const int scale = std::max(1, zoom);
    return DisplayGeometry::whole(scale, 0, kMenuBarHeight * scale);
  }
  const int w = std::max(1, windowWidth), h = std::max(1, windowHeight);
  const int factor = std::min(w / kSurfaceWidth, h / kSurfaceHeight);
  int width = kSurfaceWidth * factor, height = kSurfaceHeight * factor;
  if (factor < 1 || height * 100 < 85 * h) {
    // The largest 4:3 size that fits.
    width = std::min(w, h * kSurfaceWidth / kSurfaceHeight);
    height = std::min(h, w * kSurfaceHeight / kSurfaceWidth);
  }
  DisplayGeometry g = width % kSurfaceWidth == 0 && height == width / kSurfaceWidth * kSurfaceHeight
                          ? DisplayGeometry::whole(width / kSurfaceWidth, 0, 0)
                          : DisplayGeometry::smoothTo(0, 0, width, height);
  g.left = std::max(0, (w - g.width) / 2);
  g.top = std::max(0, (h - g.height) / 2);
  g.clampPointer = true;
  return g;
}

namespace {

// Where a window pixel's centre falls among the picture's pixels along one axis: the pixel at or
// before it (clamped to the picture: the edges are padded), the one after, and how far past the
// first it lies, in 256ths.
struct Tap {
  int first = 0, second = 0;
  std::uint32_t weight = 0;
};

Tap tapFor(int windowOffset, int extent, int pictureExtent) {
  // The centre (w + 1/2) in picture pixels, less the half pixel to the first centre, in 16.16.
  const std::int64_t position =
      (2 * std::int64_t{windowOffset} + 1) * pictureExtent * 65536 / (2 * std::int64_t{extent}) - 32768;
  const int before = static_cast<int>(position >> 16);
  return {std::clamp(before, 0, pictureExtent - 1), std::clamp(before + 1, 0, pictureExtent - 1),
          static_cast<std::uint32_t>((position >> 8) & 255)};
}

// Two XRGB8888 pixels mixed, `weight` 256ths of the second.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t rb = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
  const std::uint32_t g = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
  return rb | g;
}

// XRGB8888 pixels placed in drawing-area coordinates.
struct PlacedXrgb {
  const std::uint32_t* pixels = nullptr;
  int stride = 0;
  int left = 0, top = 0;
};

// The picture pixels that the window pixels of w read through the filter.
Rect smoothSourceFor(Rect w, const DisplayGeometry& g) {
  const Tap left = tapFor(w.left - g.left, g.width, kSurfaceWidth);
  const Tap right = tapFor(w.right - 1 - g.left, g.width, kSurfaceWidth);
  const Tap top = tapFor(w.top - g.top, g.height, kSurfaceHeight);
  const Tap bottom = tapFor(w.bottom - 1 - g.top, g.height, kSurfaceHeight);
  return {left.first, top.first, right.second + 1, bottom.second + 1};
}

// Writes the window pixels of w filtered bilinearly from the source, which holds every picture
// pixel they read (smoothSourceFor). Each source row is filtered across once into a row of the
// window's width, kept while the window rows below still read it; the window rows mix two of them.
void smoothScale(const PlacedXrgb& source, Rect w, const DisplayGeometry& g, const PixelTarget& target) {
  const auto width = static_cast<std::size_t>(w.width());
  std::vector<Tap> columns(width);
  for (int x = w.left; x < w.right; ++x) {
    Tap t = tapFor(x - g.left, g.width, kSurfaceWidth);
    t.first -= source.left;
    t.second -= source.left;
    columns[static_cast<std::size_t>(x - w.left)] = t;
  }
  struct Across {
    int sourceRow = -1;
    std::vector<std::uint32_t> pixels;
  };
  Across upper{-1, std::vector<std::uint32_t>(width)}, lower{-1, std::vector<std::uint32_t>(width)};
  const auto filterAcross = [&](Across& into, int sourceRow) {
    const std::uint32_t* row = source.pixels + static_cast<std::ptrdiff_t>(sourceRow - source.top) * source.stride;
    for (std::size_t i = 0; i < width; ++i)
      into.pixels[i] = mix(row[columns[i].first], row[columns[i].second], columns[i].weight);
    into.sourceRow = sourceRow;
  };
  const int bpp = target.bytesPerPixel;
  for (int y = w.top; y < w.bottom; ++y) {
    const Tap row = tapFor(y - g.top, g.height, kSurfaceHeight);
    if (upper.sourceRow != row.first) {
      if (lower.sourceRow == row.first) {
        std::swap(upper, lower);
      } else {
        filterAcross(upper, row.first);
      }
    }
    if (lower.sourceRow != row.second) filterAcross(lower, row.second);
    std::uint8_t* out =
        target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + static_cast<std::ptrdiff_t>(w.left) * bpp;
    for (std::size_t i = 0; i < width; ++i, out += bpp) {
      const std::uint32_t value = mix(upper.pixels[i], lower.pixels[i], row.weight);
      if (bpp == 4 && !target.palette) {
        std::memcpy(out, &value, 4);
      } else {
        const std::uint16_t c565 = rgb565(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                                          static_cast<std::uint8_t>(value));
        store(out, bpp, target.palette ? target.palette[c565] : c565);
      }
    }
  }
}

}  // namespace

Rect convertPixels(const PlacedPixels& source, Rect r, const DisplayGeometry& geometry, const PixelTarget& target) {
  r = intersection(r, {source.left, source.top, source.left + source.width, source.top + source.height});
  if (r.empty() || !source.pixels || !target.pixels || geometry.scale < 1) return {};
  Rect w = geometry.toWindow(r);
  w = intersection(w, {0, 0, target.width, target.height});
  if (w.empty()) return {};

  const int scale = geometry.scale;
  const int bpp = target.bytesPerPixel;
  const bool raw565 = !target.palette && bpp == 2;
  const std::size_t rowBytes = static_cast<std::size_t>(w.width()) * static_cast<std::size_t>(bpp);
  const auto windowRow = [&](int wy) {
    return target.pixels + static_cast<std::ptrdiff_t>(wy) * target.pitch + static_cast<std::ptrdiff_t>(w.left) * bpp;
  };
  // Window pixel of the source's pixel (0, 0); w lies right of and below it.
  const int originX = geometry.left + source.left * scale;
  const int originY = geometry.top + source.top * scale;
  // Clipping may begin inside a scaled pixel: at scale 3 and 7 pixels from the origin, the first
  // column is 2 and 1 of its 3 pixels has already passed.
  const int firstColumn = (w.left - originX) / scale;
  const int firstPhase = (w.left - originX) % scale;

  for (int wy = w.top; wy < w.bottom;) {
    const int sy = (wy - originY) / scale;
    // The window rows that show this source row: convert the first, copy it to the others.
    const int rowsOfThis = std::min(w.bottom, originY + (sy + 1) * scale) - wy;
    const std::uint16_t* src = source.pixels + static_cast<std::ptrdiff_t>(sy) * source.stride;
    std::uint8_t* dst = windowRow(wy);
    if (scale == 1 && raw565) {
      std::memcpy(dst, src + firstColumn, rowBytes);
    } else if (scale == 1 && !target.palette && bpp == 4) {
      toXrgb8888(src + firstColumn, reinterpret_cast<std::uint32_t*>(dst), w.width());
    } else {
      int sx = firstColumn, phase = firstPhase;
      std::uint32_t value = 0;
      bool fresh = true;
      for (int i = 0; i < w.width(); ++i) {
        // Read only when a pixel is about to be written, so the source is not read past its row
        // once the last column has been finished.
        if (fresh) {
          // The palette is indexed by the whole RGB565 value, so it needs an entry for every
          // 16-bit value.
          value = target.palette ? target.palette[src[sx]] : raw565 ? src[sx] : xrgb8888(src[sx]);
          fresh = false;
        }
        store(dst + static_cast<std::ptrdiff_t>(i) * bpp, bpp, value);
        if (++phase == scale) {
          phase = 0;
          ++sx;
          fresh = true;
        }
      }
    }
    // At scale 1 there is one window row per source row, so this never reads back a row that was
    // streamed.
    for (int k = 1; k < rowsOfThis; ++k) std::memcpy(windowRow(wy + k), dst, rowBytes);
    wy += rowsOfThis;
  }
  fenceStreamedStores();
  return w;
}

Rect convertRect(const Surface& picture, Rect r, const DisplayGeometry& geometry, const PixelTarget& target) {
  return convertPixels({picture.row(0), picture.width(), picture.height(), picture.width(), 0, 0}, r, geometry,
                       target);
}

Rect presentLayers(const PixelView& picture, const std::vector<Overlay*>& layers, Rect r,
                   const DisplayGeometry& geometry, const PixelTarget& target) {
  if (geometry.smooth()) {
    const Rect w = intersection(geometry.toWindow(intersection(r, {0, 0, picture.width, picture.height})),
                                {0, 0, target.width, target.height});
    if (w.empty() || !target.pixels) return {};
    // Composed at 1x where the filter reads, then filtered into the window.
    const Rect read = smoothSourceFor(w, geometry);
    std::vector<std::uint32_t> composed(static_cast<std::size_t>(read.width()) *
                                        static_cast<std::size_t>(read.height()));
    const PixelTarget at1x{reinterpret_cast<std::uint8_t*>(composed.data()), read.width() * 4, read.width(),
                           read.height(), 4, nullptr};
    presentLayers(picture, layers, read, DisplayGeometry::whole(1, -read.left, -read.top), at1x);
    smoothScale({composed.data(), read.width(), read.left, read.top}, w, geometry, target);
    return w;
  }
  Rect written = convertPixels({picture.pixels, picture.width, picture.height, picture.stride, 0, 0}, r, geometry,
                               target);
  for (Overlay* layer : layers) {
    Pixmap& pixels = layer->pixels();
    if (pixels.empty()) continue;
    written = unionOf(written, convertPixels({pixels.row(0), pixels.width(), pixels.height(), pixels.width(),
                                              layer->left(), layer->top()},
                                             r, geometry, target));
  }
  return written;
}

Rect presentLayers(const Surface& picture, const std::vector<Overlay*>& layers, Rect r,
                   const DisplayGeometry& geometry, const PixelTarget& target) {
  // The cast is only to fit the view's pointer type; the conversion reads through it and never
  // writes.
  return presentLayers(PixelView{const_cast<std::uint16_t*>(picture.row(0)), picture.width(), picture.height(),
                                 picture.width()},
                       layers, r, geometry, target);
}

}  // namespace tavo
