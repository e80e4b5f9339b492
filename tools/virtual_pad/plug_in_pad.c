/* Preloaded into the game by scripts/measure-running-game.sh, where no game controller can be
 * plugged in: once the game has started SDL's game controllers, a virtual one (SDL's virtual
 * joystick of the game controller type, every button and axis of the standard pad) is plugged
 * in, and stays, untouched, until the game ends. Built by the script with cc -shared. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>

int SDL_InitSubSystem(Uint32 flags) {
  static int (*real)(Uint32);
  if (!real) real = (int (*)(Uint32))dlsym(RTLD_NEXT, "SDL_InitSubSystem");
  const int result = real(flags);
  static int plugged;
  if (result == 0 && (flags & SDL_INIT_GAMECONTROLLER) && !plugged) {
    SDL_VirtualJoystickDesc desc;
    SDL_memset(&desc, 0, sizeof desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Tavo virtual pad";
    plugged = SDL_JoystickAttachVirtualEx(&desc) >= 0;
  }
  return result;
}
