#pragma once
// Built-in pictures and recordings, embedded in the binary at build time.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tavo {

struct EmbeddedResource {
  const char* name;
  const unsigned char* begin;
  const unsigned char* end;
};

extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

// The bytes of the built-in resource of that name (a BMP or WAV file); empty when there is none.
std::span<const std::uint8_t> builtinResource(std::string_view name);
// The same drawn for a language (a picture with words: <name>_<language>), where there is one
// for it; else the Polish one, `name`.
std::span<const std::uint8_t> builtinResourceIn(std::string_view name, std::string_view language);

// Hands the memory pages of a resource that has been decoded back to the system; they are read
// again from the program file if the resource is needed once more.
void releaseBuiltinResource(std::span<const std::uint8_t> bytes);

}  // namespace tavo
