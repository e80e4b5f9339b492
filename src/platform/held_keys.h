#pragma once
// Keys seen pressed and not yet released, by whoever keeps them (the game, and the desktop for the
// keys a dialog or a menu took): a press of a key that is held already is the keyboard repeating it.
#include <algorithm>
#include <vector>

namespace tavo {

class HeldKeys {
 public:
  // True for a new press, false for a repeat.
  bool press(int key) {
    if (held(key)) return false;
    keys_.push_back(key);
    return true;
  }
  void release(int key) { std::erase(keys_, key); }
  bool held(int key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

 private:
  std::vector<int> keys_;
};

}  // namespace tavo
