/*
 * Checks how ball sheets are recoloured, cached on disk, loaded and drawn. The first tests pin the
 * colour rules to fixed values and compare whole-picture recolouring with them. The later ones
 * load both image lists from a fresh temporary folder, using a lookup that puts colourful sheets
 * in place of the ball and joker pictures, then compare the items with colours computed pixel by
 * pixel. Many prepare or damage the cache folder before loading, so the order of writing, loading
 * and checking matters. The last tests let pictures go and check that drawables and sources still
 * give the same pixels.
 */
#include "view/sprite_sheets.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/resources.h"
#include "view/ball_colours.h"
#include "view/colour_cache.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

TEST(BallColours, RulesGiveTheTabledColours) {
  struct Case {
    Rgb in;
    int rule;
    Rgb out;
  };
  // The input 10, 20, 30 has three different channels, so a swapped or copied channel shows in the
  // result: rule 1 turns it into 30, 10, 20. At the reddish boundary 7, 5 gives 35 = 35 and is
  // changed, while 6, 5 gives 30 < 35 and stays as it is.
  const Case cases[] = {
      {{255, 105, 105}, 7, {255, 150, 105}}, {{255, 105, 105}, 8, {170, 170, 170}},
      {{255, 105, 105}, 1, {105, 255, 105}}, {{10, 20, 30}, 0, {10, 20, 30}},
      {{10, 20, 30}, 1, {30, 10, 20}},       {{10, 20, 30}, 2, {30, 20, 10}},
      {{10, 20, 30}, 3, {10, 20, 10}},       {{10, 20, 30}, 4, {10, 10, 30}},
      {{10, 20, 30}, 5, {30, 10, 10}},       {{10, 20, 30}, 6, {10, 10, 10}},
      {{10, 20, 30}, 9, {30, 30, 30}},
      // Reddish at the boundary 5R = 7G, and just below it.
      {{7, 5, 255}, 7, {7, 4, 255}},         {{7, 5, 255}, 8, {4, 4, 4}},
      {{6, 5, 255}, 7, {6, 5, 255}},         {{6, 5, 255}, 8, {6, 5, 255}},
      // Reddish through blue alone.
      {{7, 255, 5}, 8, {4, 4, 4}},           {{255, 255, 255}, 7, {255, 255, 255}},
      {{8, 8, 8}, 8, {8, 8, 8}},
  };
  for (const Case& c : cases) {
    const Rgb got = recolour(c.in, c.rule);
    EXPECT_EQ(got, c.out) << "rule " << c.rule << " on " << int(c.in.r) << "," << int(c.in.g)
                          << "," << int(c.in.b) << " gave " << int(got.r) << "," << int(got.g)
                          << "," << int(got.b);
  }
  // Black has to stay black under each rule, because a transparent sheet skips exactly black
  // pixels when drawn; a tinted black would appear as part of the ball.
  for (int rule = 0; rule < kBallColourCount; ++rule) EXPECT_EQ(recolour({0, 0, 0}, rule), Rgb{});
}

TEST(BallColours, WholePictureMatchesThePixelRule) {
  Picture picture(256, 512);
  // The upper half runs through each pair of red and green, the lower half through each pair of
  // red and blue, since y wraps from 256 back to 0. Both comparisons that make a colour reddish
  // are thus crossed at each red level. The third channel is a wrapped mix of x and y.
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 256; ++x)
      picture.setPixel(x, y, y < 256 ? Rgb{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x * 7 + y * 3)}
                                     : Rgb{std::uint8_t(x), std::uint8_t(x * 5 + y), std::uint8_t(y)});
  for (int rule = 0; rule < kBallColourCount; ++rule) {
    Picture recoloured = picture;
    recolourPicture(recoloured, rule);
    // Mismatches are counted and checked once per rule, so a broken rule gives one failure with a
    // total instead of up to 131072 messages.
    int wrong = 0;
    for (int y = 0; y < 512; ++y)
      for (int x = 0; x < 256; ++x) wrong += recoloured.pixel(x, y) != recolour(picture.pixel(x, y), rule);
    EXPECT_EQ(wrong, 0) << "rule " << rule;
  }
}

