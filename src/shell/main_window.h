#pragma once
// TForm1, the main window: the one object that holds all game state. Each operation is defined
// in the file of its own concern (rules/, view/, shell/).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/host.h"
#include "platform/image_list.h"
#include "platform/random.h"
#include "rules/ball_move.h"
#include "rules/board.h"
#include "rules/bonus_state.h"
#include "rules/options.h"
#include "rules/scoring.h"
#include "rules/turn_state.h"
#include "shell/mouse_state.h"
#include "view/board_view.h"
#include "view/commentary.h"
#include "view/score_panel.h"
#include "view/sprite_sheets.h"

namespace tavo {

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

  // The active rule profile of the current game type.
  RuleProfile& active() { return activeProfiles[options.gameType & 1]; }
  const RuleProfile& active() const { return activeProfiles[options.gameType & 1]; }
  RuleProfile& stored() { return storedProfiles[options.gameType & 1]; }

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

  // --- commands ----------------------------------------------------------------------------
  void ActionNowagraExecute();
  void ActionWyjscieExecute();
  void ActionPelnyExecute();
  void ActionDzwiekExecute();
  void FormClose();
  bool runShortcut(int code);  // code: key + vk::kCtrl when Ctrl is held; false if none matched

  // --- settings ----------------------------------------------------------------------------
  std::filesystem::path settingsPath() const;
  void loadSettings();
  bool saveSettings();

  // --- new game and spawning -----------------------------------------------------------------
  void nowa_gra();
  void wstaw_kulki();
  void refillNextBalls();
  void recountBalls();

  // --- the rules ------------------------------------------------------------------------------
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
  // Stops the looping tick of the timed bonuses (Sound item 10) if it plays; for the end of a game.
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
  void flip() { host.flip(); }
  void pause(int milliseconds) { host.sleep(milliseconds); }

  // --- sound and commentary -----------------------------------------------------------------
  void graj(WaveItem& item, bool animationVolume);
  void grajSound(int index) { playListItem(Sound, index, false); }
  void koment(std::string_view text, std::int32_t style);
  void loadWaveLists();  // the built-in recordings, at creation

  // --- EventSink ------------------------------------------------------------------------------
  void onFrameTimer() override { DXTimer1Timer(); }
  void onWindowTimer() override { zegarTimer(); }
  void onMouseMove(int x, int y) override { DXDrawMouseMove(x, y); }
  void onMouseDown(MouseButtons held) override { DXDrawMouseDown(held); }
  void onMouseUp(MouseButtons held) override { DXDrawMouseUp(held); }
  void onKeyDown(int key, bool ctrl, bool alt) override;
  void onKeyUp(int key, bool ctrl, bool alt) override;
  void onCloseRequest() override { ActionWyjscieExecute(); }

 private:
  void playListItem(WaveList& list, int index, bool animationVolume);
};

}  // namespace tavo
