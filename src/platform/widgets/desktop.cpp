/*
 * Routes input between the game, a stack of modal sinks and the menu bar, and works out which
 * parts of the screen must be presented again. Events enter through deliver(), which offers them
 * to the topmost modal sink, or without one to the menu bar, and then to the game. Overlays are
 * kept as plain pointers in layers_, bottom first. show() and hide() only edit that list and note
 * uncovered areas; the next takePresentRects() turns this into rectangles.
 */
#include "platform/widgets/desktop.h"

#include <algorithm>

#include "platform/widgets/presentation.h"
#include "platform/widgets/menu_bar.h"

namespace tavo {

// The factories here set the kind and just the fields dispatch() passes on for it; the others keep
// their defaults.
InputEvent InputEvent::mouseMove(int x, int y) {
  InputEvent e;
  e.kind = Kind::MouseMove;
  e.x = x;
  e.y = y;
  return e;
}

InputEvent InputEvent::pointerLeave() {
  InputEvent e;
  e.kind = Kind::PointerLeave;
  return e;
}

InputEvent InputEvent::mouseButton(MouseButton button, bool down, int x, int y, MouseButtons held) {
  InputEvent e;
  e.kind = Kind::MouseButton;
  e.button = button;
  e.down = down;
  e.x = x;
  e.y = y;
  e.held = held;
  return e;
}

InputEvent InputEvent::mouseWheel(int steps, int x, int y) {
  InputEvent e;
  e.kind = Kind::MouseWheel;
  e.steps = steps;
  e.x = x;
  e.y = y;
  return e;
}

InputEvent InputEvent::keyEvent(int key, KeyModifiers mods, bool down) {
  InputEvent e;
  e.kind = Kind::Key;
  e.key = key;
  e.mods = mods;
  e.down = down;
  return e;
}

InputEvent InputEvent::textInput(std::string utf8) {
  InputEvent e;
  e.kind = Kind::Text;
  e.text = std::move(utf8);
  return e;
}

InputEvent InputEvent::closeRequest() {
  InputEvent e;
  e.kind = Kind::CloseRequest;
  return e;
}

InputEvent InputEvent::padButtonEvent(PadButton button, bool down) {
  InputEvent e;
  e.kind = Kind::PadButton;
  e.padButton = button;
  e.down = down;
  return e;
}

InputEvent InputEvent::padAxisEvent(PadAxis axis, float position) {
  InputEvent e;
  e.kind = Kind::PadAxis;
  e.padAxis = axis;
  e.position = position;
  return e;
}

void dispatch(EventSink& sink, const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::MouseMove: sink.onMouseMove(e.x, e.y); break;
    case InputEvent::Kind::PointerLeave: sink.onPointerLeave(); break;
    case InputEvent::Kind::MouseButton: sink.onMouseButton(e.button, e.down, e.x, e.y, e.held); break;
    case InputEvent::Kind::MouseWheel: sink.onMouseWheel(e.steps, e.x, e.y); break;
    case InputEvent::Kind::Key: sink.onKey(e.key, e.mods, e.down); break;
    case InputEvent::Kind::Text: sink.onTextInput(e.text); break;
    case InputEvent::Kind::CloseRequest: sink.onCloseRequest(); break;
    case InputEvent::Kind::PadButton: sink.onPadButton(e.padButton, e.down); break;
    case InputEvent::Kind::PadAxis: sink.onPadAxis(e.padAxis, e.position); break;
  }
}

// Lets a pad work the widgets: the D-pad acts as the arrows, A as Enter and B as Escape. 0 means
// the button has no key.
int widgetKeyOf(PadButton button) {
  switch (button) {
    case PadButton::DPadUp: return vk::kUp;
    case PadButton::DPadDown: return vk::kDown;
    case PadButton::DPadLeft: return vk::kLeft;
    case PadButton::DPadRight: return vk::kRight;
    case PadButton::A: return vk::kEnter;
    case PadButton::B: return vk::kEscape;
    default: return 0;
  }
}

// The empty bar stands in whenever no other is installed, so bar_ is never null and the other
// methods use it without a test.
Desktop::Desktop(TextRenderer& text) : emptyBar_(std::make_unique<MenuBar>(text)) {
  bar_ = emptyBar_.get();
  bar_->attach(this);
  placeMenuBar();
}

Desktop::~Desktop() {
  bar_->attach(nullptr);
  // The layers are not owned; they are only told that their desktop is gone, so none keeps a
  // dangling pointer.
  for (Overlay* layer : layers_) layer->desktop_ = nullptr;
  layers_.clear();
}