// A working folder of its own, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string of its own.
    // If it fails, path_ stays empty.
    std::string name = (fs::temp_directory_path() / "tavo-sprites-XXXXXX").string();
    if (::mkdtemp(name.data())) path_ = name;
  }
  ~TempFolder() {
    // The error code overloads report failures here instead of throwing them out of the
    // destructor.
    std::error_code error;
    // A test may have taken write permission from a folder, and entries inside such a folder could
    // not be deleted. Each entry gets the owner's rights before the iterator steps into it, and
    // add keeps the bits it already has.
    for (const auto& entry : fs::recursive_directory_iterator(path_, error))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A master ball sheet with a wide spread of colours, so every rule changes it visibly.
Picture colourfulSheet(int seed) {
  Picture picture(kBallSheetWidth, kBallSheetHeight);
  // Adding 1 keeps the state from starting at zero for seed 0, and each seed gives a different,
  // repeatable sheet.
  std::uint32_t state = 0x9E3779B9u * static_cast<std::uint32_t>(seed + 1);
  for (std::uint8_t& byte : picture.bytes()) {
    state = state * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat after very short
    // periods.
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  // Every seventh row gets one exactly black pixel, at a column that moves with the row, so
  // transparent drawing is sure to have something to skip. Row 7 gets it in column 7.
  for (int y = 0; y < kBallSheetHeight; y += 7) picture.setPixel(y % kBallSheetWidth, y, {});
  return picture;
}

// The built-in pictures, with the ball master and the joker replaced by colourful ones.
struct TestResources {
  Picture master = colourfulSheet(1);
  Picture joker = colourfulSheet(2);
  // Held by shared pointer so that each lookup shares the same map. The spans handed out point
  // into its vectors, so entries must not be changed or removed once a lookup is in use.
  std::shared_ptr<std::map<std::string, std::vector<std::uint8_t>>> files =
      std::make_shared<std::map<std::string, std::vector<std::uint8_t>>>();

  // Colour i of the master, pixel by pixel.
  std::vector<Picture> colours;

  TestResources() {
    (*files)["BITMAP_KULKI"] = encodeBmp(master);
    (*files)["BITMAP_JOKER"] = encodeBmp(joker);
    // The expected colours come from the single-pixel rule and not from recolourPicture, so a
    // mistake in the whole-picture path cannot hide in the expectation as well.
    for (int colour = 0; colour < kBallColourCount; ++colour) {
      Picture& picture = colours.emplace_back(master);
      for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, recolour(master.pixel(x, y), colour));
    }
  }
  ResourceLookup lookup() const {
    // The capture copies the pointer, not the map, and keeps the bytes alive for as long as the
    // lookup itself. Names that are not replaced fall through to the built-in resources.
    return [files = files](std::string_view name) -> std::span<const std::uint8_t> {
      const auto found = files->find(std::string(name));
      return found != files->end() ? std::span<const std::uint8_t>(found->second) : builtinResource(name);
    };
  }
  // The index is not checked: it must lie from 0 to kBallColourCount - 1. The joker is no derived
  // colour and has its own member.
  const Picture& derived(int colour) const { return colours[static_cast<std::size_t>(colour)]; }
};

// Made once: the pictures are only read.
const TestResources& testResources() {
  static const TestResources resources;
  return resources;
}

// The picture an item holds, or the one its source brings back once it has been let go.
Picture pictureOf(const ImageItem& item) { return item.picture.empty() && item.source ? item.source() : item.picture; }

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
  // A file that cannot be opened gives an empty vector, so a missing file shows up as a failed
  // comparison with the expected bytes.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
  // Truncating matters when a shorter content replaces a longer one: no tail of the old file
  // remains.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> folderEntries(const fs::path& folder) {
  // Directory order is unspecified, so the names are sorted before they are compared. Names
  // starting with a dot are listed too, which is how a leftover temporary file would be noticed. A
  // missing folder throws.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Kept in sorted order, as folderEntries returns it.
const std::vector<std::string> kTenCacheFiles = {"k0.dat", "k1.dat", "k2.dat", "k3.dat", "k4.dat",
                                                 "k5.dat", "k6.dat", "k7.dat", "k8.dat", "k9.dat"};

// Each test gets a new fixture, hence an empty folder and empty lists, while the expected pictures
// are shared. The lists are declared after the folder and so are destroyed before it is removed.
class SpriteSheets : public ::testing::Test {
 protected:
  TempFolder work;
  const TestResources& resources = testResources();
  ImageList obr, obrkul;

  // Can be called again on filled lists: the tests expect 11 ball items after a second load too,
  // so loading has to replace the items, not append to them.
  void load() { loadSpriteSheets(obr, obrkul, work.path(), resources.lookup()); }
  fs::path cacheFile(int colour) const { return colourCacheFile(work.path(), colour); }

  // Eleven usable ball items: colour i derived from the master by rule i, then the joker.
  void expectAllBallItemsDerived() {
    // A failed count ends only this helper, before the loop could index past the list; the calling
    // test goes on.
    ASSERT_EQ(obrkul.count(), 11);
    for (int i = 0; i < 11; ++i) {
      EXPECT_EQ(obrkul[i].patternHeight, 40);
      EXPECT_TRUE(obrkul[i].transparent);
      // An item may already have let its picture go, so the comparison reads it through pictureOf.
      EXPECT_EQ(pictureOf(obrkul[i]).bytes(), i < 10 ? resources.derived(i).bytes() : resources.joker.bytes())
          << "item " << i;
    }
  }
};

TEST_F(SpriteSheets, ObrHoldsTheSixSheetsOfTheLayout) {
  load();
  struct Sheet {
    const char* name;
    const char* resource;
    int width, height, patternHeight, patterns;
    bool transparent;
  };
  // The order is that of the list indices. The number of patterns is the height divided by the
  // pattern height, as 1760 / 40 = 44, and a pattern height of 0 makes the whole picture one
  // pattern.
  const Sheet sheets[] = {
      {"Tlo", "BITMAP_TLO", 640, 480, 0, 1, false},      {"Kratki", "BITMAP_KRATKA", 44, 176, 44, 4, false},
      {"Bomby", "BITMAP_BOMBA", 40, 1760, 40, 44, true}, {"Bonusy", "BITMAP_BONUSY", 92, 600, 30, 20, true},
      {"Pasek", "BITMAP_PASEK", 33, 196, 0, 1, true},    {"mysz", "BITMAP_MYSZ", 40, 120, 40, 3, true},
      {"Symbole", "BITMAP_SYMBOLE", 14, 140, 14, 10, true},
  };
  ASSERT_EQ(obr.count(), 7);
  for (int i = 0; i < 7; ++i) {
    const Sheet& s = sheets[i];
    const ImageItem& item = obr[i];
    EXPECT_EQ(item.name, s.name);
    EXPECT_EQ(item.picture.width(), s.width) << s.name;
    EXPECT_EQ(item.picture.height(), s.height) << s.name;
    EXPECT_EQ(item.patternHeight, s.patternHeight) << s.name;
    EXPECT_EQ(item.patternCount(), s.patterns) << s.name;
    EXPECT_EQ(item.transparent, s.transparent) << s.name;
    const auto builtin = decodeBmp(builtinResource(s.resource));
    ASSERT_TRUE(builtin) << s.resource;
    const auto& loaded = item.picture.bytes();
    // std::equal below walks the length of the built-in bytes, so the loaded picture must be at
    // least that long. Only this leading part is compared.
    ASSERT_GE(loaded.size(), builtin->bytes().size());
    EXPECT_TRUE(std::equal(builtin->bytes().begin(), builtin->bytes().end(), loaded.begin())) << s.name;
  }
}

TEST_F(SpriteSheets, FirstStartDerivesAndWritesTheTenColours) {
  load();
  ASSERT_TRUE(fs::is_directory(work.path() / "dane"));
  EXPECT_EQ(folderEntries(work.path() / "dane"), kTenCacheFiles);  // and no temporary files
  for (int i = 0; i < 10; ++i) {
    // A header of 54 bytes plus 24-bit rows: 40 pixels take 120 bytes without padding, and 10560
    // such rows make 1267200.
    EXPECT_EQ(fs::file_size(cacheFile(i)), 1267254u);
    const auto file = decodeBmp(fileBytes(cacheFile(i)));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->bytes(), resources.derived(i).bytes()) << "k" << i << ".dat";
  }
  // Rule 0 changes nothing, so the first cache file is byte for byte the encoded master.
  EXPECT_EQ(fileBytes(cacheFile(0)), encodeBmp(resources.master));
  expectAllBallItemsDerived();
}

