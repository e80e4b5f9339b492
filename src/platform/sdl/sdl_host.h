#pragma once
// The real backend: an SDL2 window whose surface shows the 640 x 480 drawing area.
#include <memory>

#include "platform/host.h"

namespace tavo {

std::unique_ptr<Host> makeSdlHost();

}  // namespace tavo
