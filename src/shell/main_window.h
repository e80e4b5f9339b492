#pragma once
// TForm1, the main window: the one object that holds all game state. Its operations keep their
// names; the rules and the drawing they stand for are functions of src/rules and src/view over
// the state passed to them, and TForm1 is what the rules call back as their presentation.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/host.h"
#include "platform/image_list.h"
#include "platform/mouse_state.h"
#include "platform/random.h"
#include "rules/ball_move.h"
#include "rules/board.h"
#include "rules/bonus_state.h"
#include "rules/game_rules.h"
#include "rules/options.h"
#include "rules/presentation.h"
#include "rules/scoring.h"
#include "rules/settings_file.h"
#include "rules/turn.h"
#include "rules/turn_state.h"
#include "view/ball_animations.h"
#include "view/board_view.h"
#include "view/commentary.h"
#include "view/score_panel.h"
#include "view/screen.h"
#include "view/title_screen.h"

namespace tavo {

class Dialog;
struct MessageBoxContent;
class TFormKFG;
class TFormOpcje;
class TFormwpis;
class TFormoprog;

// gameMode: what the frame loop runs.
namespace game_mode {
constexpr std::int32_t kTitle = 0;
constexpr std::int32_t kPlaying = 1;
constexpr std::int32_t kNameEntry = 2;  // the game has ended and the best-score name dialog is open
}  // namespace game_mode

class TForm1 : public EventSink, public RulePresentation, public VoiceOutput {
 public:
  // workDir is the working folder that holds tavo.kfg and dane/.
  TForm1(Host& host, std::filesystem::path workDir);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // --- state -------------------------------------------------------------------------------
  Host& host;
  std::filesystem::path workDir;
  Random rng;
  Canvas canvas;

  GameOptions options;
  ProfilePair storedProfiles;
  ProfilePair activeProfiles;
  Board board;
  BallMove ballMove;
  std::uint8_t timerSoundOn = 0;  // the looping tick of the timed bonuses is playing
  Scoring scoring;
  TurnState turn;
  BonusState bonus;
  BoardView view;
  ScorePanel panel;
  CommentQueue comments;
  MouseState mouse;
  std::int32_t gameMode = game_mode::kTitle;
  std::uint8_t lastScoreShown = 0;
  std::int32_t lastScore = 0;
  TitleScreen title;

  ImageList Obr;
  ImageList Obrkul;
  WaveList Sound{"Sound"};
  WaveList soundn{"soundn"};

  // Menu state kept until the menu bar shows it.
  bool settingsCommandEnabled = true;  // "Ustawienia gry"
  bool abortCommandEnabled = false;    // "Przerwij grę"
  bool fullScreenChecked = false;      // "Pełny ekran"
  bool soundChecked = false;           // "Dźwięki"

  // Observers for tools and tests; unset in the game. commentObserver sees every koment call
  // with a non-empty text, whatever the queue does with it; gameEndObserver sees every game end.
  std::function<void(std::string_view text, std::int32_t style)> commentObserver;
  std::function<void()> gameEndObserver;
  // recordObserver sees every entry written into a best-score list: its place 1..20, the points
  // and the name.
  std::function<void(int place, std::int32_t points, const std::string& name)> recordObserver;

  // The active rule profile of the current game type, and the stored one.
  RuleProfile& active() { return activeProfiles[options.gameType & 1]; }
  const RuleProfile& active() const { return activeProfiles[options.gameType & 1]; }
  RuleProfile& stored() { return storedProfiles[options.gameType & 1]; }

  // The state as the rules and the drawing code see it.
  GameRules rules();
  Screen screen();

  // --- dialogs and questions -------------------------------------------------------------------
  // Each dialog is made when first shown and keeps its controls' state from then on.
  TFormKFG& FormKFG();
  TFormOpcje& FormOpcje();
  TFormwpis& Formwpis();
  TFormoprog& Formoprog();
  // How a dialog and a message box reach the player: modally over the running game, the frame
  // and window timers firing behind them. Tools and tests put their own answers here.
  std::function<void(Dialog& dialog)> showModal;
  std::function<int(const MessageBoxContent& content)> showMessage;  // the index of the button chosen
  // An "Uwaga!" question with Tak and Nie and the warning or the question icon; true for Tak.
  enum class QuestionIcon { Warning, Question };
  bool ask(std::string_view question, QuestionIcon icon);
  // Dialogs shown with runModal over the host, questions in the widget set's message box.
  void installDialogShowing();

  // --- start-up and frame loop --------------------------------------------------------------
  void start();
  void DXTimer1Timer();
  void DXDrawMouseMove(int x, int y);
  void DXDrawMouseDown(MouseButtons held);
  void DXDrawMouseUp(MouseButtons held);
  void odswiezkursor();
  void installEmptyPointer();  // the transparent "cursor_pusty" as the default pointer
  bool pointerInBoard() const;
  bool prevPointerInBoard() const;

