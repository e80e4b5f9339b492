#pragma once
// SDL's input events in the platform's form: keys as Windows virtual-key codes, the mouse and the
// wheel in drawing-area pixels, typed text, the close request, game controllers' buttons and left
// sticks. They reach the game, the menu bar
// or the topmost modal input through the desktop's routing.
#include <SDL.h>

#include <optional>

#include "platform/host.h"
#include "platform/widgets/desktop.h"
#include "platform/widgets/presentation.h"

namespace tavo {

// The virtual-key code of a key (vk::), 0 for keys the game has no use for.
int virtualKey(SDL_Keycode key);
KeyModifiers keyModifiers(Uint16 mod);
// A game controller's button (SDL_GameControllerButton) as a pad button; none for the buttons
// the game has no use for.
std::optional<PadButton> padButtonOf(Uint8 button);

class InputTranslation {
 public:
  explicit InputTranslation(Desktop& desktop) : desktop_(desktop) {}

  // Delivers a mouse, wheel, key, text or game controller event, its mouse position mapped by `geometry`; true
  // when what the pointer should look like may have changed with it (it moved, or a handler ran
  // that may have shown or hidden an overlay). Other events are left alone (false).
  bool deliver(const SDL_Event& event, EventSink& sink, const DisplayGeometry& geometry);
  void deliverCloseRequest(EventSink& sink) { desktop_.deliver(sink, InputEvent::closeRequest()); }
  // The pointer came into the window or left it: where it is now, as a move, or its leaving.
  void deliverPointerPlace(EventSink& sink, SDL_Window* window, const DisplayGeometry& geometry);
  void deliverPointerLeave(EventSink& sink) { desktop_.deliver(sink, InputEvent::pointerLeave()); }

  // The mouse buttons held are read again (the window has just taken the focus: what happened
  // meanwhile went to other windows).
  void readHeldButtons();

  // The modal inputs that take the input from the game while they are pushed.
  void pushModal(EventSink& input) { desktop_.pushModal(input); }
  void popModal(EventSink& input) { desktop_.popModal(input); }

 private:
  Desktop& desktop_;
  MouseButtons held_;
};

}  // namespace tavo
