/*
 * Converts RGB565 pixels into a display's format and scale, and maps window positions to
 * drawing-area positions. A geometry fixes the scale and the offset of the picture; conversion
 * clips the wanted area to the source and to the target, then writes window row by window row,
 * repeating pixels when scaled. Presenting layers converts the picture first and then the layers
 * in list order, so a later one covers an earlier one, and returns the rectangle enclosing
 * everything written.
 */
#include "platform/widgets/presentation.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavo {

namespace {

// Rounds towards minus infinity where the division operator rounds towards zero: -1 / 2 is 0 but
// gives -1 here, so a point just left of the picture does not count as column 0.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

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

DisplayGeometry::Point DisplayGeometry::toDrawingArea(int windowX, int windowY) const {
  Point p{floorDiv(windowX - left, scale), floorDiv(windowY - top, scale)};
  if (clampPointer) {
    p.x = std::clamp(p.x, 0, kSurfaceWidth - 1);
    p.y = std::clamp(p.y, 0, kSurfaceHeight - 1);
  }
  return p;
}

DisplayGeometry geometryFor(int windowWidth, int windowHeight, bool fullScreen, int zoom) {
  DisplayGeometry g;
  if (!fullScreen) {
    // In a window the picture starts below the menu bar, whose height grows with the zoom, and the
    // window's size plays no part.
    g.scale = std::max(1, zoom);
    g.top = kMenuBarHeight * g.scale;
    return g;
  }
  // The largest whole scale at which the picture fits, but at least 1: 1920 x 1080 gives min(3, 2)
  // = 2, then left = (1920 - 1280) / 2 = 320 and top = 60.
  g.scale = std::max(1, std::min(windowWidth / kSurfaceWidth, windowHeight / kSurfaceHeight));
  g.left = std::max(0, (windowWidth - kSurfaceWidth * g.scale) / 2);
  g.top = std::max(0, (windowHeight - kSurfaceHeight * g.scale) / 2);
  g.clampPointer = true;
  return g;
}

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
