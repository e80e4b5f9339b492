// The main window's dialogs, made when first shown, and its questions.
#include "platform/picture.h"
#include "platform/resources.h"
#include "platform/widgets/dialog.h"
#include "platform/widgets/message_box.h"
#include "shell/about_window.h"
#include "shell/configuration_dialog.h"
#include "shell/main_window.h"
#include "shell/name_dialog.h"
#include "shell/scores_window.h"
#include "shell/settings_dialog.h"

namespace tavo {

namespace {

// An icon that cannot be decoded becomes an empty Picture, so the question is still asked.
Picture builtinIcon(const char* name) {
  const auto bytes = builtinResource(name);
  std::optional<Picture> icon = decodeBmp(bytes);
  return icon ? std::move(*icon) : Picture();
}

// A dialog form is made when it is first shown.
template <class Form>
Form& madeOnFirstUse(std::unique_ptr<Form>& form, TForm1& owner) {
  // Later calls return the same form, so its controls keep their state between showings unless its
  // onShow reloads them, as TFormKFG's does.
  if (!form) form = std::make_unique<Form>(owner);
  return *form;
}

}  // namespace

void TForm1::installDialogShowing() {
  showModal = [this](Dialog& dialog) { runModal(host, dialog, *this); };
  showMessage = [this](const MessageBoxContent& content) { return showMessageBox(host, *this, content); };
}

// Replaces both handlers with ones that open no window and return at once, running the same onShow
// and onClose callbacks so that a dialog's effects still happen.
void TForm1::answerDialogsAtOnce(std::optional<std::string> typedName) {
  // Button 0 is what ask() takes as yes, so every question is answered yes.
  showMessage = [](const MessageBoxContent&) { return 0; };
  showModal = [this, typedName = std::move(typedName)](Dialog& dialog) {
    dialog.beginShowing();
    if (dialog.onShow) dialog.onShow();
    // The name goes in after onShow, which could otherwise overwrite it. Testing formwpis_
    // directly avoids creating the name dialog just to compare addresses.
    if (typedName && formwpis_ && &dialog == &formwpis_->dialog()) formwpis_->imie.setText(*typedName);
    dialog.close(1);
    if (dialog.onClose) dialog.onClose();
  };
}

bool TForm1::ask(std::string_view question, QuestionIcon icon, EscapeAnswers onEscape) {
  MessageBoxContent content;
  content.text = std::string(question);
  content.icon = builtinIcon(icon == QuestionIcon::Warning ? "BITMAP_UWAGA" : "BITMAP_PYTANIE");
  // Escape then returns button 0, the same result as choosing yes; otherwise the content's default
  // cancel button stands.
  if (onEscape == EscapeAnswers::Yes) content.cancelButton = 0;
  return showMessage(content) == 0;
}

TFormKFG& TForm1::FormKFG() { return madeOnFirstUse(formKFG_, *this); }
TFormOpcje& TForm1::FormOpcje() { return madeOnFirstUse(formOpcje_, *this); }
TFormwpis& TForm1::Formwpis() { return madeOnFirstUse(formwpis_, *this); }
TFormoprog& TForm1::Formoprog() { return madeOnFirstUse(formoprog_, *this); }
TFormwyniki& TForm1::Formwyniki() { return madeOnFirstUse(formwyniki_, *this); }

// "Najlepsze wyniki": the lists of both game types, between games and during one.
void TForm1::ActionNajlepszewynikiExecute() { showModal(Formwyniki().dialog()); }

}  // namespace tavo