TEST_F(SpriteSheets, LaterStartsReadTheCacheAndRewriteOnlyWhatIsMissing) {
  load();
  // A date a year back cannot be confused with a write made during the test, however coarse the
  // file system's time stamps are.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  std::vector<ino_t> inodes;
  std::vector<std::vector<std::uint8_t>> contents;
  for (int i = 0; i < 10; ++i) {
    fs::last_write_time(cacheFile(i), old);
    // The inode and the date catch different kinds of rewriting: replacing a file by renaming
    // another over it gives a new inode, and writing in place gives a new date.
    struct stat info {};
    ASSERT_EQ(::stat(cacheFile(i).c_str(), &info), 0);
    inodes.push_back(info.st_ino);
    contents.push_back(fileBytes(cacheFile(i)));
  }

  fs::remove(cacheFile(3));
  load();
  for (int i = 0; i < 10; ++i) {
    struct stat info {};
    ASSERT_EQ(::stat(cacheFile(i).c_str(), &info), 0);
    EXPECT_EQ(fileBytes(cacheFile(i)), contents[i]) << i;
    // The removed file was made anew, so only its contents can be compared, not its inode or date.
    if (i == 3) continue;
    EXPECT_EQ(info.st_ino, inodes[i]) << i;
    EXPECT_EQ(fs::last_write_time(cacheFile(i)), old) << i;
  }
  EXPECT_EQ(folderEntries(work.path() / "dane"), kTenCacheFiles);
  expectAllBallItemsDerived();
}

