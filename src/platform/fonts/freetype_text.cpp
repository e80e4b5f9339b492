#include "platform/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <list>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <tuple>
#include <vector>

#include "platform/fonts/font_file.h"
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
  FT_Face face = nullptr;
  int cellHeight = 0;
  int ascent = 0;
  FT_Pos boldStrength = 0;  // in 26.6 pixels, when the face is emboldened; else 0
  FT_Pos extraAdvance = 0;  // what emboldening adds to the advances of a face with no bold widths
  std::string family;
};

constexpr FT_Pos ceil26(FT_Pos v) { return (v + 63) >> 6; }

// Sizes are set in eighths of a pixel: a point size of n at 9 dots per inch is n / 8 pixels.
constexpr unsigned kEighthDpi = 9;

// The cell height at a size: ascent plus descent of the face, rounded up.
int cellHeightAt(FT_Face face, int eighths) {
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(eighths) * 64, kEighthDpi, kEighthDpi) != 0) return -1;
  return static_cast<int>(ceil26(FT_MulFix(face->ascender - face->descender, face->size->metrics.y_scale)));
}

// The largest size whose cell is no taller than wanted, or the next size up when that one
// comes closer; cell height grows with size.
bool fitCellHeight(FT_Face face, int wanted) {
  int lo = 8, hi = wanted * 8 * 4;  // from one pixel: FreeType refuses much smaller sizes
  if (cellHeightAt(face, lo) < 0) return false;
  int best = lo;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int h = cellHeightAt(face, mid);
    if (h < 0) return false;
    if (h <= wanted) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  const int below = cellHeightAt(face, best);
  const int above = cellHeightAt(face, best + 1);
  const int chosen = (above >= 0 && std::abs(above - wanted) < std::abs(below - wanted)) ? best + 1 : best;
  return cellHeightAt(face, chosen) >= 0;
}

// Outlines only: the bitmap strikes some faces carry (Wine's Tahoma from 8 to 16 pixels) put
// letters on whole pixels with their own bearings, which opens gaps before letters such as "j".
// Light hinting fits the outlines vertically only, so positions along the line stay fractional.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;

// Where each letter of a line starts: the pen in 26.6 pixels from the line's start, moved by the
// unhinted advances and the face's kerning.
struct LineLayout {
  struct Glyph {
    FT_UInt index;
    FT_Pos pen;
  };
  std::vector<Glyph> glyphs;
  FT_Pos advance = 0;
};

FT_Pos advanceOf(const OpenFont& open, FT_UInt index) {
  FT_Fixed advance = 0;  // 16.16 pixels
  if (FT_Get_Advance(open.face, index, kLoadFlags | FT_LOAD_NO_HINTING, &advance) != 0) return 0;
  return static_cast<FT_Pos>((advance + 512) >> 10) + open.extraAdvance;
}

LineLayout layOut(const OpenFont& open, std::string_view text) {
  LineLayout line;
  const bool kerning = FT_HAS_KERNING(open.face);
  FT_UInt previous = 0;
  FT_Pos pen = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const FT_UInt index = FT_Get_Char_Index(open.face, static_cast<FT_ULong>(utf8::next(text, pos)));
    FT_Vector kern{0, 0};
    if (kerning && previous && index && FT_Get_Kerning(open.face, previous, index, FT_KERNING_UNFITTED, &kern) == 0)
      pen += kern.x;
    line.glyphs.push_back({index, pen});
    pen += advanceOf(open, index);
    previous = index;
  }
  line.advance = pen;
  return line;
}

// The coverage of the letters of a line, one byte a pixel; its top-left pixel lies `left`
// pixels right of the pen's start and `top` rows below the cell's top (above it when negative).
struct Coverage {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> alpha;
};

// One letter rendered with its pen's fraction, placed in whole pixels from the line's start.
struct GlyphInk {
  int left = 0, top = 0;  // top: rows above the baseline
  int width = 0, rows = 0;
  std::vector<std::uint8_t> alpha;
};

std::optional<GlyphInk> renderGlyph(const OpenFont& open, const LineLayout::Glyph& glyph) {
  if (FT_Load_Glyph(open.face, glyph.index, kLoadFlags) != 0) return std::nullopt;
  FT_GlyphSlot slot = open.face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return std::nullopt;
  if (open.boldStrength > 0) FT_Outline_EmboldenXY(&slot->outline, open.boldStrength, open.boldStrength);
  FT_Outline_Translate(&slot->outline, glyph.pen & 63, 0);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return std::nullopt;
  GlyphInk ink;
  ink.left = static_cast<int>(glyph.pen >> 6) + slot->bitmap_left;
  ink.top = slot->bitmap_top;
  ink.width = static_cast<int>(bitmap.width);
  ink.rows = static_cast<int>(bitmap.rows);
  ink.alpha.resize(static_cast<std::size_t>(ink.width) * static_cast<std::size_t>(ink.rows));
  for (int y = 0; y < ink.rows; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    std::copy(row, row + ink.width, ink.alpha.begin() + static_cast<std::ptrdiff_t>(y) * ink.width);
  }
  return ink;
}