// Puts a layer on top, taking it from another desktop first if need be. A layer that is already
// topmost is left alone.
void Desktop::show(Overlay& layer) {
  if (layer.desktop_ && layer.desktop_ != this) layer.desktop_->hide(layer);
  if (layer.desktop_ == this) {
    if (!layers_.empty() && layers_.back() == &layer) return;
    // Raised: what covered it shows under it now.
    layers_.erase(std::find(layers_.begin(), layers_.end(), &layer));
    // Forgetting that it was presented makes the next takePresentRects() show the whole layer
    // again.
    layer.presented_ = false;
  }
  layer.desktop_ = this;
  // The menu bar goes to the bottom of the stack, so dialogs cover it whenever it is shown.
  if (&layer == bar_)
    layers_.insert(layers_.begin(), &layer);
  else
    layers_.push_back(&layer);
}

void Desktop::hide(Overlay& layer) {
  if (layer.desktop_ != this) return;
  layers_.erase(std::find(layers_.begin(), layers_.end(), &layer));
  // The area where it was last presented, which can differ from its present bounds if it moved
  // since. A layer that never reached the display uncovers nothing.
  if (layer.presented_) exposed_.push_back(layer.presentedBounds_);
  layer.desktop_ = nullptr;
  layer.presented_ = false;
}

void Desktop::pushModal(EventSink& input) {
  // An open menu is closed because the sink pushed here takes the input from now on. The sink must
  // stay alive until popModal().
  if (bar_->isOpen()) bar_->close();
  modal_.push_back(&input);
}

void Desktop::popModal(EventSink& input) {
  // Normally the topmost; one left behind by an unusual nesting is taken out wherever it is.
  const auto it = std::find(modal_.rbegin(), modal_.rend(), &input);
  // The search runs from the top, so a sink pushed twice loses its later entry. A reverse
  // iterator's base() is one past its element, hence the next(). A sink that is not on the stack
  // is ignored.
  if (it != modal_.rend()) modal_.erase(std::next(it).base());
}

// Null brings back the empty bar. The old bar is closed, hidden and detached before the new one
// takes its place, so its area is noted as uncovered. The desktop keeps only the pointer: the bar
// must live until another is installed.
void Desktop::installMenuBar(MenuBar* bar) {
  MenuBar* next = bar ? bar : emptyBar_.get();
  if (next == bar_) return;
  bar_->close();
  hide(*bar_);
  bar_->attach(nullptr);
  bar_ = next;
  bar_->attach(this);
  placeMenuBar();
}

void Desktop::setMenuBarShown(bool shown) {
  barShown_ = shown;
  placeMenuBar();
}

void Desktop::setFullScreen(bool fullScreen) {
  fullScreen_ = fullScreen;
  placeMenuBar();
}

// In a window the bar has a strip of its own above the surface, at negative y, and is always
// visible. In full screen it lies over the top of the picture and appears only when asked for or
// while a menu is open. The calls above that change any of this end here.
void Desktop::placeMenuBar() {
  const bool visible = !fullScreen_ || barShown_ || bar_->isOpen();
  const int top = fullScreen_ ? 0 : -kMenuBarHeight;
  if (bar_->left() != 0 || bar_->top() != top) bar_->moveTo(0, top);
  if (visible && !bar_->shown())
    show(*bar_);
  else if (!visible && bar_->shown())
    hide(*bar_);
}

Rect Desktop::screenArea() const {
  return {0, fullScreen_ ? 0 : -kMenuBarHeight, kSurfaceWidth, kSurfaceHeight};
}

// Uses the last position given to deliver(), which sets it to kNowhere when the pointer leaves.
bool Desktop::pointerOverOverlay() const {
  return std::any_of(layers_.begin(), layers_.end(),
                     [&](const Overlay* layer) { return layer->bounds().contains(pointerX_, pointerY_); });
}

