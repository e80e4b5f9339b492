/*
 * Builds the menu bar from the layout and action tables and keeps greyed entries and check marks
 * in step with the main window. Each item remembers its index in allActions(), through which
 * update() asks the window's own tests again.
 */
#include "shell/main_menu.h"

#include "platform/translation.h"
#include "shell/actions.h"
#include "shell/main_window.h"

namespace tavo {

MainMenu::MainMenu(TForm1& form) : form_(form), bar_(form.host.text()) {
  const std::span<const Action> actions = allActions();
  for (const MenuLayout& layout : menuLayout()) {
    const int menu = bar_.addMenu(tr(layout.caption));
    for (const int entry : layout.entries) {
      // An entry is an index into allActions(); -1 becomes a separator, and other negative values
      // are skipped.
      if (entry == -1) bar_.addSeparator(menu);
      if (entry < 0) continue;
      const Action& action = actions[static_cast<std::size_t>(entry)];
      MenuItem item;
      item.caption = tr(action.caption);
      item.shortcut = action.shortcutText;
      item.onClick = [&form, execute = action.execute] { (form.*execute)(); };
      entries_.push_back({menu, bar_.addItem(menu, std::move(item)), entry});
    }
  }
  update();
}

void MainMenu::update() {
  const std::span<const Action> actions = allActions();
  for (const Entry& e : entries_) {
    const Action& action = actions[static_cast<std::size_t>(e.action)];
    // An action without an enabled test stays available; one without a checked test never gets a
    // mark.
    const bool enabled = !action.enabled || (form_.*action.enabled)();
    const bool checked = action.checked && (form_.*action.checked)();
    if (bar_.enabled(e.menu, e.item) != enabled) bar_.setEnabled(e.menu, e.item, enabled);
    if (bar_.checked(e.menu, e.item) != checked) bar_.setChecked(e.menu, e.item, checked);
  }
}

}  // namespace tavo
