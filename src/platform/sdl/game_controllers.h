#pragma once
// Game controllers through SDL's game controller API: every controller plugged in, at the start or
// later, is opened, and closed again when it is pulled out. Their buttons and left sticks reach
// the game through InputTranslation. SDL's subsystem for them starts with the first run of the
// loop, after the window shows; where it cannot (no joystick support), there are no controllers
// and the game plays on without.
#include <SDL.h>

#include <vector>

namespace tavo {

class GameControllers {
 public:
  GameControllers() = default;
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

  // Starts the subsystem, tried once; the controllers already plugged in arrive as added devices.
  void start();
  // Closes every controller and ends the subsystem: before SDL ends.
  void stop();

  // A controller plugged in or pulled out (SDL_CONTROLLERDEVICEADDED or ...REMOVED).
  void plugged(const SDL_ControllerDeviceEvent& event);
  // SDL reads the controllers only when its events are pumped, and nothing wakes the loop for
  // them: while one is open, the loop pumps at every wake, as often as its ticks wake it.
  std::size_t openCount() const { return open_.size(); }

 private:
  bool tried_ = false, started_ = false;
  std::vector<SDL_GameController*> open_;
};

}  // namespace tavo
