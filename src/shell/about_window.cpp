#include "shell/about_window.h"

#include "platform/resources.h"
#include "platform/translation.h"
#include "shell/main_window.h"

namespace tavo {

namespace {

Picture aboutPicture() {
  const auto bytes = builtinResourceIn("BITMAP_ABOUT", catalogueLanguage());
  std::optional<Picture> picture = decodeBmp(bytes);
  releaseBuiltinResource(bytes);
  return picture ? std::move(*picture) : Picture(400, 300);
}

}  // namespace

TFormoprog::TFormoprog(TForm1& form)
    : dialog_(form.host.text(), 402, 302),
      Panel1(dialog_.add<Panel>(Rect{0, 0, 402, 302})),
      tlo(dialog_.add<PictureView>(Rect{1, 1, 1, 1}, aboutPicture())) {
  // The panel and the window take the picture's size and one pixel around it.
  Panel1.setBounds({0, 0, tlo.width() + 2, tlo.height() + 2});
  dialog_.setClientSize(Panel1.width(), Panel1.height());
  dialog_.font = FontSpec{"Tahoma", 11, false};
  dialog_.onKeyPreview = [this](int key, KeyModifiers) { return FormKeyPress(key); };
  tlo.onMouseDown = [this](MouseButton, int, int) { tloMouseDown(); };
  dialog_.onCloseRequest = [] {};  // only its own keys and the picture close it
}

bool TFormoprog::FormKeyPress(int key) {
  if (key == vk::kEnter || key == vk::kEscape) dialog_.close(1);
  return true;
}

void TFormoprog::tloMouseDown() { dialog_.close(1); }

}  // namespace tavo
