#include "view/ball_colours.h"

#include <cstddef>

namespace tavo {

namespace {

// One pass over the packed R, G, B bytes with the rule fixed at compile time, so the loop body
// is straight-line code.
template <int Rule>
void recolourBytes(std::uint8_t* p, std::size_t pixels) {
  for (std::size_t i = 0; i < pixels; ++i, p += 3) {
    const Rgb c = recolour(Rgb{p[0], p[1], p[2]}, Rule);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
}

}  // namespace

void recolourPicture(Picture& picture, int rule) {
  std::uint8_t* p = picture.bytes().data();
  const std::size_t pixels = picture.bytes().size() / 3;
  switch (rule) {
    case 1: recolourBytes<1>(p, pixels); break;
    case 2: recolourBytes<2>(p, pixels); break;
    case 3: recolourBytes<3>(p, pixels); break;
    case 4: recolourBytes<4>(p, pixels); break;
    case 5: recolourBytes<5>(p, pixels); break;
    case 6: recolourBytes<6>(p, pixels); break;
    case 7: recolourBytes<7>(p, pixels); break;
    case 8: recolourBytes<8>(p, pixels); break;
    case 9: recolourBytes<9>(p, pixels); break;
    default: break;
  }
}

}  // namespace tavo