TEST_F(SpriteSheets, ADamagedCacheFileIsDerivedAgain) {
  const std::vector<std::uint8_t> valid = encodeBmp(resources.derived(5));
  // Exactly as long as a valid file, so a check of the size alone would accept it. It starts with
  // the bytes 7 and 138, not with the BMP signature.
  std::vector<std::uint8_t> garbage(1267254);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 131 + 7);
  std::vector<std::uint8_t> huge = valid;
  // Bytes 22 to 25 hold the height, lowest byte first, which makes it 0x7FFFFFFF. Row size times
  // height then no longer fits in 32 bits.
  huge[22] = huge[23] = huge[24] = 0xFF;
  huge[25] = 0x7F;
  std::vector<std::uint8_t> deep = valid;  // claims 32 bits per pixel
  deep[28] = 32;
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"truncated", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 100000)},
      {"garbage", garbage},
      {"other size", encodeBmp(Picture(40, 100))},
      {"other width", encodeBmp(Picture(41, kBallSheetHeight))},
      {"huge height", huge},
      {"other depth", deep},
  };
  for (const auto& c : cases) {
    // Each case gets its own folder, so the file repaired in one case cannot help the next.
    TempFolder folder;
    fs::create_directory(folder.path() / "dane");
    const fs::path file = folder.path() / "dane" / "k5.dat";
    writeBytes(file, c.bytes);
    loadSpriteSheets(obr, obrkul, folder.path(), resources.lookup());
    // Two results are expected: the item shows the derived colour, and the damaged file has been
    // replaced by a valid one.
    EXPECT_EQ(pictureOf(obrkul[5]).bytes(), resources.derived(5).bytes()) << c.what;
    EXPECT_EQ(fileBytes(file), valid) << c.what;
  }
}