// The letters whose pens lie between `from` and `to` pixels of the line, rendered and added up.
Coverage rasterise(const OpenFont& open, const LineLayout& line, long long from, long long to) {
  std::vector<GlyphInk> inks;
  for (const LineLayout::Glyph& glyph : line.glyphs) {
    const long long at = glyph.pen >> 6;
    if (at < from || at > to) continue;
    if (std::optional<GlyphInk> ink = renderGlyph(open, glyph); ink && ink->width > 0 && ink->rows > 0)
      inks.push_back(std::move(*ink));
  }
  Coverage c;
  if (inks.empty()) return c;
  int left = inks.front().left, right = left, top = inks.front().top, bottom = top;
  for (const GlyphInk& ink : inks) {
    left = std::min(left, ink.left);
    right = std::max(right, ink.left + ink.width);
    top = std::max(top, ink.top);
    bottom = std::min(bottom, ink.top - ink.rows);
  }
  c.left = left;
  c.top = open.ascent - top;
  c.width = right - left;
  c.height = top - bottom;
  c.alpha.assign(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height), 0);
  for (const GlyphInk& ink : inks)
    for (int y = 0; y < ink.rows; ++y) {
      std::uint8_t* dst = c.alpha.data() + static_cast<std::ptrdiff_t>(top - ink.top + y) * c.width + (ink.left - left);
      const std::uint8_t* src = ink.alpha.data() + static_cast<std::ptrdiff_t>(y) * ink.width;
      for (int x = 0; x < ink.width; ++x) dst[x] = static_cast<std::uint8_t>(std::min(255, dst[x] + src[x]));
    }
  return c;
}

class FreeTypeTextRenderer : public TextRenderer {
 public:
  explicit FreeTypeTextRenderer(std::optional<std::string> fixedFile) : fixedFile_(std::move(fixedFile)) {
    ready_ = FT_Init_FreeType(&library_) == 0;
  }

  ~FreeTypeTextRenderer() override {
    closeAll();
    if (ready_) FT_Done_FreeType(library_);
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
    const FT_Pos advance = layOut(*open, text).advance;
    if (measured_.size() >= kMaxMeasuredLines) measured_.clear();
    const TextExtent extent{static_cast<int>(std::clamp<FT_Pos>(ceil26(advance), 0, 1 << 30)), open->cellHeight};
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
      return blendMask(target, clip, x + mask->left, y + mask->top, *mask, colour, overBlack(colour));

    // A line too long to keep: only the letters that can reach the clip are rendered. No letter
    // reaches further from its pen than twice the cell's height.
    const LineLayout line = layOut(*open, text);
    const long long reach = 2LL * open->cellHeight;
    const LineMask mask = maskOf(rasterise(*open, line, static_cast<long long>(clip.left) - x - reach,
                                           static_cast<long long>(clip.right) - x + reach));
    return blendMask(target, clip, x + mask.left, y + mask.top, mask, colour, overBlack(colour));
  }

  std::string faceFamily(const FontSpec& spec) override {
    const OpenFont* open = fontFor(spec);
    return open ? open->family : std::string();
  }

  bool hasGlyph(const FontSpec& spec, char32_t cp) override {
    const OpenFont* open = fontFor(spec);
    return open && FT_Get_Char_Index(open->face, static_cast<FT_ULong>(cp)) != 0;
  }

 private:
  using Key = std::tuple<std::string, int, bool>;

  // The coverage of a rendered line, one byte a pixel.
  // Only the inked pixels are kept: runs of non-zero coverage, row by row.
  struct LineMask {
    struct Run {
      std::int32_t start, length;
      std::uint32_t alpha;  // where its coverage starts in `alpha`
    };
    int left = 0, top = 0;  // of its top-left pixel, from the pen's start and the cell's top
    int width = 0, height = 0;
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
    const LineLayout line = layOut(open, text);
    // The line's pixels at most: its advance and a cell's height of overhang, two cells deep.
    const long long cell = open.cellHeight;
    if ((ceil26(line.advance) + 2 * cell) * 3 * cell > static_cast<long long>(kMaxLineMaskBytes)) return nullptr;
    LineMask mask = maskOf(rasterise(open, line, std::numeric_limits<long long>::min(),
                                     std::numeric_limits<long long>::max()));
    if (static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height) > kMaxLineMaskBytes) return nullptr;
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

