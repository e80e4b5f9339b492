// The main window's dialogs, made when first shown, and its questions.
#include "platform/picture.h"
#include "platform/resources.h"
#include "platform/widgets/dialog.h"
#include "platform/widgets/message_box.h"
#include "shell/about_window.h"
#include "shell/configuration_dialog.h"
#include "shell/main_window.h"
#include "shell/name_dialog.h"
#include "shell/settings_dialog.h"

namespace tavo {

namespace {

Picture builtinIcon(const char* name) {
  const auto bytes = builtinResource(name);
  std::optional<Picture> icon = decodeBmp(bytes);
  return icon ? std::move(*icon) : Picture();
}

}  // namespace

void TForm1::installDialogShowing() {
  showModal = [this](Dialog& dialog) { runModal(host, dialog, *this); };
  showMessage = [this](const MessageBoxContent& content) { return showMessageBox(host, *this, content); };
}

void TForm1::answerDialogsAtOnce(std::optional<std::string> typedName) {
  showMessage = [](const MessageBoxContent&) { return 0; };
  showModal = [this, typedName = std::move(typedName)](Dialog& dialog) {
    dialog.beginShowing();
    if (dialog.onShow) dialog.onShow();
    if (typedName && formwpis_ && &dialog == &formwpis_->dialog()) formwpis_->imie.setText(*typedName);
    dialog.close(1);
    if (dialog.onClose) dialog.onClose();
  };
}

bool TForm1::ask(std::string_view question, QuestionIcon icon) {
  MessageBoxContent content;
  content.text = std::string(question);
  content.icon = builtinIcon(icon == QuestionIcon::Warning ? "BITMAP_UWAGA" : "BITMAP_PYTANIE");
  return showMessage(content) == 0;
}

TFormKFG& TForm1::FormKFG() {
  if (!formKFG_) formKFG_ = std::make_unique<TFormKFG>(*this);
  return *formKFG_;
}

TFormOpcje& TForm1::FormOpcje() {
  if (!formOpcje_) formOpcje_ = std::make_unique<TFormOpcje>(*this);
  return *formOpcje_;
}

TFormwpis& TForm1::Formwpis() {
  if (!formwpis_) formwpis_ = std::make_unique<TFormwpis>(*this);
  return *formwpis_;
}

TFormoprog& TForm1::Formoprog() {
  if (!formoprog_) formoprog_ = std::make_unique<TFormoprog>(*this);
  return *formoprog_;
}

}  // namespace tavo
