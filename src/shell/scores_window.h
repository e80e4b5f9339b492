#pragma once
// The window of the best scores, "Najlepsze wyniki": the list of either game type, chosen in the
// group at its top, 20 entries with their place, points, name and the rules they were played
// with, as the title screen shows them; the entry made last is marked.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/widgets/controls.h"
#include "platform/widgets/dialog.h"
#include "rules/options.h"

namespace tavo {

class TForm1;

// A line of the list as it is shown.
struct ScoreListRow {
  std::string place, points, name, rules;
  bool last = false;  // the entry made last
};
// The list's lines; `last` (none: nullptr) is marked where it stands first.
std::array<ScoreListRow, kBestScoreCount> scoreListRows(const RuleProfile& list, const BestScoreEntry* last);

// A text of the list in the room of its column and line, in the list's pixels: cut with "…"
// where it is wider than its column (a long name).
struct ScoreListCell {
  ShownText shown;
  bool marked = false;  // on the line of the entry made last
};

class TFormwyniki {
  TForm1& form_;
  Dialog dialog_;

 public:
  explicit TFormwyniki(TForm1& form);
  Dialog& dialog() { return dialog_; }

  RadioGroup& lista;  // which game type's list: 0 lines, 1 groups
  PaintBox& tabela;   // the list
  Button& Button1;    // OK

  // The list of the current game type is shown first.
  void FormShow();
  // The headings, then each line's place (set right), points, name and rules.
  std::vector<ScoreListCell> listCells();
  void paintList(Painter& p);

 private:
  int listWidth() const;
};

}  // namespace tavo