  // The inked pixels of a coverage as runs, row by row.
  static LineMask maskOf(const Coverage& c) {
    LineMask mask;
    mask.left = c.left;
    mask.top = c.top;
    mask.width = c.width;
    mask.height = c.height;
    mask.rowRuns.reserve(static_cast<std::size_t>(c.height) + 1);
    for (int y = 0; y < c.height; ++y) {
      const std::uint8_t* row = c.alpha.data() + static_cast<std::ptrdiff_t>(y) * c.width;
      mask.rowRuns.push_back(static_cast<std::uint32_t>(mask.runs.size()));
      for (int x = 0; x < c.width;) {
        while (x < c.width && row[x] == 0) ++x;
        const int start = x;
        const auto first = static_cast<std::uint32_t>(mask.alpha.size());
        for (; x < c.width && row[x] != 0; ++x) mask.alpha.push_back(row[x]);
        if (x > start) mask.runs.push_back({start, x - start, first});
      }
    }
    mask.rowRuns.push_back(static_cast<std::uint32_t>(mask.runs.size()));
    mask.runs.shrink_to_fit();
    mask.alpha.shrink_to_fit();
    return mask;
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

  const OpenFont* fontFor(const FontSpec& spec) {
    if (!ready_) return nullptr;
    const int height = clampedHeight(spec.height);
    Key key{spec.face, height, spec.bold};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.face ? &it->second : nullptr;
    if (fonts_.size() >= kMaxCachedFonts) closeAll();
    OpenFont& open = fonts_[std::move(key)];
    open = openFont(spec.face, height, spec.bold);
    return open.face ? &open : nullptr;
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

  OpenFont openFont(const std::string& family, int height, bool bold) {
    std::optional<FaceFile> file = faceFile(family, bold);
    if (!file) return {};
    FT_Face face = nullptr;
    if (openFaceFile(library_, file->path, file->index, &face) != 0) return {};
    if (!FT_IS_SCALABLE(face) || !fitCellHeight(face, height)) {
      FT_Done_Face(face);
      return {};
    }
    const FT_Fixed scale = face->size->metrics.y_scale;
    OpenFont open;
    open.face = face;
    open.cellHeight = static_cast<int>(ceil26(FT_MulFix(face->ascender - face->descender, scale)));
    open.ascent = static_cast<int>(ceil26(FT_MulFix(face->ascender, scale)));
    // A face without a bold weight of its own, or whose bold outlines are no heavier than the
    // regular ones (Wine's Tahoma keeps its weight in its bitmaps), is emboldened by a 24th of its size.
    // A bold file keeps its own widths.
    if (file->embolden || (bold && !fixedFile_ && !boldOutlinesAreHeavier(*file)))
      open.boldStrength = std::max<FT_Pos>(FT_MulFix(face->units_per_EM, scale) / 24, 16);
    if (file->embolden) open.extraAdvance = open.boldStrength;
    open.family = file->family;
    return open;
  }

  // The ink of a letter "l" at 64 pixels; 0 when the file cannot draw it.
  long inkOfProbe(const FaceFile& file) {
    FT_Face face = nullptr;
    if (openFaceFile(library_, file.path, file.index, &face) != 0) return 0;
    long ink = 0;
    if (FT_Set_Pixel_Sizes(face, 0, 64) == 0 &&
        FT_Load_Char(face, 'l', FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING | FT_LOAD_RENDER) == 0) {
      const FT_Bitmap& bitmap = face->glyph->bitmap;
      for (unsigned y = 0; y < bitmap.rows; ++y)
        for (unsigned x = 0; x < bitmap.width; ++x) ink += bitmap.buffer[static_cast<std::ptrdiff_t>(y) * bitmap.pitch + x];
    }
    FT_Done_Face(face);
    return ink;
  }

  bool boldOutlinesAreHeavier(const FaceFile& boldFile) {
    const std::optional<FaceFile> regular = faceFile(boldFile.family, false);
    if (!regular || regular->path == boldFile.path) return true;
    auto it = boldHeavier_.find(boldFile.path);
    if (it == boldHeavier_.end())
      it = boldHeavier_.emplace(boldFile.path, inkOfProbe(boldFile) * 100 > inkOfProbe(*regular) * 115).first;
    return it->second;
  }

  void closeAll() {
    for (auto& [key, open] : fonts_)
      if (open.face) FT_Done_Face(open.face);
    fonts_.clear();
  }

  std::optional<std::string> fixedFile_;
  FT_Library library_ = nullptr;
  bool ready_ = false;
  FcConfig* fontconfig_ = nullptr;
  std::map<std::pair<std::string, bool>, std::optional<FaceFile>> faceFiles_;
  std::map<Key, OpenFont> fonts_;
  std::map<std::string, bool> boldHeavier_;  // by the bold file's path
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
