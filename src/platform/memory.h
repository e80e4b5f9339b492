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

// Drops the resident pages of every mapping of a file that holds nothing but what the file holds
// (the code and read-only data of the program and its libraries, never written to): what the
// start-up ran once stops counting as the process's memory, and what runs again is read back
// from the page cache when first touched. Returns the kilobytes that were resident in them.
std::size_t releaseCleanFilePages();

// The pages of files (and shared memory) resident in the process, from /proc/self/statm.
std::size_t residentFilePages();

}  // namespace tavo
