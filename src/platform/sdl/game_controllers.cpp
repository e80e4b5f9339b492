#include "platform/sdl/game_controllers.h"

#include <algorithm>

namespace tavo {

void GameControllers::start() {
  if (tried_) return;
  tried_ = true;  // without joystick support, once
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void GameControllers::stop() {
  for (SDL_GameController* controller : open_) SDL_GameControllerClose(controller);
  open_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

void GameControllers::plugged(const SDL_ControllerDeviceEvent& event) {
  if (!started_) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // The device index of an added device; a controller already open comes once only.
    SDL_GameController* controller = SDL_GameControllerOpen(event.which);
    if (!controller) return;
    if (std::find(open_.begin(), open_.end(), controller) != open_.end()) {
      SDL_GameControllerClose(controller);  // the open just made added a reference
      return;
    }
    open_.push_back(controller);
    return;
  }
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    // The instance id of a removed one.
    const auto gone = std::find_if(open_.begin(), open_.end(), [&](SDL_GameController* controller) {
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == event.which;
    });
    if (gone == open_.end()) return;
    SDL_GameControllerClose(*gone);
    open_.erase(gone);
  }
}

}  // namespace tavo
