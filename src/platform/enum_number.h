#pragma once
// The number an enumerator of a catalogue is stored or printed as, and the enumerator of a number
// read back: none for a number outside the catalogue, whose enumerators run from 0 to its last.
#include <cstdint>
#include <optional>
#include <type_traits>

namespace tavo {

template <class Enum>
constexpr std::underlying_type_t<Enum> numberOf(Enum value) {
  return static_cast<std::underlying_type_t<Enum>>(value);
}

template <class Enum>
constexpr std::optional<Enum> enumOfNumber(std::int64_t number, Enum last) {
  if (number < 0 || number > numberOf(last)) return std::nullopt;
  return static_cast<Enum>(number);
}

}  // namespace tavo
