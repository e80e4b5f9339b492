#pragma once
// UTF-8 text, one code point at a time.
#include <cstddef>
#include <string>
#include <string_view>

namespace tavo::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at text[pos] and advances pos past it. A malformed sequence (a stray or
// missing continuation byte, an overlong form, a surrogate, a value above U+10FFFF) gives
// U+FFFD and advances by one byte.
char32_t next(std::string_view text, std::size_t& pos);

std::size_t countCodePoints(std::string_view text);

// The byte offset just after the first `count` code points (the text's size when it has fewer).
std::size_t offsetOfCodePoint(std::string_view text, std::size_t count);

void append(std::string& out, char32_t c);

}  // namespace tavo::utf8