// The same picture as a top-down BMP (negative height, first row first).
std::vector<std::uint8_t> topDownBmp(const Picture& picture) {
  std::vector<std::uint8_t> file = encodeBmp(picture);
  // The conversion to unsigned gives the two's complement pattern that the signed height field
  // needs: a height of 100 becomes 0xFFFFFF9C, stored as 9C FF FF FF.
  const std::uint32_t height = static_cast<std::uint32_t>(-picture.height());
  for (int i = 0; i < 4; ++i) file[22 + i] = static_cast<std::uint8_t>(height >> (8 * i));
  // BMP rows are padded to a multiple of 4 bytes: 41 pixels take 123 bytes and are rounded up to
  // 124, while 40 pixels take 120 as they are.
  const std::size_t stride = (static_cast<std::size_t>(picture.width()) * 3 + 3) & ~std::size_t{3};
  // Rows are swapped in pairs from both ends, and the middle one of an odd number stays. The
  // indices are unsigned, so the picture needs at least one row: with none, bottom would wrap to a
  // huge value.
  for (std::size_t top = 0, bottom = picture.height() - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(file.begin() + 54 + top * stride, file.begin() + 54 + (top + 1) * stride,
                     file.begin() + 54 + bottom * stride);
  return file;
}

// A readable sheet of the right size counts as the colour even when it does not match the master,
// so replaced artwork in the cache is kept. Both row orders must decode to the same upright
// picture.
TEST_F(SpriteSheets, AnotherValidSheetInTheCacheIsUsedUnchanged) {
  fs::create_directory(work.path() / "dane");
  const Picture bottomUp = colourfulSheet(7), topDown = colourfulSheet(8);
  const std::vector<std::uint8_t> bottomUpFile = encodeBmp(bottomUp), topDownFile = topDownBmp(topDown);
  writeBytes(cacheFile(4), bottomUpFile);
  writeBytes(cacheFile(6), topDownFile);
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
  fs::last_write_time(cacheFile(4), old);
  fs::last_write_time(cacheFile(6), old);
  load();
  EXPECT_EQ(pictureOf(obrkul[4]).bytes(), bottomUp.bytes());
  EXPECT_EQ(pictureOf(obrkul[6]).bytes(), topDown.bytes());
  EXPECT_EQ(fileBytes(cacheFile(4)), bottomUpFile);
  EXPECT_EQ(fileBytes(cacheFile(6)), topDownFile);
  EXPECT_EQ(fs::last_write_time(cacheFile(4)), old);
  EXPECT_EQ(fs::last_write_time(cacheFile(6)), old);
}

TEST_F(SpriteSheets, AFileNamedDaneLeavesTheColoursInMemory) {
  // With a regular file under this name the cache folder cannot be created, so there is nowhere to
  // write the colours.
  writeBytes(work.path() / "dane", std::vector<std::uint8_t>{'x'});
  load();
  expectAllBallItemsDerived();
  EXPECT_TRUE(fs::is_regular_file(work.path() / "dane"));
  EXPECT_EQ(fileBytes(work.path() / "dane"), std::vector<std::uint8_t>{'x'});
}

TEST_F(SpriteSheets, ACacheNameTakenByAFolderLeavesThatColourInMemory) {
  fs::create_directories(cacheFile(2));
  load();
  expectAllBallItemsDerived();
  EXPECT_TRUE(fs::is_directory(cacheFile(2)));
  // The full list is still right, since the folder named k2.dat is itself one of the entries.
  std::vector<std::string> expected = kTenCacheFiles;
  EXPECT_EQ(folderEntries(work.path() / "dane"), expected);  // the others written, no leftovers
}

TEST_F(SpriteSheets, AReadOnlyCacheFolderLeavesTheColoursInMemory) {
  // Root may write despite the missing permission, so the cache files would appear and the last
  // check would fail.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::create_directory(work.path() / "dane");
  // Replaces all permission bits: the folder can still be listed and entered, which folderEntries
  // needs, but nothing can be created in it.
  fs::permissions(work.path() / "dane", fs::perms::owner_read | fs::perms::owner_exec);
  load();
  expectAllBallItemsDerived();
  EXPECT_TRUE(folderEntries(work.path() / "dane").empty());
}

// A cache file that is a link or no regular file is left as it is, and so is what it leads to
// and what lies beside that; the colour is kept in memory instead.
TEST_F(SpriteSheets, ACacheFileThatIsALinkOrNoRegularFileIsLeftAlone) {
  const fs::path elsewhere = work.path() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(work.path() / "dane");
  const std::vector<std::uint8_t> passwd{'r', 'o', 'o', 't', '\n'};
  writeBytes(elsewhere / "passwd", passwd);
  // Named like a temporary file for passwd: a dot, the name and six more characters. A clean-up
  // that followed the link to its target's folder could take it for a leftover.
  writeBytes(elsewhere / ".passwd.Draft1", passwd);
  ::mkfifo((elsewhere / "fifo").c_str(), 0666);
  fs::create_symlink(elsewhere / "passwd", cacheFile(4));
  fs::create_symlink(elsewhere / "fifo", cacheFile(5));
  ::mkfifo(cacheFile(6).c_str(), 0666);
  // Nobody writes to the two FIFOs, so a plain blocking open for reading would hang here instead
  // of failing a check.
  load();
  expectAllBallItemsDerived();
  EXPECT_TRUE(fs::is_symlink(cacheFile(4)));
  EXPECT_TRUE(fs::is_symlink(cacheFile(5)));
  // symlink_status looks at the entry itself, without following a link.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(cacheFile(6))));
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(elsewhere / "fifo")));
  EXPECT_EQ(readFileBytes(elsewhere / "passwd", 100), passwd);
  EXPECT_EQ(readFileBytes(elsewhere / ".passwd.Draft1", 100), passwd);
  // The links and the FIFO take up the names k4.dat to k6.dat, so the list is the usual ten.
  EXPECT_EQ(folderEntries(work.path() / "dane"), kTenCacheFiles);  // no temporary file is left
}