void Desktop::deliver(EventSink& game, const InputEvent& event) {
  if (event.kind == InputEvent::Kind::MouseMove || event.kind == InputEvent::Kind::MouseButton ||
      event.kind == InputEvent::Kind::MouseWheel) {
    // Stored before the event is routed, so handlers asking pointerOverOverlay() get the current
    // place.
    pointerX_ = event.x;
    pointerY_ = event.y;
  }
  if (event.kind == InputEvent::Kind::PointerLeave) {
    pointerX_ = pointerY_ = kNowhere;
    bar_->handle(event);  // an open menu's entry under the pointer is no longer pointed at
    game.onPointerLeave();
    return;
  }
  // The game follows the pointer even under a dialog or menu, which is why the last line of this
  // method leaves moves out: they would arrive twice.
  if (event.kind == InputEvent::Kind::MouseMove) game.onMouseMove(event.x, event.y);
  // Axis positions go straight to the game, whatever is open above it.
  if (event.kind == InputEvent::Kind::PadAxis) {
    dispatch(game, event);
    return;
  }
  const bool keyPress = event.kind == InputEvent::Kind::Key && event.down;
  const bool keyRelease = event.kind == InputEvent::Kind::Key && !event.down;
  // Read before the record changes below, to tell a repeat from a new press.
  const bool heldElsewhere = keysHeldElsewhere_.held(event.key);
  if (keyRelease) keysHeldElsewhere_.release(event.key);
  // A new press counts as taken elsewhere before it is handed on: a dialog it opens runs a
  // nested loop in which its release may come.
  const bool newPress = keyPress && keysHeldElsewhere_.press(event.key);
  // Releases reach the game even when a dialog or menu takes them; otherwise a key held when the
  // dialog opened would stay down for the game.
  const bool release = keyRelease || (event.kind == InputEvent::Kind::PadButton && !event.down);
  if (!modal_.empty()) {
    dispatch(*modal_.back(), event);
    if (release) dispatch(game, event);
    return;
  }
  if (bar_->handle(event)) {
    if (release) dispatch(game, event);
    return;
  }
  // Neither a dialog nor the bar took the press, so its mark is removed again and its repeats go
  // to the game as well.
  if (newPress) keysHeldElsewhere_.release(event.key);  // the game's own
  // If a key closes a dialog and is still held, its repeats stop here until it is released and
  // pressed anew.
  if (keyPress && heldElsewhere) return;  // a repeat of a key pressed in a dialog or a menu
  if (event.kind != InputEvent::Kind::MouseMove) dispatch(game, event);
}

bool Desktop::inputReachesGame() const { return modal_.empty() && !bar_->isOpen(); }

// Collects what the display must show again, clipped to the screen. The rectangles may overlap, as
// nothing merges them.
std::vector<Rect> Desktop::takePresentRects(Surface& back, bool everything) {
  // Layers bring their pixels up to date first; painting never shows or hides a layer.
  preparing_.assign(layers_.begin(), layers_.end());
  for (Overlay* layer : preparing_) layer->prepare();
  // The back surface's changed tiles go where their pixels differ from what the display shows;
  // what the layers ask for goes whole.
  std::vector<Rect> rects;
  if (everything) {
    back.presentWhole();
    rects.assign(1, back.bounds());
    exposed_.clear();
  } else {
    rects = back.takeChangedRects();
  }
  // Marks where the back surface's own rectangles end. Those added after it come from layers, and
  // the surface is told of them further down.
  const std::size_t fromBack = rects.size();
  rects.insert(rects.end(), exposed_.begin(), exposed_.end());
  exposed_.clear();
  for (Overlay* layer : layers_) {
    Pixmap& pixels = layer->pixels();
    const Rect bounds = layer->bounds();
    const Rect changed = pixels.takeChanged();
    // A new or moved layer is presented whole. One that moved also gives its old place, so what it
    // covered there comes back.
    if (everything || !layer->presented_ || bounds != layer->presentedBounds_) {
      if (!everything && layer->presented_) rects.push_back(layer->presentedBounds_);
      rects.push_back(bounds);
    } else if (!changed.empty()) {
      // The change is in the layer's own pixels: one starting at 5,5 in a layer at 100,40 starts
      // at 105,45 on the desktop.
      rects.push_back(changed.moved(bounds.left, bounds.top));
    }
    layer->presented_ = true;
    layer->presentedBounds_ = bounds;
  }
  if (!everything)
    for (std::size_t i = fromBack; i < rects.size(); ++i) back.presentAlso(rects[i]);
  // In a window this area reaches above the surface, so the menu bar's negative rows survive the
  // clipping.
  const Rect screen = screenArea();
  std::vector<Rect> shown;
  shown.reserve(rects.size());
  for (const Rect& r : rects) {
    const Rect visible = intersection(r, screen);
    if (!visible.empty()) shown.push_back(visible);
  }
  return shown;
}

}  // namespace tavo
