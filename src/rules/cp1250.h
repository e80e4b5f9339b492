#pragma once
// Player names are kept as single bytes of Windows code page 1250 (the Polish ANSI code page)
// and shown as UTF-8.
#include <string>
#include <string_view>

namespace tavo {

// Bytes the code page leaves undefined, and control bytes, become '?'.
std::string cp1250ToUtf8(std::string_view bytes);
// A character the code page lacks, or a malformed UTF-8 sequence, becomes '?'.
std::string utf8ToCp1250(std::string_view utf8);

// True when the code page holds the character as a byte of its own (printable, not a control).
bool cp1250Holds(char32_t c);

}  // namespace tavo
