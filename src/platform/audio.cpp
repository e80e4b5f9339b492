/*
 * Appends an item stamped with list name and zero-based index; a later add may invalidate the
 * returned reference.
 */
#include "platform/audio.h"

namespace tavo {

WaveItem& WaveList::add(std::string itemName, std::shared_ptr<const Wave> wave, bool looped) {
  WaveItem& item = items_.emplace_back();
  item.list = name_;
  item.index = static_cast<int>(items_.size()) - 1;
  item.name = std::move(itemName);
  item.wave = std::move(wave);
  item.looped = looped;
  return item;
}

}  // namespace tavo
