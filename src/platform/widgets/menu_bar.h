#pragma once
// The main menu: a bar of menus whose captions carry an access letter ("&Gra"), each with a
// drop-down of entries (caption, shortcut text at the right, check mark, disabled, separators).
// Installed in the host, it is the bottom overlay; an open menu is modal over the game like a
// dialog, while the game's timers keep running. An entry's handler runs after its menu closed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/classic_look.h"
#include "platform/widgets/desktop.h"
#include "platform/widgets/overlay.h"

namespace tavo {

struct MenuItem {
  std::string caption;   // may mark an access letter: "&Nowa gra"
  std::string shortcut;  // shown at the right, for instance "F2" or "Ctrl+S"
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  std::function<void()> onClick;
};

struct Menu {
  std::string caption;
  std::vector<MenuItem> items;
};

class MenuBar : public Overlay {
 public:
  explicit MenuBar(TextRenderer& text);
  ~MenuBar() override;

  FontSpec font{"Tahoma", 13, false};

  int addMenu(std::string caption);  // the new menu's index
  int addItem(int menu, MenuItem item);  // the new item's index within its menu, -1 for no such menu
  int addSeparator(int menu);
  int menuCount() const { return static_cast<int>(menus_.size()); }
  int itemCount(int menu) const;
  // Out-of-range indices are ignored by the setters and read as a disabled, unchecked item.
  void setEnabled(int menu, int item, bool enabled);
  void setChecked(int menu, int item, bool checked);
  bool enabled(int menu, int item) const;
  bool checked(int menu, int item) const;
  void setCaption(int menu, int item, std::string caption);

  bool isOpen() const { return open_ >= 0; }
  int openMenu() const { return open_; }
  int highlighted() const { return highlight_; }  // item of the open menu, -1 for none
  // Opens a menu (closing another), with its first selectable item highlighted when asked.
  void open(int menu, bool highlightFirst);
  void close();

  // Input routed by the desktop while the bar is installed; true when the bar took it.
  bool handle(const InputEvent& event);

  // Geometry, for painting and hit tests: a caption in the bar's pixels, an item of the open
  // menu in the drop-down's pixels.
  Rect captionRect(int menu) const;
  Rect itemRect(int item) const;
  const Overlay& dropDown() const;

  void prepare() override;

 private:
  friend class Desktop;
  class DropDown;

  void attach(Desktop* desktop);
  bool selectable(int menu, int item) const;
  int firstSelectable(int menu) const;
  int stepSelectable(int from, int direction) const;
  int menuAt(int x, int y) const;  // drawing-area pixels
  int itemAt(int x, int y) const;
  int menuWithKey(int key) const;
  void setHighlight(int item);
  void choose(int item);
  void layoutDropDown();
  void paintBar(Painter& p);
  void paintDropDown(Painter& p);
  void barChanged() { barDirty_ = true; }
  bool handleKey(const InputEvent& event);

  TextRenderer& text_;
  std::vector<Menu> menus_;
  std::unique_ptr<DropDown> dropDown_;
  Desktop* attachedTo_ = nullptr;
  int open_ = -1;
  int highlight_ = -1;
  bool barDirty_ = true;
  // Drop-down layout of the open menu.
  std::vector<Rect> itemRects_;
  int shortcutX_ = 0;
};

}  // namespace tavo
