#pragma once
// What both hosts keep above the back surface: the stack of shown overlays with the menu bar at
// its bottom, the modal inputs, and the routing of input between them and the game. A host
// turns its events into InputEvents, hands them to deliver(), and at every present asks for
// the rectangles to show and composites the layers over the back surface there.
#include <memory>
#include <string>
#include <vector>

#include "platform/held_keys.h"
#include "platform/host.h"
#include "platform/widgets/overlay.h"

namespace tavo {

class MenuBar;

struct InputEvent {
  enum class Kind { MouseMove, PointerLeave, MouseButton, MouseWheel, Key, Text, CloseRequest, PadButton, PadAxis };
  Kind kind = Kind::MouseMove;
  int x = 0, y = 0;  // drawing-area pixels, for the mouse kinds
  MouseButton button = MouseButton::Left;
  bool down = false;  // MouseButton, Key and PadButton
  MouseButtons held;  // the buttons held after a MouseButton event
  int steps = 0;      // MouseWheel: notches, positive away from the player
  int key = 0;        // Key: virtual-key code
  KeyModifiers mods;
  std::string text;  // Text: UTF-8
  PadButton padButton = PadButton::A;
  PadAxis padAxis = PadAxis::LeftX;
  float position = 0;  // PadAxis: -1 .. 1

  static InputEvent mouseMove(int x, int y);
  static InputEvent pointerLeave();
  static InputEvent mouseButton(MouseButton button, bool down, int x, int y, MouseButtons held);
  static InputEvent mouseWheel(int steps, int x, int y);
  static InputEvent keyEvent(int key, KeyModifiers mods, bool down);
  static InputEvent textInput(std::string utf8);
  static InputEvent closeRequest();
  static InputEvent padButtonEvent(PadButton button, bool down);
  static InputEvent padAxisEvent(PadAxis axis, float position);
};

// Calls the sink's handler for the event.
void dispatch(EventSink& sink, const InputEvent& event);

// The key a pad button stands for in a dialog or an open menu: the d-pad the arrows, A Enter,
// B Escape; 0 for the others.
int widgetKeyOf(PadButton button);

class Desktop {
 public:
  explicit Desktop(TextRenderer& text);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Showing puts the layer on top (a shown one is raised); hiding has the area under it shown
  // again at the next present.
  void show(Overlay& layer);
  void hide(Overlay& layer);
  // Bottom to top: the menu bar (when it shows), then the other layers in the order shown.
  const std::vector<Overlay*>& layers() const { return layers_; }

  void pushModal(EventSink& input);
  void popModal(EventSink& input);
  bool modal() const { return !modal_.empty(); }

  // nullptr: the empty bar.
  void installMenuBar(MenuBar* bar);
  MenuBar& menuBar() { return *bar_; }
  void setMenuBarShown(bool shown);
  bool menuBarShown() const { return barShown_; }
  void setFullScreen(bool fullScreen);
  bool fullScreen() const { return fullScreen_; }
  // Puts the bar where the display mode wants it; the bar calls it when a menu opens or closes.
  void placeMenuBar();

  // Where the pointer was last seen, in drawing-area pixels, and whether a layer is under it.
  int pointerX() const { return pointerX_; }
  int pointerY() const { return pointerY_; }
  bool pointerOverOverlay() const;

  // Routes one event: pointer and stick moves and the pointer's leaving always reach the game (so
  // its pointer sprite keeps up, and it knows where the stick is), and so do the releases of keys and pad buttons (so it
  // knows when Alt is let go); everything else goes to the topmost modal input, else to the menu
  // bar when it takes it (an open menu takes everything), else to the game. The stick moves
  // nothing but the game. A key pressed in a dialog or a menu stays theirs while it is held: its
  // repeats never reach the game as presses once the dialog or the menu has gone.
  void deliver(EventSink& game, const InputEvent& event);
  // No modal input is pushed and no menu is open: presses reach the game.
  bool inputReachesGame() const;

  // The drawing-area rectangles to show now: the back surface's changed tiles whose pixels differ
  // from what the display shows, and every layer's changed area, or its whole area where it
  // appeared or moved, and the areas layers left. With `everything`, the whole picture and every
  // layer. Clears the records; the picture is to be taken from back.presented().
  std::vector<Rect> takePresentRects(Surface& back, bool everything);
  // What the display can show: the picture, and the menu bar's strip above it when windowed.
  Rect screenArea() const;

 private:
  std::vector<Overlay*> layers_;
  std::vector<Overlay*> preparing_;  // the layers as they were when a present began
  std::vector<Rect> exposed_;
  std::vector<EventSink*> modal_;
  HeldKeys keysHeldElsewhere_;  // pressed in a dialog or a menu, not yet released
  std::unique_ptr<MenuBar> emptyBar_;
  MenuBar* bar_ = nullptr;
  bool fullScreen_ = false;
  bool barShown_ = false;
  static constexpr int kNowhere = -100000;  // a pointer outside the window is over no layer
  int pointerX_ = -1, pointerY_ = -1;
};

}  // namespace tavo