// A cache folder that is a link to another folder is neither written nor cleaned.
TEST_F(SpriteSheets, ACacheFolderThatIsALinkIsLeftAlone) {
  const fs::path elsewhere = work.path() / "elsewhere";
  fs::create_directories(elsewhere);
  writeBytes(elsewhere / ".k0.dat.Ab3XyZ", std::vector<std::uint8_t>{1});
  fs::create_directory_symlink(elsewhere, work.path() / "dane");
  load();
  expectAllBallItemsDerived();
  // The exact list covers both directions: the old file was not cleaned away, and no cache file
  // was written through the link.
  EXPECT_EQ(folderEntries(elsewhere), std::vector<std::string>{".k0.dat.Ab3XyZ"});
}

TEST_F(SpriteSheets, ReleasedPicturesComeBackFromTheirSources) {
  // The two rounds cover both origins of a ball picture: with a usable folder there are cache
  // files to read back, and with a file in its place the colours have to be derived again.
  for (const bool cacheWritable : {true, false}) {
    TempFolder folder;
    if (!cacheWritable) writeBytes(folder.path() / "dane", std::vector<std::uint8_t>{'x'});
    loadSpriteSheets(obr, obrkul, folder.path(), resources.lookup());
    // The pictures are recorded before buildSpriteDrawables lets them go. They stand in list
    // order, obr first, and n below counts through both lists in the same order.
    std::vector<Picture> loaded;
    for (ImageList* list : {&obr, &obrkul})
      for (int i = 0; i < list->count(); ++i) loaded.push_back(pictureOf((*list)[i]));

    buildSpriteDrawables(obr, obrkul);
    Surface surface;
    // Ball sheets build their drawable on the first draw, so each is drawn once; the checks below
    // then also show that this late build leaves no picture behind.
    for (int i = 0; i < obrkul.count(); ++i) drawSpritePattern(obrkul[i], surface, 0, 0, 88);
    std::size_t n = 0;
    for (ImageList* list : {&obr, &obrkul}) {
      for (int i = 0; i < list->count(); ++i, ++n) {
        ImageItem& item = (*list)[i];
        EXPECT_TRUE(item.picture.empty()) << item.name;
        // The size must still be known once the pixels are gone.
        EXPECT_EQ(item.width(), loaded[n].width()) << item.name;
        EXPECT_EQ(item.height(), loaded[n].height()) << item.name;
        ASSERT_TRUE(item.source) << item.name;
        EXPECT_EQ(item.source().bytes(), loaded[n].bytes()) << item.name << " writable " << cacheWritable;
      }
    }
  }
}

