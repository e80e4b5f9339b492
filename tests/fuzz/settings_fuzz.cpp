// Any bytes as tavo.kfg: loaded over the defaults, every value in its range, written back and
// loaded again to the same bytes, and a short game played on them.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <span>

#include "platform/headless/headless_host.h"
#include "rules/settings_file.h"
#include "fuzz/fuzz_moves.h"
#include "settings_ranges.h"
#include "shell/main_window.h"

namespace {

void failWith(const char* what) {
  std::fprintf(stderr, "settings fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  static HeadlessHost host;
  static TForm1 form(host, "/nonexistent-tavo-folder");
  // A game that cannot be kept in the missing folder is told; the notice is answered at once.
  static const bool answering = (form.answerDialogsAtOnce(), true);
  (void)answering;
  const std::span<const std::uint8_t> bytes(data, size);

  form.game.rng.seedWith(size);
  setDefaults(form.options, form.storedProfiles, form.game.rng);
  loadSettingsBytes(bytes, form.options, form.storedProfiles);
  if (!testing::settingOutOfRange(form.options, form.storedProfiles).empty()) failWith("a value out of range");

  const std::vector<std::uint8_t> saved = settingsBytes(form.options, form.storedProfiles);
  GameOptions again;
  ProfilePair againProfiles;
  Random r(1);
  setDefaults(again, againProfiles, r);
  loadSettingsBytes(saved, again, againProfiles);
  if (settingsBytes(again, againProfiles) != saved) failWith("a loaded file does not load back to itself");

  // A few moves of a game on these settings, the clicks drawn from the input.
  form.nowa_gra();
  testing::playMovesFrom(form, data, size);
  return 0;
}
