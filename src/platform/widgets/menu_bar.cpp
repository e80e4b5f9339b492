/*
 * Keeps a bar of menus with at most one open, paints the bar and its drop-down as two overlays,
 * and turns input into opening, highlighting and choosing. Events enter through handle() and end
 * up as changes to open_ and highlight_, made by open(), close() and setHighlight(), which only
 * mark pixels dirty; the prepare() of each overlay repaints later. open() lays the entries out
 * into itemRects_, which hit tests and painting share, so code that changes an open menu's entries
 * must close it or lay it out again. With no desktop attached the state still changes, but nothing
 * is shown.
 */
#include "platform/widgets/menu_bar.h"

#include <algorithm>

#include "platform/widgets/presentation.h"

namespace tavo {

namespace {
constexpr int kCaptionPadding = 7;  // left and right of a bar caption
constexpr int kFrame = 3;           // drop-down border
constexpr int kGutter = 18;         // room for the check mark left of the entries
constexpr int kSeparatorHeight = 9;
constexpr int kShortcutGap = 24;
constexpr int kMinimumDropDownWidth = 90;
}  // namespace

// The open menu's layer. It holds no menu data and paints through its owner, so it must not
// outlive the bar that owns it. The dirty flag collects several changes into one repaint; open()
// sets it every time, which matters because close() has released the pixels.
class MenuBar::DropDown : public Overlay {
 public:
  explicit DropDown(MenuBar& owner) : owner_(owner) {}
  void resize(int width, int height) {
    setSize(width, height);
    dirty = true;
  }
  void prepare() override {
    if (!dirty) return;
    Pixmap& px = pixels();
    Painter p(px, owner_.text_);
    owner_.paintDropDown(p);
    // The whole layer is reported as changed, since a repaint draws every entry and not just the
    // one that differs.
    px.markChanged(px.bounds());
    dirty = false;
  }
  bool dirty = true;

