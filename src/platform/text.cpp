#include "platform/text.h"

namespace tavo {

namespace {
// Stand-in until the FreeType renderer lands: measures by estimate, draws nothing.
class EstimatingTextRenderer : public TextRenderer {
 public:
  TextExtent measure(const FontSpec& font, std::string_view utf8) override {
    return {static_cast<int>(utf8.size()) * font.height / 2, font.height};
  }
  void draw(Surface&, int, int, const FontSpec&, Rgb, std::string_view) override {}
};
}  // namespace

std::unique_ptr<TextRenderer> makeTextRenderer() { return std::make_unique<EstimatingTextRenderer>(); }

}  // namespace tavo
