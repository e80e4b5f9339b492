#pragma once
// TForm1, the main window: the one object that holds all game state. Its operations keep their
// names; the rules and the drawing they stand for are functions of src/rules and src/view over
// the state passed to them, and the playing screen (view/playing_screen.h) is what the rules call
// back as their presentation.
//
// Where an operation's work is done (the method is defined in the shell file named first):
//   nowa_gra          game_operations.cpp  startNewGame            rules/new_game.cpp
//   wstaw_kulki       game_operations.cpp  placeNextBalls          rules/new_game.cpp
//   rusz_kulka        game_operations.cpp  moveBall                rules/ball_move.cpp
//                                          findPath, stepAlongPath rules/path_search.cpp
//   sprawdz_plansze   game_operations.cpp  scoringPass             rules/scoring_pass.cpp
//   gra               game_operations.cpp  gameStep                rules/turn.cpp
//   pokaz_bonusy      game_operations.cpp  paintBonusBar           view/bonus_bar.cpp
//                                          useBonusBarRow          rules/bonuses.cpp
//   zegarTimer        game_operations.cpp  countDownTimedBonuses   rules/bonuses.cpp
//   wysadz_bombe, usun_kulke, usun_kolor, zamien_kulki
//                     game_operations.cpp  explodeBomb, removePiece, removeColour, swapPieces
//                                                                  rules/bonuses.cpp
//   zakonczenie_gry   end_of_game.cpp      freezeFinalPose         view/ball_animations.cpp
//   pokaz_plansze     screen_operations.cpp paintSquare            view/board_view.cpp
//   odswiezekran      screen_operations.cpp repaintPlayingScreen   view/board_view.cpp
//   animacje_planszy  screen_operations.cpp stepBoardAnimations    view/ball_animations.cpp
//   pokaz_punkty      screen_operations.cpp paintScorePanel        view/score_panel.cpp
//   winietastart, winieta
//                     screen_operations.cpp startTitleScreen, drawTitleFrame
//                                                                  view/title_screen.cpp
//   koment            (here)               queueComment            view/commentary.cpp
//   graj              (here)               playGated               view/wave_lists.cpp
//   DXTimer1Timer, DXDrawMouse*  frame_loop.cpp
//   Action*Execute, FormCloseQuery, FormClose, Indeks1Click  commands.cpp (ActionDzwiekExecute:
//                     sound.cpp)
//   start, showSplash startup.cpp
//   the dialogs       dialog_showing.cpp, and each dialog's own file
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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
#include "rules/kept_game.h"
#include "rules/options.h"
#include "rules/rule_presentation.h"
#include "rules/scoring.h"
#include "rules/settings_file.h"
#include "rules/turn.h"
#include "rules/turn_state.h"
#include "shell/bonus_tooltip.h"
#include "platform/held_keys.h"
#include "shell/stick_repeat.h"
#include "view/ball_animations.h"
#include "view/board_view.h"
#include "view/commentary.h"
#include "view/score_panel.h"
#include "view/screen.h"
#include "view/playing_screen.h"
#include "view/title_screen.h"

namespace tavo {

class Dialog;
struct MessageBoxContent;
class TFormKFG;
class TFormOpcje;
class TFormwpis;
class TFormoprog;
class MainMenu;

// gameMode: what the frame loop runs.
namespace game_mode {
constexpr std::int32_t kTitle = 0;
constexpr std::int32_t kPlaying = 1;
constexpr std::int32_t kNameEntry = 2;  // the game has ended and the best-score name dialog is open
}  // namespace game_mode

class TForm1 : public EventSink {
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
  // The "Dźwięki" choice a sound device that could not start did not follow: the game is silent,
  // the file keeps the choice.
  std::optional<std::uint8_t> refusedSoundChoice;

