#pragma once
// TForm1, the main window: the one object that holds all game state. Its operations keep their
// names; the rules and the drawing they stand for are functions of src/rules and src/view over
// the state passed to them, and the playing screen (view/playing_screen.h) is what the rules call
// back as their presentation.
//
// Where an operation's work is done (the method is defined in the shell file named first; an
// operation in brackets is no method of the window: the rule functions run inside gra's step,
// and the two drawing ones are the playing screen's, reached through playingScreen()):
//   nowa_gra          game_operations.cpp  startNewGame            rules/new_game.cpp
//   gra               game_operations.cpp  gameStep                rules/turn.cpp
//     (wstaw_kulki)                        placeNextBalls          rules/new_game.cpp
//     (rusz_kulka)                         moveBall                rules/ball_move.cpp
//                                          findPath, stepAlongPath rules/path_search.cpp
//     (sprawdz_plansze)                    scoringPass             rules/scoring_pass.cpp
//     (wysadz_bombe, usun_kulke, usun_kolor, zamien_kulki)
//                                          explodeBomb, removePiece, removeColour, swapPieces
//                                                                  rules/bonuses.cpp
//   zegarTimer        game_operations.cpp  countDownTimedBonuses   rules/bonuses.cpp
//   zakonczenie_gry   end_of_game.cpp      freezeFinalPose         view/ball_animations.cpp
//   pokaz_plansze     screen_operations.cpp paintSquare            view/board_view.cpp
//   odswiezekran      screen_operations.cpp repaintPlayingScreen   view/board_view.cpp
//   (animacje_planszy) PlayingScreen::stepAnimations, stepBoardAnimations
//                                                                  view/ball_animations.cpp
//   (pokaz_punkty)    PlayingScreen::paintPanel, paintScorePanel   view/score_panel.cpp
//   winietastart, winieta
//                     screen_operations.cpp startTitleScreen, drawTitleFrame
//                                                                  view/title_screen.cpp
//   koment            (here)               queueComment            view/commentary.cpp
//   graj              (here)               playGated               view/wave_lists.cpp
//   DXTimer1Timer, DXDrawMouse*  frame_loop.cpp
//   Action*Execute, FormCloseQuery, FormClose, Indeks1Click  commands.cpp (ActionDzwiekExecute:
//                     sound.cpp, ActionCofnijruchExecute: move_undo.cpp, ActionNajlepszewynikiExecute:
//                     dialog_showing.cpp)
//   start, showSplash startup.cpp
//   the dialogs       dialog_showing.cpp, and each dialog's own file
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/folder_writer.h"
#include "platform/held_keys.h"
#include "platform/host.h"
#include "platform/image_list.h"
#include "platform/mouse_state.h"
#include "rules/game_rules.h"
#include "rules/game_state.h"
#include "rules/kept_game.h"
#include "rules/options.h"
#include "rules/rule_presentation.h"
#include "rules/settings_file.h"
#include "rules/turn.h"
#include "rules/undo.h"
#include "shell/bonus_tooltip.h"
#include "shell/game_keeping.h"
#include "shell/pending_input.h"
#include "shell/stick_repeat.h"
#include "view/ball_animations.h"
#include "view/board_view.h"
#include "view/bonus_bar.h"
#include "view/commentary.h"
#include "view/playing_screen.h"
#include "view/score_panel.h"
#include "view/screen.h"
#include "view/title_screen.h"

namespace tavo {

class Dialog;
struct MessageBoxContent;
struct FileMessage;
class TFormKFG;
class TFormOpcje;
class TFormwpis;
class TFormoprog;
class TFormwyniki;
class MainMenu;

// What the frame loop runs.
enum class GameMode {
  Title = 0,
  Playing = 1,
  NameEntry = 2,  // the game has ended and the best-score name dialog is open
};

class TForm1 : public EventSink {
 public:
  // workDir is the folder that holds tavo.kfg and the kept games, cacheDir the one that holds
  // the colour cache dane/ (the same folder when only one is given).
  TForm1(Host& host, std::filesystem::path workDir);
  TForm1(Host& host, std::filesystem::path workDir, std::filesystem::path cacheDir);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // --- state -------------------------------------------------------------------------------
  Host& host;
  std::filesystem::path workDir;
  std::filesystem::path cacheDir;
  Canvas canvas;

