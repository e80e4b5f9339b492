#pragma once
// Handing memory back to the system.
#include <cstdint>
#include <span>

namespace tavo {

// Returns the free pages that the allocator keeps between live blocks (after large releases).
void returnFreedMemory();

// Drops the pages wholly inside a read-only mapping of the program file; they are read again
// from the file if touched once more.
void releaseFilePages(std::span<const std::uint8_t> bytes);

}  // namespace tavo
