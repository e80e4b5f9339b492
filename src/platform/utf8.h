#pragma once
// UTF-8 text, code point by code point. Malformed input is read as U+FFFD one byte at a time,
// so no input stops a loop or reads past the end.
#include <cstddef>
#include <string>
#include <string_view>

namespace tavo::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// The code point at text[pos]; pos moves past it (by one byte when it is malformed).
char32_t next(std::string_view text, std::size_t& pos);
// Start of the code point that ends at pos, in text that is valid UTF-8.
std::size_t previous(std::string_view text, std::size_t pos);
void append(std::string& out, char32_t cp);
std::size_t count(std::string_view text);
// Byte offset just after the first `n` code points (the size when there are fewer).
std::size_t offsetOf(std::string_view text, std::size_t n);
// The text with every malformed byte replaced by U+FFFD.
std::string sanitized(std::string_view text);

}  // namespace tavo::utf8