  // Observers for tools and tests; unset in the game. commentObserver sees every koment call
  // with a non-empty text, whatever the queue does with it; gameEndObserver sees every game end.
  CommentObserver commentObserver;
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
  Screen& screen();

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
  // Escape and the window's close request answer Nie, or Tak where Nie would throw something
  // away that Tak keeps.
  enum class QuestionIcon { Warning, Question };
  enum class EscapeAnswers { No, Yes };
  bool ask(std::string_view question, QuestionIcon icon, EscapeAnswers onEscape = EscapeAnswers::No);
  // Dialogs shown with runModal over the host, questions in the widget set's message box.
  void installDialogShowing();
  // For tools and tests: every dialog closes at once as if OK had been pressed and every question
  // is answered with its first button (Tak); the name dialog takes `typedName` when given, else
  // keeps the offered name.
  void answerDialogsAtOnce(std::optional<std::string> typedName = std::nullopt);

  // --- start-up and frame loop --------------------------------------------------------------
  // The loading splash, shown before start(), which takes it away once the sprites are loaded.
  void showSplash();
  void start();
  void DXTimer1Timer();
  void DXDrawMouseMove(int x, int y);
  void DXDrawMouseDown(MouseButtons held);
  void DXDrawMouseUp(MouseButtons held);
  void odswiezkursor();
  void installEmptyPointer();  // the transparent "cursor_pusty" as the default pointer
  bool pointerInBoard() const;
  bool prevPointerInBoard() const;

  // --- presses before the plain handlers ------------------------------------------------------
  // On the title a new press of Space or Enter, or a left click in the picture, starts a game as
  // F2 does; the start key, while it stays held, does nothing more.
  HeldKeys heldKeys;
  int titleStartKey = 0;
  void onMouseButton(MouseButton button, bool down, int x, int y, MouseButtons held) override;
  void onKey(int key, KeyModifiers mods, bool down) override;
  // The name of the bonus under the resting pointer, shown by the frame loop while playing.
  BonusTooltip bonusTooltip{host};
  void updateBonusTooltip();

  // --- playing from the keyboard --------------------------------------------------------------
  // True when the key was one of the keys of play.
  bool keyboardPlay(int key);

  // --- playing with a game controller (pad_play.cpp) ------------------------------------------
  // EventSink's pad events; the stick held steps on the frame ticks of play (stepPadStick).
  void onPadButton(PadButton button, bool down) override;
  void onPadAxis(PadAxis axis, float position) override;
  void stepPadStick();
  StickRepeat padStick;

  // --- commands ----------------------------------------------------------------------------
  void ActionNowagraExecute();
  void ActionPrzerwijgreExecute();
  void ActionWyjscieExecute();
  void ActionUstawieniaExecute();
  void ActionKonfiguracjaExecute();
  void ActionDzwiekExecute();
  void ActionPelnyExecute();
  void ActionSymboleExecute();
  void ActionPowiekszExecute();
  void ActionPomniejszExecute();
  void ActionOprogExecute();
  void Indeks1Click();
  // Asks whether to leave; Yes writes the settings and ends the message loop.
  bool FormCloseQuery();
  void FormClose();
  // In full screen the menu bar shows while Alt is held.
  void FormKeyDown(bool alt);
  void FormKeyUp(bool alt);
  // Runs the command of a shortcut when it is available; false when no command has it.
  bool runShortcut(int code);  // code: key + vk::kCtrl when Ctrl is held
  // The menu bar, installed by start(); its marks follow the state.
  void updateMenu();
  // Told to end by a signal: the loop ends without a question and the settings are written once
  // everything has closed (finishTermination).
  bool terminated = false;
  void finishTermination();
  // The display has gone and the program ends at once: the settings are written, nothing is shown.
  void onDisplayLost();
  // The full-screen and sound toggles of their commands, without the write (the start applies the
  // stored choices through them).
  void switchFullScreen();
  void switchSound();

  // When the commands are available and what their check marks show.
  bool abortAvailable() const { return abortCommandEnabled; }
  bool settingsAvailable() const { return settingsCommandEnabled; }
  bool soundIsOn() const { return soundChecked; }
  bool fullScreenIsOn() const { return fullScreenChecked; }
  bool symbolsAreOn() const { return colourSymbolsOn(options); }
  bool zoomCanGrow() const { return !fullScreenChecked && host.zoom() < host.maxZoom(); }
  bool zoomCanShrink() const { return !fullScreenChecked && host.zoom() > 1; }
  // The zoom the options ask for: stored, or automatic (2 on a screen taller than 1000 pixels).
  int wantedZoom() const;