TEST_F(SpriteSheets, BuildingDrawablesOneByOneKeepsNoPicture) {
  load();
  buildSpriteDrawables(obr, obrkul);
  for (ImageList* list : {&obr, &obrkul}) {
    for (int i = 0; i < list->count(); ++i) {
      // Ball sheets wait for their first draw.
      EXPECT_EQ((*list)[i].hasDrawable(), list == &obr) << (*list)[i].name;
      EXPECT_TRUE((*list)[i].picture.empty()) << (*list)[i].name;
    }
  }
  // A ball drawn from its drawable shows the derived colour.
  Surface surface;
  surface.fill(0);
  // Pattern 88 starts at sheet row 88 * 40 = 3520, so sheet pixel (3, 3522) lands at (3, 2) on the
  // surface.
  drawSpritePattern(obrkul[7], surface, 0, 0, 88);
  EXPECT_TRUE(obrkul[7].hasDrawable());
  EXPECT_TRUE(obrkul[7].picture.empty());
  // Drawing one ball builds that sheet alone; its neighbour still waits.
  EXPECT_FALSE(obrkul[6].hasDrawable());
  const Picture expected = resources.derived(7);
  const Rgb c = expected.pixel(3, 88 * 40 + 2);
  EXPECT_EQ(surface.pixel(3, 2), rgb565(c.r, c.g, c.b));
  // Colours derived from one master mostly draw the same pixels: they keep fewer layouts of their
  // rows than there are sheets.
  int layouts = 0;
  // A sheet adds to the count only if it shares its layout with no earlier one. With 11 sheets the
  // count must stay below 9, so at least three sheets have to reuse a layout.
  for (int i = 0; i < obrkul.count(); ++i) {
    drawSpritePattern(obrkul[i], surface, 0, 0, 88);
    bool shared = false;
    for (int j = 0; j < i && !shared; ++j) shared = obrkul[i].sharesLayoutWith(obrkul[j]);
    layouts += !shared;
  }
  EXPECT_LT(layouts, obrkul.count() - 2);
}

// Patterns of a sheet that differ from those of a sheet built whole from `picture`.
int patternsUnlike(ImageItem& sheet, const Picture& picture) {
  // The reference is built at once from the complete picture, while the sheet under test goes
  // through drawSpritePattern, which may build it on the first draw.
  ImageItem whole;
  whole.patternHeight = sheet.patternHeight;
  whole.transparent = true;
  whole.packed = true;
  whole.picture = picture;
  whole.buildDrawable();
  int unlike = 0;
  for (int pattern = 0; pattern < whole.patternCount(); ++pattern) {
    Surface expected, got;
    // Both surfaces start with the same grey, so a pixel skipped in one and drawn in the other
    // counts as a difference too.
    expected.fill(0x8410);
    got.fill(0x8410);
    whole.draw(expected, 0, 0, pattern);
    drawSpritePattern(sheet, got, 0, 0, pattern);
    bool same = true;
    // Compares the 40 x 40 pixels of one ball and stops at the first row that differs. A return
    // value of 0 means that all patterns match.
    for (int y = 0; y < 40 && same; ++y) same = std::equal(got.row(y), got.row(y) + 40, expected.row(y));
    unlike += !same;
  }
  return unlike;
}

TEST_F(SpriteSheets, ASheetInTheCacheIsBuiltFromItsFileRowsNeverHeldWhole) {
  fs::create_directory(work.path() / "dane");
  const Picture bottomUp = colourfulSheet(7), topDown = colourfulSheet(8);
  writeBytes(cacheFile(4), encodeBmp(bottomUp));
  writeBytes(cacheFile(6), topDownBmp(topDown));
  load();
  buildSpriteDrawables(obr, obrkul);
  // Without their sources, the sheets can only come from the files' rows.
  const auto source = obrkul[6].source;
  // The lists are already built, but ball sheets have not been drawn yet, so the draws in
  // patternsUnlike are what reads the files.
  obrkul[4].source = obrkul[6].source = nullptr;
  EXPECT_EQ(patternsUnlike(obrkul[4], bottomUp), 0);
  EXPECT_EQ(patternsUnlike(obrkul[6], topDown), 0);
  EXPECT_TRUE(obrkul[4].picture.empty());
  EXPECT_TRUE(obrkul[6].picture.empty());

  // A file cut short after the start: the sheet is derived again, from the master.
  obrkul[6].source = source;
  const std::vector<std::uint8_t> valid = fileBytes(cacheFile(6));
  writeBytes(cacheFile(6), std::span(valid).first(valid.size() / 2));
  // Without this the drawable made by the earlier draws would be used again and the shortened file
  // never looked at. The expected picture is the colour derived from the master, no longer
  // topDown, whose only full copy in the cache is gone.
  obrkul[6].releaseDrawable();
  EXPECT_EQ(patternsUnlike(obrkul[6], resources.derived(6)), 0);
}

}  // namespace
}  // namespace tavo
