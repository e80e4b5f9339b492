#include "platform/text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <list>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <tuple>
#include <vector>

#include "platform/startup_trace.h"
#include "platform/utf8.h"

namespace tavo {

namespace {

constexpr int kMaxHeight = 500;     // taller requests are drawn at this height
constexpr std::size_t kMaxCachedFonts = 64;
// The families of the widgets and of the game's texts.
constexpr const char* kFamiliesInUse[] = {"Tahoma", "Arial"};


// Text up to an embedded NUL, which the rasteriser would stop at anyway.
std::string_view lineOf(std::string_view utf8) { return utf8.substr(0, utf8.find('\0')); }

int clampedHeight(int height) { return std::clamp(height, 1, kMaxHeight); }

TextExtent estimate(const FontSpec& font, std::string_view text) {
  const int height = clampedHeight(font.height);
  const auto width = static_cast<long long>(utf8::count(text)) * height * 55 / 100;
  return {static_cast<int>(std::min<long long>(width, 1 << 30)), height};
}

// Folders of faces that the system's own configuration may not list: Debian's fonts-wine keeps
// its free Tahoma, the face of the dialogs, in a folder of its own.
constexpr const char* kExtraFontFolders[] = {"/usr/share/wine/fonts"};

// Families that fall back to a chosen face rather than fontconfig's general default.
struct Fallback {
  const char* family;
  const char* replacement;
};
constexpr Fallback kFallbacks[] = {{"Tahoma", "DejaVu Sans"}};

struct FaceFile {
  std::string path;
  std::string family;
  int index = 0;
  bool embolden = false;  // the file has no bold weight of its own
};

bool sameFamily(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

FcConfig* loadFontConfig() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return nullptr;
  for (const char* folder : kExtraFontFolders) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
      FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder));
  }
  return config;
}

// Asks fontconfig for the file of a family.
std::optional<FaceFile> matchFace(FcConfig* config, const std::string& family, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FaceFile> found;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    FaceFile face;
    face.path = reinterpret_cast<const char*>(file);
    FcChar8* matchedFamily = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch && matchedFamily)
      face.family = reinterpret_cast<const char*>(matchedFamily);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    face.embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
    found = face;
  }
  FcPatternDestroy(match);
  return found;
}

// The family's own face, or its chosen fallback when the family is not installed.
std::optional<FaceFile> findFace(FcConfig* config, const std::string& family, bool bold) {
  std::optional<FaceFile> found = matchFace(config, family, bold);
  if (found && sameFamily(found->family, family)) return found;
  for (const Fallback& fallback : kFallbacks)
    if (sameFamily(family, fallback.family))
      if (std::optional<FaceFile> replacement = matchFace(config, fallback.replacement, bold)) return replacement;
  return found;
}

// A face opened at the size whose cell height is closest to the requested one.
struct OpenFont {
  TTF_Font* font = nullptr;
  int cellHeight = 0;
  int ascent = 0;
  std::string family;
};

// Sizes are set in eighths of a pixel: a point size of n at 9 dots per inch is n / 8 pixels.
constexpr unsigned kEighthDpi = 9;

int cellHeightAt(TTF_Font* font, int eighths) {
  if (TTF_SetFontSizeDPI(font, eighths, kEighthDpi, kEighthDpi) != 0) return -1;
  return TTF_FontHeight(font);
}

// The largest size whose cell is no taller than wanted, or the next size up when that one
// comes closer; cell height grows with size.
bool fitCellHeight(TTF_Font* font, int wanted) {
  int lo = 8, hi = wanted * 8 * 4;  // from one pixel: FreeType refuses much smaller sizes
  if (cellHeightAt(font, lo) < 0) return false;
  int best = lo;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int h = cellHeightAt(font, mid);
    if (h < 0) return false;
    if (h <= wanted) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  const int below = cellHeightAt(font, best);
  const int above = cellHeightAt(font, best + 1);
  const int chosen = (above >= 0 && std::abs(above - wanted) < std::abs(below - wanted)) ? best + 1 : best;
  return cellHeightAt(font, chosen) >= 0;
}

class FreeTypeTextRenderer : public TextRenderer {
 public:
  explicit FreeTypeTextRenderer(std::optional<std::string> fixedFile) : fixedFile_(std::move(fixedFile)) {
    ttfReady_ = TTF_Init() == 0;
  }

