// The GUI library's entry and its own native resources (cursors, bitmaps). The loader's call of
// the entry gives the library its instance; while the library is linked into the program that
// instance is 0, and its resources are those of the resource library KNGUIRES, which each task
// loads once, on first use, and frees at the library end.
#pragma once

#include <cstdint>

// The entry's work: a non-zero local heap size unlocks the library's data segment; the
// instance is kept for every task.
void EnterLibrary(uint16_t hInstance, uint16_t nDataSegment, uint16_t nHeapSize);
// The instance the entry was given.
uint16_t GetLibraryInstance();

// The module holding the library's native resources; 0 when it cannot be had.
uint16_t GetOwnModule();
// The end of a task: a resource library loaded for it is freed.
void FreeOwnModule();

// LoadCursor and LoadBitmap of a numeric id from the library's module; 0 when it has none.
[[nodiscard]] uint16_t LoadOwnCursor(uint16_t nId);
[[nodiscard]] uint16_t LoadOwnBitmap(uint16_t nId);
// CopyBitmapResource on the library's module: a moveable global block with the resource's bytes.
[[nodiscard]] uint16_t CopyOwnBitmapResource(uint16_t nId);