  // --- playing from the keyboard --------------------------------------------------------------
  // True when the key was one of the keys of play.
  bool keyboardPlay(int key);

  // --- commands ----------------------------------------------------------------------------
  void ActionNowagraExecute();
  void ActionWyjscieExecute();
  void ActionPelnyExecute();
  void ActionDzwiekExecute();
  void FormClose();
  bool runShortcut(int code);  // code: key + vk::kCtrl when Ctrl is held; false if none matched

  // --- settings ----------------------------------------------------------------------------
  // What the start found of the settings file, and what the last write at exit did.
  SettingsFileState settingsFound = SettingsFileState::Missing;
  SettingsWrite settingsWritten;
  std::filesystem::path settingsPath() const;
  void loadSettings();
  // The write at exit: false when the file was kept or could not be written (settingsWritten says which).
  bool saveSettings();

  // --- the game ---------------------------------------------------------------------------
  void nowa_gra();
  void wstaw_kulki();
  void refillNextBalls();
  void recountBalls();
  bool rusz_kulka();
  bool sprawdz_plansze();
  void gra();
  void zakonczenie_gry();
  void zegarTimer();
  void pokaz_bonusy();
  void wysadz_bombe(int x, int y);
  void usun_kulke(int x, int y);
  void usun_kolor(int colour);
  void zamien_kulki(int x1, int y1, int x2, int y2);
  // Stops the looping tick of the timed bonuses if it plays; for the end of a game.
  void stopTimerSound();
  // score += points, kept within the 32-bit range.
  void addScore(std::int64_t points);
  // Puts the preview's balls on an empty board, drawing a preview first when it is empty.
  void fillEmptyBoard();

  // --- drawing ------------------------------------------------------------------------------
  void loadSprites();
  void DXDrawInitializeSurface();
  void pokaz_plansze(int x, int y);
  void odswiezekran();
  void animacje_planszy(bool full);
  void hoverUpdate();
  void pokaz_punkty();
  void winietastart();
  void winieta();
  // Pattern of an image-list item at (x, y); nothing when the item is not loaded.
  void drawPattern(ImageList& list, int item, int x, int y, int pattern);

  // --- sound and commentary -----------------------------------------------------------------
  void graj(WaveItem& item, bool animationVolume);
  void koment(std::string_view text, std::int32_t style) override;

  // --- RulePresentation ---------------------------------------------------------------------
  void repaintSquare(int x, int y) override { pokaz_plansze(x, y); }
  void repaintBoard() override { pokaz_plansze(-1, -1); }
  void stepAnimations(bool full) override { animacje_planszy(full); }
  void paintPanel() override { pokaz_punkty(); }
  void paintBonusBar() override;
  void suspendHighlight() override { view.hoverHighlight = 0; }
  void restoreHighlight() override { view.hoverHighlight = options.highlightSquare ? 1 : 0; }
  void travelFrame(const TravelFrame& frame) override;
  void travelArrived(int fromX, int fromY) override;
  void vanishFrame(const RemovalMarks& marks, int frame) override;
  void explosionFrame(int x, int y, int frame) override;
  void removalFrame(int x, int y, int frame) override;
  void colourRemovalFrame(int colour, int frame) override;
  void swapFrame(int x1, int y1, int x2, int y2, SwapHalf half, int frame) override;
  void graj(SoundCue cue) override;
  void stopCue(SoundCue cue) override;
  void pause(int milliseconds) override { host.sleep(milliseconds); }
  void flip() override { host.flip(); }

  // --- VoiceOutput --------------------------------------------------------------------------
  void playVoice(FaceVoice voice, int frequency) override;

  // --- EventSink ------------------------------------------------------------------------------
  void onFrameTimer() override { DXTimer1Timer(); }
  void onWindowTimer() override { zegarTimer(); }
  void onMouseMove(int x, int y) override {
    view.keyboardCursor = false;
    DXDrawMouseMove(x, y);
  }
  void onMouseDown(MouseButtons held) override { DXDrawMouseDown(held); }
  void onMouseUp(MouseButtons held) override { DXDrawMouseUp(held); }
  void onKeyDown(int key, bool ctrl, bool alt) override;
  void onKeyUp(int key, bool ctrl, bool alt) override;
  void onCloseRequest() override { ActionWyjscieExecute(); }

 private:
  std::unique_ptr<TFormKFG> formKFG_;
  std::unique_ptr<TFormOpcje> formOpcje_;
  std::unique_ptr<TFormwpis> formwpis_;
  std::unique_ptr<TFormoprog> formoprog_;

  Square keyboardSquare() const;
  void moveKeyboardCursor(int dx, int dy);
  void moveKeyboardPointer(int x, int y);
};

}  // namespace tavo