  GameOptions options;
  ProfilePair storedProfiles;
  GameState game;  // the game itself, and the generator the title and the voices draw from too
  std::uint8_t timerSoundOn = 0;  // the looping tick of the timed bonuses is playing
  BoardView view;
  ScorePanel panel;
  BonusBarState bar;
  MouseState mouse;
  PendingInput pending;  // what the next frame tick takes: clicks and a cancel
  GameMode gameMode = GameMode::Title;
  std::uint8_t lastScoreShown = 0;
  std::int32_t lastScore = 0;
  // The best-score entry made last in this run, marked in the window of the best scores.
  struct LastRecord {
    int gameType = 0;
    BestScoreEntry entry;
  };
  std::optional<LastRecord> lastRecord;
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
  RuleProfile& active() { return game.rules(options.gameType); }
  const RuleProfile& active() const { return game.rules(options.gameType); }
  RuleProfile& stored() { return storedProfiles[options.gameType & 1]; }

  // The state as the rules and the drawing code see it, and the playing screen that draws it.
  GameRules rules();
  Screen& screen();
  PlayingScreen& playingScreen() { return playing_; }

  // --- dialogs and questions -------------------------------------------------------------------
  // Each dialog is made when first shown and keeps its controls' state from then on.
  TFormKFG& FormKFG();
  TFormOpcje& FormOpcje();
  TFormwpis& Formwpis();
  TFormoprog& Formoprog();
  TFormwyniki& Formwyniki();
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
  void DXDrawMouseDown(MouseButton pressed);
  bool largeCursorShown() const;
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
  void ActionCofnijruchExecute();
  void ActionNajlepszewynikiExecute();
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
  // A move of the running game can be taken back: one was made, none taken back since, the game
  // has not ended and no step is running.
  bool undoAvailable() const;
  bool zoomCanGrow() const { return !fullScreenChecked && host.zoom() < host.maxZoom(); }
  bool zoomCanShrink() const { return !fullScreenChecked && host.zoom() > 1; }
  // The zoom the options ask for: stored, or automatic (2 on a screen taller than 1000 pixels).
  int wantedZoom() const;

  // --- the files: written on a thread of their own (files_), each under the folder's lock ------
  // The folder of the settings file and the kept games.
  std::filesystem::path dataFolder() const;
  // At start, under the folder's lock: the temporary files killed writes left are removed and
  // the kept games that waited beside their files are put in place.
  void tidyDataFolder();
  // Runs here what the writes that finished found (the frame timer does, every tick).
  void deliverFileWrites();
  // Waits up to `within` for every write asked for; true when they are all done.
  bool waitForFiles(std::chrono::milliseconds within);
  // How long the exit waits for another game to let the folder's lock go, before it leaves what
  // it could not write in waiting copies.
  std::chrono::milliseconds exitFileWait{3000};
  // True when the writes wait because another process holds the folder's lock.
  bool filesWaitForLock() const;

  // --- settings ----------------------------------------------------------------------------
  // What the start found of the settings file, and what the last write did.
  SettingsFileState settingsFound = SettingsFileState::Missing;
  SettingsWrite settingsWritten;
  std::filesystem::path settingsPath() const;
  void loadSettings();
  // The settings written on the writes' thread; what it did lands in settingsWritten.
  void postSettingsWrite();
  // The options as the file keeps them: the player's sound choice where the device refused it.
  GameOptions optionsToStore() const;
  // A record, a dialog or a toggle changed the settings: they are written at once (without the
  // game waiting for it), so that a game that ends without a clean exit loses nothing. A failure
  // is told at exit, which writes again.
  void settingsChanged();
  // A settings file the game will not replace (unreadable, read-only, or no regular file) is told
  // at the start, in an "Uwaga!" box with OK, so that the player knows before playing that nothing
  // of the session will be kept.
  void tellKeptSettingsAtStart();
  void tellNotice(const FileMessage& message);  // in an "Uwaga!" box with OK
  // At exit a notice, or a failed write with the choice to try again (true); on the terminal
  // when the game was told to end or has no window to ask in.
  bool noWindowToAskIn() const;
  void tellAtExit(const FileMessage& message);
  bool retryWriteAtExit(const FileMessage& message, const std::string& leaveWithout);
  // At exit: waits up to exitFileWait for the writes; what is still waiting for the folder's
  // lock then is kept in waiting copies beside its files.
  void settleFilesAtExit();

