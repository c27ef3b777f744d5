// Blocks of up to 256 bytes for objects made and dropped by the hundred thousand (the actions
// of a metafile): each size class keeps the blocks given back in a list of its own, and new
// ones are cut from slabs of 64 KB, so that making and dropping one is a few instructions
// rather than a trip through the general allocator. Memory given back stays with the class
// for the next block of its size; the slabs are never returned. Each thread has lists of its
// own; a block may be given back on any thread.
#pragma once

#include <cstddef>
#include <new>

// The largest block the classes serve; larger ones come from operator new.
constexpr size_t SMALLBLOCK_MAX = 256;

// A block of nBytes, aligned for any object; null when no memory can be had.
void* AllocateSmallBlock(size_t nBytes) noexcept;
// Gives back a block from AllocateSmallBlock, with the size it was asked for.
void FreeSmallBlock(void* pBlock, size_t nBytes) noexcept;

// The base of a class whose objects come from these blocks. The nothrow form asks the
// allocation-failure switch (allocation.h) as the ordinary nothrow allocations do in tests;
// under the address sanitizer the objects come from the ordinary allocator, so that a use
// after the last release is still caught.
class SmallBlockObject {
 public:
  static void* operator new(std::size_t nBytes);
  static void* operator new(std::size_t nBytes, const std::nothrow_t&) noexcept;
  static void operator delete(void* p, std::size_t nBytes) noexcept;
};
