/*
 * Turns SDL events into InputEvent values and hands each to the desktop, which takes it on to the
 * sink. Positions pass through the geometry first, and keys and pad buttons through lookup
 * functions whose empty answer drops the event. Between events only the held left and right
 * buttons are kept: deliver() updates them one change at a time, and readHeldButtons() replaces
 * them from SDL's live state. The result of deliver() concerns the pointer's look, not whether the
 * event was used.
 */
#include "platform/sdl/input_translation.h"

#include <algorithm>
#include <optional>
#include <string>

namespace tavo {

int virtualKey(SDL_Keycode key) {
  // Letters, digits, function keys and keypad 1 to 9 each run in sequence in SDL, so an offset is
  // enough: SDLK_c gives kLetterA + 2. Keypad 0 follows keypad 9 in SDL's order and so has its own
  // case below.
  if (key >= SDLK_a && key <= SDLK_z) return vk::kLetterA + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return vk::kDigit0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return vk::kF1 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return vk::kNumpad1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vk::kEnter;
    case SDLK_ESCAPE: return vk::kEscape;
    case SDLK_SPACE: return vk::kSpace;
    case SDLK_BACKSPACE: return vk::kBackspace;
    case SDLK_TAB: return vk::kTab;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk::kShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return vk::kControl;
    case SDLK_LALT:
    case SDLK_RALT: return vk::kAlt;
    case SDLK_PAGEUP: return vk::kPageUp;
    case SDLK_PAGEDOWN: return vk::kPageDown;
    case SDLK_END: return vk::kEnd;
    case SDLK_HOME: return vk::kHome;
    case SDLK_LEFT: return vk::kLeft;
    case SDLK_UP: return vk::kUp;
    case SDLK_RIGHT: return vk::kRight;
    case SDLK_DOWN: return vk::kDown;
    case SDLK_INSERT: return vk::kInsert;
    case SDLK_DELETE: return vk::kDelete;
    case SDLK_KP_0: return vk::kNumpad0;
    case SDLK_PLUS:
    case SDLK_EQUALS: return vk::kOemPlus;  // the key of '+', also unshifted
    case SDLK_KP_PLUS: return vk::kAdd;
    case SDLK_MINUS: return vk::kOemMinus;
    case SDLK_KP_MINUS: return vk::kSubtract;
    case SDLK_KP_PERIOD: return vk::kDecimal;
    default: return 0;
  }
}

KeyModifiers keyModifiers(Uint16 mod) {
  // Each mask covers the left and the right key, so AltGr, when SDL reports it as the right Alt,
  // counts as Alt here.
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

std::optional<PadButton> padButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
    default: return std::nullopt;
  }
}

bool InputTranslation::deliver(const SDL_Event& event, EventSink& sink, const DisplayGeometry& geometry) {
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      const auto p = geometry.toDrawingArea(event.motion.x, event.motion.y);
      desktop_.deliver(sink, InputEvent::mouseMove(p.x, p.y));
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The buttons held after this event, kept from the event stream itself: the live state
      // may already include presses still waiting in the queue.
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // A middle button keeps this value; its press is delivered but not recorded in held_.
      MouseButton button = MouseButton::Middle;
      if (event.button.button == SDL_BUTTON_LEFT) {
        held_.left = down;
        button = MouseButton::Left;
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        held_.right = down;
        button = MouseButton::Right;
      } else if (event.button.button != SDL_BUTTON_MIDDLE) {
        return false;  // side buttons
      }
      const auto p = geometry.toDrawingArea(event.button.x, event.button.y);
      // held_ already includes this change: pressing left while right is down sends both as held,
      // and releasing left then sends right alone.
      desktop_.deliver(sink, InputEvent::mouseButton(button, down, p.x, p.y, held_));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      int steps = event.wheel.y;
      // A flipped wheel reports its steps with the opposite sign; undoing that gives one direction
      // for both settings.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      if (steps == 0) return false;
      desktop_.deliver(sink, InputEvent::mouseWheel(steps, desktop_.pointerX(), desktop_.pointerY()));
      return false;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int key = virtualKey(event.key.keysym.sym);
      if (key == 0) return false;
      // Repeats of a held key are SDL_KEYDOWN as well and go out like the first press.
      desktop_.deliver(sink, InputEvent::keyEvent(key, keyModifiers(event.key.keysym.mod), event.type == SDL_KEYDOWN));
      return true;
    }
    case SDL_TEXTINPUT: {
      // Characters typed with Ctrl or the left Alt are commands, not text; AltGr still types.
      const SDL_Keymod mod = SDL_GetModState();
      // The left Alt drops the text even with AltGr down; Ctrl drops it unless the right Alt is
      // down too, as some layouts report AltGr as both.
      if ((mod & KMOD_LALT) || ((mod & KMOD_CTRL) && !(mod & KMOD_RALT))) return false;
      desktop_.deliver(sink, InputEvent::textInput(std::string(event.text.text)));
      return false;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (const std::optional<PadButton> button = padButtonOf(event.cbutton.button))
        desktop_.deliver(sink, InputEvent::padButtonEvent(*button, event.type == SDL_CONTROLLERBUTTONDOWN));
      return false;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const Uint8 axis = event.caxis.axis;
      if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
      // The axis runs from -32768 to 32767, so full left would come to just under -1 without the
      // clamp; 16384 gives about 0.5.
      const float position = std::clamp(static_cast<float>(event.caxis.value) / SDL_JOYSTICK_AXIS_MAX, -1.0f, 1.0f);
      desktop_.deliver(sink, InputEvent::padAxisEvent(
                                 axis == SDL_CONTROLLER_AXIS_LEFTX ? PadAxis::LeftX : PadAxis::LeftY, position));
      return false;
    }
    default: return false;
  }
}

void InputTranslation::deliverPointerPlace(EventSink& sink, SDL_Window* window, const DisplayGeometry& geometry) {
  // Without the mouse focus, SDL's coordinates need not belong to this window, so a leave is sent
  // in place of a move.
  if (!window || SDL_GetMouseFocus() != window) {
    deliverPointerLeave(sink);
    return;
  }
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  const auto p = geometry.toDrawingArea(x, y);
  desktop_.deliver(sink, InputEvent::mouseMove(p.x, p.y));
}

void InputTranslation::readHeldButtons() {
  const Uint32 state = SDL_GetMouseState(nullptr, nullptr);
  // Both flags are overwritten, so a button released over another window does not stay held.
  held_ = {(state & SDL_BUTTON_LMASK) != 0, (state & SDL_BUTTON_RMASK) != 0};
}

}  // namespace tavo