  // --- settings ----------------------------------------------------------------------------
  // What the start found of the settings file, and what the last write did.
  SettingsFileState settingsFound = SettingsFileState::Missing;
  SettingsWrite settingsWritten;
  std::filesystem::path settingsPath() const;
  void loadSettings();
  // Writes the settings (at exit, and when they change): false when the file was kept or could not
  // be written (settingsWritten says which).
  bool saveSettings();
  // The options as the file keeps them: the player's sound choice where the device refused it.
  GameOptions optionsToStore() const;
  // A record, a dialog or a toggle changed the settings: they are written at once, so that a game
  // that ends without a clean exit loses nothing. A failure is told at exit, which writes again.
  void settingsChanged();
  // A settings file the game will not replace (unreadable, read-only, or no regular file) is told
  // at the start, in an "Uwaga!" box with OK, so that the player knows before playing that nothing
  // of the session will be kept.
  void tellKeptSettingsAtStart();
  void tellNotice(const std::string& text);  // in an "Uwaga!" box with OK
  // At exit a notice, or a failed write with the choice to try again (true); on the terminal
  // when the game was told to end or has no window to ask in.
  bool noWindowToAskIn() const;
  void tellAtExit(const std::string& text);
  bool retryWriteAtExit(const std::string& text, const std::string& leaveWithout);

  // --- the game kept at exit (tavo.gra) ----------------------------------------------------
  std::uint64_t gameId = 0;                // names the running game in its kept file; 0: none runs
  std::optional<KeptGame> gameBeforeStep;  // the running game as the current step found it
  bool keptGameTold = false;  // a kept game that can neither go on nor be set aside was told this session
  std::filesystem::path keptGamePath() const;
  KeptGame keptGameNow() const;
  // At "Nowa gra" on the title: a kept game is offered, true when it goes on; one that cannot
  // go on is told and set aside (what cannot be moved aside is told once a session).
  bool offerKeptGame();
  void continueGame(const KeptGame& game);
  // At exit: the game in progress is kept, as the step that runs found it.
  void keepGameInProgress();
  // A game that ends leaves nothing kept.
  void forgetKeptGame();

  // --- the game ---------------------------------------------------------------------------
  void nowa_gra();
  // The screen, the menu and the bonus timer of a game that starts or goes on.
  void beginPlaying(std::uint64_t id);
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
  // After a change of display: the whole picture shown in one flip (see screen_operations.cpp).
  void showWholePicture();
  void animacje_planszy(bool full);
  void hoverUpdate();
  void pokaz_punkty();
  void winietastart();
  void winieta();
  // Pattern of an image-list item at (x, y); nothing when the item is not loaded.
  void drawPattern(ImageList& list, int item, int x, int y, int pattern);

  // --- sound and commentary -----------------------------------------------------------------
  void graj(WaveItem& item, bool animationVolume) { playing_.play(item, animationVolume); }
  void graj(SoundCue cue) { playing_.graj(cue); }
  void koment(std::string_view text, std::int32_t style) { playing_.koment(text, style); }
  void flip() { host.flip(); }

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
  void onTerminate() override;

 private:
  std::unique_ptr<TFormKFG> formKFG_;
  std::unique_ptr<TFormOpcje> formOpcje_;
  std::unique_ptr<TFormwpis> formwpis_;
  std::unique_ptr<TFormoprog> formoprog_;
  std::unique_ptr<MainMenu> menu_;
  PlayingScreen playing_;

  Square keyboardSquare() const;
  void moveKeyboardCursor(int dx, int dy);
  void moveKeyboardPointer(int x, int y);
  void pointAtBarRow(int row);
  void stepBarRow(int delta);  // the pad's shoulder buttons
};

}  // namespace tavo
