/*
 * Shows the best scores of one game type at a time as a painted table. Nothing of the table is
 * kept between paints: paintList asks listCells for the cells, and listCells takes its lines from
 * scoreListRows and cuts each text to its column. A click in the group therefore only has to
 * repaint. The entry to mark comes from the main form's lastRecord.
 */
#include "shell/scores_window.h"

#include <string>

#include "platform/translation.h"
#include "platform/widgets/text_fitting.h"
#include "rules/best_scores.h"
#include "rules/options.h"
#include "shell/main_window.h"
#include "view/title_screen.h"

namespace tavo {

namespace {

constexpr int kClientWidth = 600, kClientHeight = 420;
// The heading and the 20 entries make 21 lines, 315 pixels, and the frame adds 4: from kListTop at
// 64 the table ends at 383, just above the button at 388.
constexpr int kRowHeight = 15;
constexpr int kListTop = 64;
// The columns of the list, in its pixels: the place ends at kPlaceRight, the points, the name and
// the rules begin at theirs.
constexpr int kPlaceRight = 28, kPointsLeft = 36, kNameLeft = 104, kRulesLeft = 264;

const FontSpec kListFont{"Tahoma", 11, false};
const FontSpec kHeadingFont{"Tahoma", 11, true};

}  // namespace

TFormwyniki::TFormwyniki(TForm1& form)
    : form_(form),
      dialog_(form.host.text(), tr("Najlepsze wyniki"), kClientWidth, kClientHeight),
      lista(dialog_.add<RadioGroup>(Rect{8, 4, 208, 54}, tr("Lista"), std::vector<std::string>{tr("Układanie linii"), tr("Układanie grup")})),
      tabela(dialog_.add<PaintBox>(Rect{8, kListTop, kClientWidth - 8, kListTop + kRowHeight * (kBestScoreCount + 1) + 4})),
      Button1(dialog_.add<Button>(Rect{262, 388, 337, 413}, tr("OK"))) {
  Button1.modalResult = 1;
  dialog_.setDefaultButton(&Button1);
  dialog_.setCancelButton(&Button1);
  lista.onClick = [this] { tabela.repaint(); };
  tabela.onPaint = [this](Painter& p) { paintList(p); };
  dialog_.onShow = [this] { FormShow(); };
}

// The repaint is asked for here as well, because setting the index the group already has brings no
// click, while the scores may have changed since the last showing.
void TFormwyniki::FormShow() {
  lista.setItemIndex(form_.options.gameType & 1);
  tabela.repaint();
  dialog_.setFocus(&Button1, FocusReason::Keyboard);
}

std::array<ScoreListRow, kBestScoreCount> scoreListRows(const RuleProfile& list, const BestScoreEntry* last) {
  std::array<ScoreListRow, kBestScoreCount> rows;
  // Set at the first match, so that of two equal entries on places 4 and 5 only the one on place 4
  // is marked.
  bool marked = false;
  for (int i = 0; i < kBestScoreCount; ++i) {
    const BestScoreEntry& entry = list.bestScores[static_cast<std::size_t>(i)];
    const auto lines = bestScoreLines(i + 1, entry);
    ScoreListRow& row = rows[static_cast<std::size_t>(i)];
    row = {std::to_string(i + 1) + ".", paddedDecimal(entry.points, 8), entry.name.utf8(), lines[1] + " " + lines[2]};
    // Of equal entries the first is the one made last: a new entry rises above its equals.
    row.last = !marked && last && sameEntry(*last, entry);
    marked = marked || row.last;
  }
  return rows;
}

// The width inside the frame, which takes 2 pixels on each side; paintList insets its painter by
// the same 2, so the two must change together.
int TFormwyniki::listWidth() const { return tabela.width() - 4; }

std::vector<ScoreListCell> TFormwyniki::listCells() {
  TextRenderer& text = form_.host.text();
  std::vector<ScoreListCell> cells;
  const int width = listWidth();
  // Row 0 is the heading and row i + 1 holds entry i. The text is fitted to the room here, so a
  // cell already carries what is painted.
  const auto add = [&](int left, int right, int row, const FontSpec& font, const std::string& shown, bool marked) {
    const Rect room{left, kRowHeight * row, right, kRowHeight * (row + 1)};
    cells.push_back({{fittedWithEllipsis(text, font, shown, room.width()), font, room}, marked});
  };
  add(4, kPointsLeft - 4, 0, kHeadingFont, tr("Nr"), false);
  add(kPointsLeft, kNameLeft - 4, 0, kHeadingFont, tr("Punkty"), false);
  add(kNameLeft, kRulesLeft - 4, 0, kHeadingFont, tr("Imię"), false);
  add(kRulesLeft, width, 0, kHeadingFont, tr("Zasady"), false);
  // With nothing chosen in the group the index is negative; the first list is shown then, since
  // the index also picks the stored profile.
  const int type = lista.itemIndex() < 0 ? 0 : lista.itemIndex();
  const auto& last = form_.lastRecord;
  // The last entry is handed over only when it was made in the game type on show; otherwise an
  // equal entry in the other list could be marked.
  const auto rows = scoreListRows(form_.storedProfiles[static_cast<std::size_t>(type)],
                                  last && last->gameType == type ? &last->entry : nullptr);
  for (int i = 0; i < kBestScoreCount; ++i) {
    const ScoreListRow& row = rows[static_cast<std::size_t>(i)];
    // Set right by starting the room at the text's own width before kPlaceRight: a place 16 pixels
    // wide begins at 12. The room runs on to 32, 4 pixels more than the text needs, so the place
    // is not cut.
    add(kPlaceRight - text.measure(kListFont, row.place).width, kPointsLeft - 4, i + 1, kListFont, row.place, row.last);
    add(kPointsLeft, kNameLeft - 4, i + 1, kListFont, row.points, row.last);
    add(kNameLeft, kRulesLeft - 4, i + 1, kListFont, row.name, row.last);
    add(kRulesLeft, width, i + 1, kListFont, row.rules, row.last);
  }
  return cells;
}

void TFormwyniki::paintList(Painter& p) {
  const Rect area{0, 0, tabela.width(), tabela.height()};
  classic::sunkenField(p, area);
  p.fill({2, 2, area.right - 2, area.bottom - 2}, classic::kWindow);
  // The cells count from the corner inside the frame, so they are drawn through a painter moved
  // there.
  Painter list = p.within({2, 2, area.right - 2, area.bottom - 2});
  for (const ScoreListCell& cell : listCells()) {
    const Rect& room = cell.shown.room;
    if (cell.marked) list.fill({0, room.top, listWidth(), room.bottom}, classic::kSelection);
    list.clippedTo(room).text(room.left, room.top, cell.shown.font, cell.marked ? classic::kSelectionText : classic::kText,
                              cell.shown.text);
  }
}

}  // namespace tavo