 private:
  MenuBar& owner_;
};

MenuBar::MenuBar(TextRenderer& text) : text_(text), dropDown_(std::make_unique<DropDown>(*this)) {
  setSize(kSurfaceWidth, kMenuBarHeight);
}

const Overlay& MenuBar::dropDown() const { return *dropDown_; }

MenuBar::~MenuBar() {
  if (attachedTo_) attachedTo_->installMenuBar(nullptr);
  // attachedTo_ is tested again because the call above may have cleared it through attach().
  if (dropDown_->shown() && attachedTo_) attachedTo_->hide(*dropDown_);
}

void MenuBar::attach(Desktop* desktop) {
  // The drop-down has to leave the old desktop while its pointer is still at hand; the bar itself
  // is not hidden here.
  if (attachedTo_ && dropDown_->shown()) attachedTo_->hide(*dropDown_);
  attachedTo_ = desktop;
}

int MenuBar::addMenu(std::string caption) {
  close();
  menus_.push_back({std::move(caption), {}});
  barChanged();
  return menuCount() - 1;
}

int MenuBar::addItem(int menu, MenuItem item) {
  if (menu < 0 || menu >= menuCount()) return -1;
  // Closing first keeps itemRects_ in step with the entries: an open menu never gains one that has
  // no rectangle. The index is checked before this, so a wrong one leaves an open menu alone.
  close();
  auto& items = menus_[static_cast<std::size_t>(menu)].items;
  items.push_back(std::move(item));
  return static_cast<int>(items.size()) - 1;
}

int MenuBar::addSeparator(int menu) {
  MenuItem separator;
  separator.separator = true;
  separator.enabled = false;
  return addItem(menu, std::move(separator));
}

int MenuBar::itemCount(int menu) const {
  return menu >= 0 && menu < menuCount() ? static_cast<int>(menus_[static_cast<std::size_t>(menu)].items.size()) : 0;
}

void MenuBar::setEnabled(int menu, int item, bool enabled) {
  if (item < 0 || item >= itemCount(menu)) return;
  MenuItem& entry = menus_[static_cast<std::size_t>(menu)].items[static_cast<std::size_t>(item)];
  // A separator can't be enabled, so it stays out of reach of the highlight and of choose().
  if (entry.separator || entry.enabled == enabled) return;
  entry.enabled = enabled;
  if (menu == open_) {
    // The highlight may rest only on a selectable entry, so disabling the highlighted one drops it
    // instead of moving it to a neighbour.
    if (!enabled && highlight_ == item) highlight_ = -1;
    dropDown_->dirty = true;
  }
}

void MenuBar::setChecked(int menu, int item, bool checked) {
  if (item < 0 || item >= itemCount(menu)) return;
  MenuItem& entry = menus_[static_cast<std::size_t>(menu)].items[static_cast<std::size_t>(item)];
  if (entry.checked == checked) return;
  entry.checked = checked;
  if (menu == open_) dropDown_->dirty = true;
}

void MenuBar::setCaption(int menu, int item, std::string caption) {
  if (item < 0 || item >= itemCount(menu)) return;
  menus_[static_cast<std::size_t>(menu)].items[static_cast<std::size_t>(item)].caption = std::move(caption);
  // A new caption can change the column widths, so the open menu is measured again; resize() marks
  // it dirty. A closed menu is measured when it opens.
  if (menu == open_) layoutDropDown();
}

bool MenuBar::enabled(int menu, int item) const { return selectable(menu, item); }

bool MenuBar::checked(int menu, int item) const {
  return item >= 0 && item < itemCount(menu) &&
         menus_[static_cast<std::size_t>(menu)].items[static_cast<std::size_t>(item)].checked;
}

bool MenuBar::selectable(int menu, int item) const {
  if (item < 0 || item >= itemCount(menu)) return false;
  const MenuItem& entry = menus_[static_cast<std::size_t>(menu)].items[static_cast<std::size_t>(item)];
  return entry.enabled && !entry.separator;
}

int MenuBar::firstSelectable(int menu) const {
  for (int i = 0; i < itemCount(menu); ++i)
    if (selectable(menu, i)) return i;
  return -1;
}

// The next selectable item of the open menu from `from` in a direction, round the end.
int MenuBar::stepSelectable(int from, int direction) const {
  const int count = itemCount(open_);
  if (count == 0) return -1;
  int i = from;
  // With nothing highlighted the walk starts just outside the list, so that its first step lands
  // on entry 0 going down and on the last entry going up.
  if (i < 0) i = direction > 0 ? -1 : count;
  for (int n = 0; n < count; ++n) {
    // Adding count before the second remainder keeps the index from going negative. With 4
    // entries, up from 0 gives (-1 + 4) % 4 = 3 and down from 3 gives (0 + 4) % 4 = 0. The loop
    // takes count steps, so it can come back to the starting entry when no other is selectable.
    i = ((i + direction) % count + count) % count;
    if (selectable(open_, i)) return i;
  }
  return -1;
}

// Captions stand side by side from the left edge, each as wide as its text without the access mark
// plus 7 pixels on both sides: texts of 30 and 40 pixels give 0 to 44 and 44 to 98. Nothing is
// cached, so this follows the captions and the font. An unknown index gives an empty rectangle.
Rect MenuBar::captionRect(int menu) const {
  int x = 0;
  for (int i = 0; i < menuCount(); ++i) {
    const int width =
        text_.measure(font, classic::parseMnemonic(menus_[static_cast<std::size_t>(i)].caption).text).width +
        2 * kCaptionPadding;
    if (i == menu) return {x, 1, x + width, kMenuBarHeight - 1};
    x += width;
  }
  return {};
}

Rect MenuBar::itemRect(int item) const {
  if (item < 0 || item >= static_cast<int>(itemRects_.size())) return {};
  return itemRects_[static_cast<std::size_t>(item)];
}

int MenuBar::menuAt(int x, int y) const {
  if (!shown() || !bounds().contains(x, y)) return -1;
  for (int i = 0; i < menuCount(); ++i) {
    const Rect r = captionRect(i);
    // Only x is compared with the caption, so the bar's top and bottom pixel rows, which lie
    // outside captionRect(), count as part of it too.
    if (x - left() >= r.left && x - left() < r.right) return i;
  }
  return -1;
}

// Takes drawing-area pixels and subtracts the drop-down's position, as itemRects_ is relative to
// it. A separator is returned like any entry; callers test selectable() themselves. The border
// gives -1.
int MenuBar::itemAt(int x, int y) const {
  if (!isOpen() || !dropDown_->bounds().contains(x, y)) return -1;
  for (int i = 0; i < static_cast<int>(itemRects_.size()); ++i)
    if (itemRects_[static_cast<std::size_t>(i)].contains(x - dropDown_->left(), y - dropDown_->top())) return i;
  return -1;
}

int MenuBar::menuWithKey(int key) const {
  for (int i = 0; i < menuCount(); ++i)
    if (key != 0 && classic::parseMnemonic(menus_[static_cast<std::size_t>(i)].caption).key == key) return i;
  return -1;
}

// Measures the open menu in two columns, captions and shortcuts, then stacks the rows and places
// the drop-down below its caption. It reads open_, which must therefore be set before the call.
void MenuBar::layoutDropDown() {
  itemRects_.clear();
  if (!isOpen()) return;
  const Menu& menu = menus_[static_cast<std::size_t>(open_)];
  const int lineHeight = std::max(17, text_.measure(font, "Ag").height + 4);
  int captionWidth = 0, shortcutWidth = 0;
  for (const MenuItem& item : menu.items) {
    if (item.separator) continue;
    captionWidth = std::max(captionWidth, text_.measure(font, classic::parseMnemonic(item.caption).text).width);
    shortcutWidth = std::max(shortcutWidth, text_.measure(font, item.shortcut).width);
  }
  shortcutX_ = kFrame + kGutter + captionWidth + (shortcutWidth > 0 ? kShortcutGap : 0);
  // Captions 60 wide and shortcuts 30 wide put the shortcuts at 3 + 18 + 60 + 24 = 105 and make
  // the width 105 + 30 + 18 + 3 = 156. Captions 40 wide with no shortcuts come to 82, which is
  // raised to 90.
  const int width = std::max(kMinimumDropDownWidth, shortcutX_ + shortcutWidth + kGutter + kFrame);
  int y = kFrame;
  for (const MenuItem& item : menu.items) {
    const int h = item.separator ? kSeparatorHeight : lineHeight;
    itemRects_.push_back({kFrame, y, width - kFrame, y + h});
    y += h;
  }
  dropDown_->resize(width, y + kFrame);
  const Rect caption = captionRect(open_);
  // A menu near the right edge is pushed left until it fits. The inner max keeps the upper bound
  // from falling below 0, which std::clamp does not allow, so an overwide drop-down starts at 0.
  const int x = std::clamp(left() + caption.left, 0, std::max(0, kSurfaceWidth - width));
  dropDown_->moveTo(x, top() + kMenuBarHeight);
}

// Switching menus doesn't pass through close(): the same layer is laid out again in place.
// Reopening the open menu keeps its layout and only resets the highlight. An index out of range is
// ignored, which lets handle() pass on the -1 of a press between captions.
void MenuBar::open(int menu, bool highlightFirst) {
  if (menu < 0 || menu >= menuCount()) return;
  if (menu != open_) {
    open_ = menu;
    barChanged();
    layoutDropDown();
  }
  highlight_ = highlightFirst ? firstSelectable(menu) : -1;
  dropDown_->dirty = true;
  if (attachedTo_) {
    attachedTo_->placeMenuBar();
    attachedTo_->show(*dropDown_);
  }
}

void MenuBar::close() {
  if (!isOpen()) return;
  // The state is cleared before the desktop is called, so isOpen() is already false during those
  // calls.
  open_ = -1;
  highlight_ = -1;
  barChanged();
  itemRects_.clear();
  if (attachedTo_) {
    attachedTo_->hide(*dropDown_);
    attachedTo_->placeMenuBar();
  }
  // This comes after hide(), as pixels may be freed only while the layer is not shown.
  dropDown_->releasePixels();
}

void MenuBar::setHighlight(int item) {
  if (item == highlight_) return;
  highlight_ = item;
  dropDown_->dirty = true;
}

void MenuBar::choose(int item) {
  if (!selectable(open_, item)) return;
  // The handler runs with the menu closed; it may open dialogs or change the menus.
  const std::function<void()> handler =
      menus_[static_cast<std::size_t>(open_)].items[static_cast<std::size_t>(item)].onClick;
  // The handler was copied out beforehand because close() resets open_, and the handler may change
  // menus_ and destroy the original function while it runs.
  close();
  if (handler) handler();
}

// Closed, the bar takes only left presses on itself and Alt with a caption's letter. Open, it also
// swallows events it has no use for, so that they don't reach the game; leaving the pointer, pad
// axes and close requests still pass on.
bool MenuBar::handle(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  if (!isOpen()) {
    if (e.kind == Kind::MouseButton && e.down && e.button == MouseButton::Left && shown() &&
        bounds().contains(e.x, e.y)) {
      open(menuAt(e.x, e.y), false);
      return true;  // a press on the bar never reaches the game, even between the captions
    }
    // Ctrl is excluded because Windows reports AltGr as Ctrl+Alt, and typing a letter with it
    // should not open a menu.
    if (e.kind == Kind::Key && e.down && e.mods.alt && !e.mods.ctrl && shown()) {
      const int menu = menuWithKey(e.key);
      if (menu >= 0) {
        open(menu, true);
        return true;
      }
    }
    return false;
  }
  switch (e.kind) {
    case Kind::PointerLeave:
      setHighlight(-1);
      return false;
    case Kind::MouseMove: {
      const int menu = menuAt(e.x, e.y);
      // Once a menu is open, moving over another caption switches to it without a press. Over the
      // open menu's own caption the highlight stays as it is.
      if (menu >= 0 && menu != open_) {
        open(menu, false);
      } else if (dropDown_->bounds().contains(e.x, e.y)) {
        const int item = itemAt(e.x, e.y);
        setHighlight(selectable(open_, item) ? item : -1);
      } else if (menu < 0) {
        setHighlight(-1);
      }
      return true;
    }
    case Kind::MouseButton:
      if (e.down) {
        const int menu = menuAt(e.x, e.y);
        if (menu >= 0 && menu == open_)
          close();
        else if (menu >= 0)
          open(menu, false);
        else if (!dropDown_->bounds().contains(e.x, e.y))
          close();  // a press outside closes the menu and goes no further
      } else if (e.button == MouseButton::Left) {
        // Entries are chosen on release, so both ways work: press a caption, drag to an entry and
        // let go, or click the caption and then the entry. Releasing on the caption finds no entry
        // and leaves the menu open.
        const int item = itemAt(e.x, e.y);
        if (item >= 0) choose(item);
      }
      return true;
    case Kind::Key:
      if (e.down) handleKey(e);
      return true;
    case Kind::MouseWheel:
    case Kind::Text: return true;
    case Kind::PadButton:
      // Pad buttons are translated to keys and take the keyboard's path; releases and buttons
      // without a key are swallowed.
      if (const int key = widgetKeyOf(e.padButton); e.down && key != 0) handleKey(InputEvent::keyEvent(key, {}, true));
      return true;
    case Kind::PadAxis: return false;
    case Kind::CloseRequest: close(); return false;  // the game decides about closing
  }
  return true;
}

// Called only with a menu open, so menuCount() is at least 1 and the remainders below are defined.
// Left from menu 0 of 3 gives (0 + 3 - 1) % 3 = 2.
bool MenuBar::handleKey(const InputEvent& e) {
  switch (e.key) {
    case vk::kUp: setHighlight(stepSelectable(highlight_, -1)); return true;
    case vk::kDown: setHighlight(stepSelectable(highlight_, +1)); return true;
    case vk::kLeft: open((open_ + menuCount() - 1) % menuCount(), true); return true;
    case vk::kRight: open((open_ + 1) % menuCount(), true); return true;
    case vk::kEnter:
      if (highlight_ >= 0) choose(highlight_);
      return true;
    case vk::kEscape:
    case vk::kAlt: close(); return true;
    default: break;
  }
  if (e.mods.ctrl) return true;
  const Menu& menu = menus_[static_cast<std::size_t>(open_)];
  // A letter chooses an entry with or without Alt. The open menu's entries come first, and only
  // when none matches does Alt with a letter switch to another menu.
  for (int i = 0; i < static_cast<int>(menu.items.size()); ++i)
    if (selectable(open_, i) && classic::parseMnemonic(menu.items[static_cast<std::size_t>(i)].caption).key == e.key) {
      choose(i);
      return true;
    }
  if (e.mods.alt) {
    const int other = menuWithKey(e.key);
    if (other >= 0) open(other, true);
  }
  return true;
}

void MenuBar::prepare() {
  if (!barDirty_) return;
  Pixmap& px = pixels();
  Painter p(px, text_);
  paintBar(p);
  px.markChanged(px.bounds());
  barDirty_ = false;
}

void MenuBar::paintBar(Painter& p) {
  p.fill({0, 0, width(), height()}, classic::kFace);
  const int textHeight = text_.measure(font, "Ag").height;
  for (int i = 0; i < menuCount(); ++i) {
    const Rect r = captionRect(i);
    const bool isOpenMenu = i == open_;
    if (isOpenMenu) p.fill(r, classic::kSelection);
    classic::mnemonicText(p, r.left + kCaptionPadding, (height() - textHeight) / 2, font,
                          classic::parseMnemonic(menus_[static_cast<std::size_t>(i)].caption), true,
                          isOpenMenu ? classic::kSelectionText : classic::kText);
  }
}

void MenuBar::paintDropDown(Painter& p) {
  const int w = dropDown_->width(), h = dropDown_->height();
  p.fill({0, 0, w, h}, classic::kFace);
  classic::raisedWindow(p, {0, 0, w, h});
  if (!isOpen()) return;
  const Menu& menu = menus_[static_cast<std::size_t>(open_)];
  const int textHeight = text_.measure(font, "Ag").height;
  for (int i = 0; i < static_cast<int>(menu.items.size()) && i < static_cast<int>(itemRects_.size()); ++i) {
    const MenuItem& item = menu.items[static_cast<std::size_t>(i)];
    const Rect r = itemRects_[static_cast<std::size_t>(i)];
    if (item.separator) {
      // Two lines, dark above light, make an engraved groove: in a row 9 pixels high they lie at 3
      // and 4 from its top.
      const int y = r.top + r.height() / 2 - 1;
      p.hline(r.left + 1, r.right - 1, y, classic::kShadow);
      p.hline(r.left + 1, r.right - 1, y + 1, classic::kHighlight);
      continue;
    }
    const bool lit = i == highlight_;
    if (lit) p.fill(r, classic::kSelection);
    const Rgb colour = lit ? classic::kSelectionText : classic::kText;
    // Greyed entries keep their emboss only where no highlight lies under them.
    const bool drawEnabled = item.enabled || lit;
    const Rgb textColour = item.enabled ? colour : classic::kShadow;
    const int ty = r.top + (r.height() - textHeight) / 2;
    if (item.checked) {
      if (drawEnabled) {
        classic::checkMark(p, r.left + 6, r.top + (r.height() - 7) / 2, textColour);
      } else {
        // The light copy goes down first, one pixel right and below, so that the dark mark drawn
        // over it leaves an embossed edge.
        classic::checkMark(p, r.left + 7, r.top + (r.height() - 7) / 2 + 1, classic::kHighlight);
        classic::checkMark(p, r.left + 6, r.top + (r.height() - 7) / 2, classic::kDisabledText);
      }
    }
    classic::mnemonicText(p, kFrame + kGutter, ty, font, classic::parseMnemonic(item.caption), drawEnabled,
                          textColour);
    if (!item.shortcut.empty()) classic::text(p, shortcutX_, ty, font, item.shortcut, drawEnabled, textColour);
  }
}

}  // namespace tavo