  ~FreeTypeTextRenderer() override {
    closeAll();
    if (ttfReady_) TTF_Quit();
    if (fontconfig_) FcConfigDestroy(fontconfig_);
  }

  FreeTypeTextRenderer(const FreeTypeTextRenderer&) = delete;
  FreeTypeTextRenderer& operator=(const FreeTypeTextRenderer&) = delete;

  TextExtent measure(const FontSpec& spec, std::string_view utf8) override {
    const std::string_view text = lineOf(utf8);
    const OpenFont* open = fontFor(spec);
    if (!open) return estimate(spec, text);
    if (text.empty()) return {0, open->cellHeight};
    LineKey key = lineKey(spec, text);
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(open->font, std::get<3>(key).c_str(), &w, &h) != 0) return estimate(spec, text);
    if (measured_.size() >= kMaxMeasuredLines) measured_.clear();
    const TextExtent extent{w, open->cellHeight};
    measured_.emplace(std::move(key), extent);
    return extent;
  }

  void draw(Surface& surface, int x, int y, const FontSpec& spec, Rgb colour, std::string_view utf8) override {
    const Rect changed = drawInto(surface.view(), surface.bounds(), x, y, spec, colour, utf8);
    if (!changed.empty()) surface.markDirty(changed);
  }

  Rect drawInto(const PixelView& target, Rect clip, int x, int y, const FontSpec& spec, Rgb colour,
                std::string_view utf8) override {
    clip = intersection(clip, {0, 0, target.width, target.height});
    std::string_view text = lineOf(utf8);
    if (text.empty() || clip.empty() || !target.pixels || x >= clip.right || y >= clip.bottom) return {};
    const OpenFont* open = fontFor(spec);
    // No letter reaches over its cell by more than the cell's height: a line above that draws nothing.
    if (!open || y + 2 * open->cellHeight <= clip.top) return {};

    // A line drawn again (the title's list, a scrolling message, the panel's texts) is blended
    // from its rendering kept from before.
    if (const LineMask* mask = cachedLine(spec, *open, text))
      return blendMask(target, clip, x, y - mask->rowsAbove, *mask, colour, overBlack(colour));

    // Only the part that can reach the clip is rasterised: letters wholly left of it are
    // skipped, and so is everything past its right edge.
    if (x < clip.left) {
      const std::string line(text);
      const long long skip = static_cast<long long>(clip.left) - x;
      int extent = 0, count = 0;
      if (TTF_MeasureUTF8(open->font, line.c_str(), static_cast<int>(std::min<long long>(skip, 1 << 30)), &extent,
                          &count) != 0)
        return {};
      if (count > 0) {
        text.remove_prefix(utf8::offsetOf(text, static_cast<std::size_t>(count)));
        x += extent;
      }
      if (text.empty()) return {};
    }
    {
      const std::string line(text);
      int extent = 0, count = 0;
      if (TTF_MeasureUTF8(open->font, line.c_str(), clip.right - x, &extent, &count) == 0)
        text = text.substr(0, utf8::offsetOf(text, static_cast<std::size_t>(count) + 1));
    }
    if (text.empty()) return {};

    const std::string line(text);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(open->font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return {};
    Rect changed;
    if (glyphs->format->BytesPerPixel == 4 && glyphs->format->Amask != 0)
      changed = blend(target, clip, x, y - rowsAboveCell(*open, text, glyphs->h), *glyphs, colour);
    SDL_FreeSurface(glyphs);
    return changed;
  }

  std::string faceFamily(const FontSpec& spec) override {
    const OpenFont* open = fontFor(spec);
    return open ? open->family : std::string();
  }

  bool hasGlyph(const FontSpec& spec, char32_t cp) override {
    const OpenFont* open = fontFor(spec);
    return open && TTF_GlyphIsProvided32(open->font, static_cast<Uint32>(cp)) != 0;
  }

 private:
  using Key = std::tuple<std::string, int, bool>;

  // The coverage of a rendered line, one byte a pixel.
  // Only the inked pixels are kept: runs of non-zero coverage, row by row.
  struct LineMask {
    struct Run {
      std::uint16_t start, length;
      std::uint32_t alpha;  // where its coverage starts in `alpha`
    };
    int width = 0, height = 0;
    int rowsAbove = 0;  // rows above the cell's top
    std::vector<std::uint32_t> rowRuns;  // the runs of row y: runs[rowRuns[y]] .. runs[rowRuns[y + 1] - 1]
    std::vector<Run> runs;
    std::vector<std::uint8_t> alpha;
    std::size_t bytes() const { return rowRuns.size() * 4 + runs.size() * sizeof(Run) + alpha.size(); }
  };
  using LineKey = std::tuple<std::string, int, bool, std::string>;
  static LineKey lineKey(const FontSpec& spec, std::string_view text) {
    return {spec.face, clampedHeight(spec.height), spec.bold, std::string(text)};
  }
  using LineList = std::list<std::pair<LineKey, LineMask>>;
  static constexpr std::size_t kMaxCachedLineBytes = 512 * 1024;  // all kept lines together
  static constexpr std::size_t kMaxLineMaskBytes = 64 * 1024;     // a longer line is not kept
  // Lines measured before: the title measures its list's pitch and centred lines every frame.
  static constexpr std::size_t kMaxMeasuredLines = 256;

  // The kept rendering of the whole line, made now if need be; nothing for a line too large to keep.
  const LineMask* cachedLine(const FontSpec& spec, const OpenFont& open, std::string_view text) {
    LineKey key = lineKey(spec, text);
    if (auto it = lineIndex_.find(key); it != lineIndex_.end()) {
      lines_.splice(lines_.begin(), lines_, it->second);
      return &it->second->second;
    }
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(open.font, std::get<3>(key).c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(glyphs->w) * static_cast<std::size_t>(glyphs->h);
    if (bytes > kMaxLineMaskBytes || glyphs->format->BytesPerPixel != 4 || glyphs->format->Amask == 0) {
      SDL_FreeSurface(glyphs);
      return nullptr;
    }
    LineMask mask;
    mask.width = glyphs->w;
    mask.height = glyphs->h;
    mask.rowsAbove = rowsAboveCell(open, text, glyphs->h);
    mask.rowRuns.reserve(static_cast<std::size_t>(glyphs->h) + 1);
    const SDL_PixelFormat& format = *glyphs->format;
    for (int y = 0; y < glyphs->h; ++y) {
      const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(glyphs->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * glyphs->pitch);
      mask.rowRuns.push_back(static_cast<std::uint32_t>(mask.runs.size()));
      for (int x = 0; x < glyphs->w;) {
        const auto coverage = [&](int at) { return static_cast<std::uint8_t>((src[at] & format.Amask) >> format.Ashift); };
        while (x < glyphs->w && coverage(x) == 0) ++x;
        const int start = x;
        const auto first = static_cast<std::uint32_t>(mask.alpha.size());
        for (; x < glyphs->w && coverage(x) != 0; ++x) mask.alpha.push_back(coverage(x));
        if (x > start)
          mask.runs.push_back({static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(x - start), first});
      }
    }
    mask.rowRuns.push_back(static_cast<std::uint32_t>(mask.runs.size()));
    mask.runs.shrink_to_fit();
    mask.alpha.shrink_to_fit();
    SDL_FreeSurface(glyphs);
    cachedLineBytes_ += mask.bytes();
    lines_.emplace_front(key, std::move(mask));
    lineIndex_[std::move(key)] = lines_.begin();
    while (cachedLineBytes_ > kMaxCachedLineBytes && lines_.size() > 1) {
      cachedLineBytes_ -= lines_.back().second.bytes();
      lineIndex_.erase(lines_.back().first);
      lines_.pop_back();
    }
    return &lines_.front().second;
  }

  // The colour at each coverage over black, where most text of the title and the panel goes.
  using OverBlack = std::array<std::uint16_t, 256>;
  const OverBlack& overBlack(Rgb colour) {
    const std::uint32_t key = std::uint32_t{colour.r} << 16 | std::uint32_t{colour.g} << 8 | colour.b;
    for (const auto& [k, table] : overBlack_)
      if (k == key) return table;
    auto& [k, table] = overBlack_[nextOverBlack_++ % overBlack_.size()];
    k = key;
    for (unsigned alpha = 0; alpha < 256; ++alpha) table[alpha] = blendedPixel(0, colour, alpha);
    return table;
  }

  static Rect blendMask(const PixelView& target, Rect clip, int x, int y, const LineMask& mask, Rgb colour,
                        const OverBlack& onBlack) {
    const Rect area = intersection(clip, {x, y, x + mask.width, y + mask.height});
    if (area.empty()) return {};
    const std::uint16_t solid = rgb565(colour.r, colour.g, colour.b);
    Rect touched{area.right, area.bottom, area.left, area.top};
    for (int sy = area.top; sy < area.bottom; ++sy) {
      const auto row = static_cast<std::size_t>(sy - y);
      std::uint16_t* dst = target.row(sy);
      bool inked = false;
      for (std::uint32_t i = mask.rowRuns[row]; i < mask.rowRuns[row + 1]; ++i) {
        const LineMask::Run& run = mask.runs[i];
        const int from = std::max(area.left, x + run.start), to = std::min(area.right, x + run.start + run.length);
        if (from >= to) continue;
        const std::uint8_t* coverage = mask.alpha.data() + run.alpha + (from - x - run.start);
        for (int sx = from; sx < to; ++sx) {
          const unsigned alpha = *coverage++;
          // Over black (most of it) the table has every coverage, full coverage the colour
          // itself; elsewhere full coverage gives the colour, as the blend would.
          const std::uint16_t under = dst[sx];
          dst[sx] = under == 0 ? onBlack[alpha] : alpha == 255 ? solid : blendedPixel(under, colour, alpha);
        }
        touched.left = std::min(touched.left, from);
        touched.right = std::max(touched.right, to);
        inked = true;
      }
      if (!inked) continue;
      touched.top = std::min(touched.top, sy);
      touched.bottom = std::max(touched.bottom, sy + 1);
    }
    return touched.empty() ? Rect{} : touched;
  }

  // The colour over an RGB565 pixel at coverage alpha (0 .. 255).
  static std::uint16_t blendedPixel(std::uint16_t old, Rgb colour, unsigned alpha) {
    const auto mix = [alpha](unsigned fg, unsigned bg) {
      return static_cast<std::uint8_t>((fg * alpha + bg * (255 - alpha) + 127) / 255);
    };
    return rgb565(mix(colour.r, red565(old)), mix(colour.g, green565(old)), mix(colour.b, blue565(old)));
  }

  // Rows the rendering puts above the cell's top for letters that reach over the ascent.
  static int rowsAboveCell(const OpenFont& open, std::string_view text, int renderedHeight) {
    if (renderedHeight <= open.cellHeight) return 0;
    int top = 0;
    for (std::size_t pos = 0; pos < text.size();) {
      const char32_t cp = utf8::next(text, pos);
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      if (TTF_GlyphMetrics32(open.font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) top = std::max(top, maxy);
    }
    return std::clamp(top - open.ascent, 0, renderedHeight - open.cellHeight);
  }

  static Rect blend(const PixelView& target, Rect clip, int x, int y, const SDL_Surface& glyphs, Rgb colour) {
    const Rect area = intersection(clip, {x, y, x + glyphs.w, y + glyphs.h});
    if (area.empty()) return {};
    const SDL_PixelFormat& format = *glyphs.format;
    Rect touched{area.right, area.bottom, area.left, area.top};
    for (int sy = area.top; sy < area.bottom; ++sy) {
      const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(glyphs.pixels) +
                                                               static_cast<std::ptrdiff_t>(sy - y) * glyphs.pitch);
      std::uint16_t* dst = target.row(sy);
      for (int sx = area.left; sx < area.right; ++sx) {
        const unsigned alpha = (src[sx - x] & format.Amask) >> format.Ashift;
        if (alpha == 0) continue;
        dst[sx] = blendedPixel(dst[sx], colour, alpha);
        touched.left = std::min(touched.left, sx);
        touched.right = std::max(touched.right, sx + 1);
        touched.top = std::min(touched.top, sy);
        touched.bottom = std::max(touched.bottom, sy + 1);
      }
    }
    return touched.empty() ? Rect{} : touched;
  }

  const OpenFont* fontFor(const FontSpec& spec) {
    if (!ttfReady_) return nullptr;
    const int height = clampedHeight(spec.height);
    Key key{spec.face, height, spec.bold};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.font ? &it->second : nullptr;
    if (fonts_.size() >= kMaxCachedFonts) closeAll();
    OpenFont& open = fonts_[std::move(key)];
    open = openFont(spec.face, height, spec.bold);
    return open.font ? &open : nullptr;
  }

  std::optional<FaceFile> faceFile(const std::string& family, bool bold) {
    if (fixedFile_) return FaceFile{*fixedFile_, family, 0, bold};
    const auto faceKey = std::make_pair(family, bold);
    auto it = faceFiles_.find(faceKey);
    if (it == faceFiles_.end()) {
      // A configuration of our own, freed once the files are known, since holding the font
      // lists costs more memory than the rare further lookup costs time. The families the game
      // draws with are looked up with the first one, both weights of each (a bold face also
      // looks at the regular one): loading the lists is what costs, and it is done once.
      fontconfig_ = loadFontConfig();
      std::vector<std::string> families{family};
      for (const char* known : kFamiliesInUse)
        if (known != family && !faceFiles_.count(std::make_pair(std::string(known), false))) families.emplace_back(known);
      for (const std::string& name : families)
        for (const bool weight : {false, true}) {
          std::optional<FaceFile> found;
          if (fontconfig_) found = findFace(fontconfig_, name, weight);
          faceFiles_.emplace(std::make_pair(name, weight), std::move(found));
        }
      if (fontconfig_) FcConfigDestroy(fontconfig_);
      fontconfig_ = nullptr;
      traceStartup("font", family.c_str());
      it = faceFiles_.find(faceKey);
    }
    return it->second;
  }

  // The font file stays open as long as the font: opened here close-on-exec (SDL's own opening
  // is not), so that no program the game starts holds it.
  static TTF_Font* openFontFile(const FaceFile& file, int height) {
    FILE* stream = std::fopen(file.path.c_str(), "rbe");
    if (!stream) return nullptr;
    SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
    if (!source) {
      std::fclose(stream);
      return nullptr;
    }
    return TTF_OpenFontIndexDPIRW(source, 1, 8 * height, file.index, kEighthDpi, kEighthDpi);
  }

  static TTF_Font* openSized(const FaceFile& file, int height) {
    TTF_Font* font = openFontFile(file, height);
    if (!font) return nullptr;
    if (!fitCellHeight(font, height)) {
      TTF_CloseFont(font);
      return nullptr;
    }
    if (file.embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontKerning(font, 0);  // plain advances, as text is laid out and measured on Windows
    return font;
  }

  static int probeWidth(TTF_Font* font) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, "abcdefghijklmnopqrstuvwxyz", &w, &h) == 0 ? w : 0;
  }

  OpenFont openFont(const std::string& family, int height, bool bold) {
    std::optional<FaceFile> file = faceFile(family, bold);
    if (!file) return {};
    TTF_Font* font = openSized(*file, height);
    if (!font) return {};
    if (bold && !file->embolden && !fixedFile_) {
      // Some bold faces carry bitmaps for a few sizes that are not bold at all (Wine's Tahoma
      // does at 13 pixels): at such a size the regular face is emboldened instead.
      if (std::optional<FaceFile> regular = faceFile(family, false); regular && regular->path != file->path) {
        if (TTF_Font* plain = openSized(*regular, height)) {
          if (probeWidth(font) <= probeWidth(plain)) {
            TTF_CloseFont(font);
            TTF_SetFontStyle(plain, TTF_STYLE_BOLD);
            font = plain;
          } else {
            TTF_CloseFont(plain);
          }
        }
      }
    }
    return {font, TTF_FontHeight(font), TTF_FontAscent(font), file->family};
  }

  void closeAll() {
    for (auto& [key, open] : fonts_)
      if (open.font) TTF_CloseFont(open.font);
    fonts_.clear();
  }

  std::optional<std::string> fixedFile_;
  bool ttfReady_ = false;
  FcConfig* fontconfig_ = nullptr;
  std::map<std::pair<std::string, bool>, std::optional<FaceFile>> faceFiles_;
  std::map<Key, OpenFont> fonts_;
  LineList lines_;  // most recently drawn first
  std::map<LineKey, LineList::iterator> lineIndex_;
  std::size_t cachedLineBytes_ = 0;
  std::map<LineKey, TextExtent> measured_;
  std::array<std::pair<std::uint32_t, OverBlack>, 8> overBlack_{};  // by colour, 0xRRGGBB
  std::size_t nextOverBlack_ = 0;
};

}  // namespace

std::unique_ptr<TextRenderer> makeTextRenderer() { return std::make_unique<FreeTypeTextRenderer>(std::nullopt); }

std::unique_ptr<TextRenderer> makeTextRendererFromFile(const std::string& fontPath) {
  return std::make_unique<FreeTypeTextRenderer>(fontPath);
}

}  // namespace tavo