  // --- every game in progress kept (tavo-<id>.gra) -----------------------------------------
  std::uint64_t gameId = 0;                // names the running game in its kept file; 0: none runs
  std::optional<KeptGame> gameBeforeStep;  // the running game as the current step found it
  bool keptGameTold = false;  // a kept game that can neither go on nor be set aside was told this session
  GameKeeping keeping;
  std::vector<EndedGame> gamesEnding;  // their files not removed yet
  // The file that keeps the running game (the last game's once it has ended).
  std::filesystem::path keptGamePath() const;
  KeptGame keptGameNow() const;
  // At "Nowa gra" on the title: the newest kept game no other running game holds is offered,
  // true when it goes on; Nie removes it. One that cannot go on is told and set aside (what
  // cannot be moved aside is told once a session), and the next one is looked at.
  bool offerKeptGame();
  // The game goes on from `game`, kept in `file` (its own file by its id when none is given),
  // which `claim` holds.
  void continueGame(const KeptGame& game, std::filesystem::path file = {}, FileClaim claim = {});
  // The running game written to its file (after every move, and when it starts).
  void keepGame(const KeptGame& kept);
  // After a step of play that changed the game: it is kept as it now is.
  void keepGameAfterMove();
  // A game is being played (and is kept).
  bool gameInProgress() const;
  // At exit: the game in progress is kept, as the step that runs found it.
  void keepGameInProgress();
  // ... and after the writes have settled, a failure is told, with the choice to try again.
  void tellKeptGameAtExit();
  // On screen, once until a write succeeds again: the running game could not be kept.
  void tellKeepingFailure();
  // A game that ends leaves nothing kept.
  void forgetKeptGame();

  // --- the game ---------------------------------------------------------------------------
  UndoStep undo;             // the last move, to take back ("Cofnij ruch")
  bool stepRunning = false;  // a step of the game runs, with the sequences it plays
  void nowa_gra();
  // The screen, the menu and the bonus timer of a game that starts or goes on.
  void beginPlaying(std::uint64_t id);
  void gra();
  void zakonczenie_gry();
  void zegarTimer();
  // Stops the looping tick of the timed bonuses if it plays; for the end of a game.
  void stopTimerSound();

  // --- drawing ------------------------------------------------------------------------------
  void loadSprites();
  void DXDrawInitializeSurface();
  void pokaz_plansze(int x, int y);
  void odswiezekran();
  // After a change of display: the whole picture shown in one flip (see screen_operations.cpp).
  void showWholePicture();
  void winietastart();
  void winieta();
  // Pattern of an image-list item at (x, y); nothing when the item is not loaded.
  void drawPattern(ImageList& list, int item, int x, int y, int pattern);

  // --- sound and commentary -----------------------------------------------------------------
  void graj(WaveItem& item, bool animationVolume) { playing_.play(item, animationVolume); }
  void graj(SoundCue cue) { playing_.graj(cue); }
  void koment(std::string_view text, CommentStyle style) { playing_.koment(text, style); }
  void flip() { host.flip(); }

  // --- EventSink ------------------------------------------------------------------------------
  void onFrameTimer() override { DXTimer1Timer(); }
  void onWindowTimer() override { zegarTimer(); }
  void onMouseMove(int x, int y) override {
    view.keyboardCursor = false;
    mouse.inside = true;
    DXDrawMouseMove(x, y);
  }
  void onPointerLeave() override;
  void onKeyDown(int key, bool ctrl, bool alt) override;
  void onKeyUp(int key, bool ctrl, bool alt) override;
  void onCloseRequest() override { ActionWyjscieExecute(); }
  void onTerminate() override;

 private:
  std::unique_ptr<TFormKFG> formKFG_;
  std::unique_ptr<TFormOpcje> formOpcje_;
  std::unique_ptr<TFormwpis> formwpis_;
  std::unique_ptr<TFormoprog> formoprog_;
  std::unique_ptr<TFormwyniki> formwyniki_;
  std::unique_ptr<MainMenu> menu_;
  PlayingScreen playing_;
  std::unique_ptr<FolderWriter> files_;  // made at the first write
  FolderWriter& files();
  // The game about to be played is kept in `file`, which `claim` holds; the one before ends.
  void startKeeping(std::filesystem::path file, FileClaim claim);
  // The file of an ended game removed on the writes' thread.
  void dropEndedGame(EndedGame ended);

  Square keyboardSquare() const;
  void moveKeyboardCursor(int dx, int dy);
  void moveKeyboardPointer(int x, int y);
  void pointAtBarRow(int row);
  void stepBarRow(int delta);  // the pad's shoulder buttons
};

}  // namespace tavo
