// Any bytes as tavo.gra: a kept game read from them writes back to the same bytes, and a game
// continued from it plays some moves.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "fuzz/fuzz_moves.h"
#include "platform/headless/headless_host.h"
#include "rules/kept_game.h"
#include "shell/main_window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  static HeadlessHost host;
  static TForm1 form(host, "/nonexistent-tavo-folder");
  // A game that cannot be kept in the missing folder is told; the notice is answered at once.
  static const bool answering = (form.answerDialogsAtOnce(), true);
  (void)answering;
  const KeptGameParse read = parseKeptGame(std::span<const std::uint8_t>(data, size));
  if (!read.game) return 0;
  if (keptGameBytes(*read.game) != std::vector<std::uint8_t>(data, data + size)) {
    std::fprintf(stderr, "kept game fuzz: a kept game does not write back to its bytes\n");
    std::abort();
  }
  form.continueGame(*read.game);
  testing::playMovesFrom(form, data, size);
  return 0;
}
