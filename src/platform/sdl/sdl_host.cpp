#include "platform/sdl/sdl_host.h"

namespace tavo {

std::unique_ptr<Host> makeSdlHost() { return nullptr; }

}  // namespace tavo
