// The library's life in a task: the host calls LibraryStart once before any window exists
// and LibraryEnd once when the program ends. The library entry registers the per-task record
// with the utility library; the program calls it once as it starts, in the loader's place,
// before it fills the task's fields.
#pragma once

#include <cstdint>

#include "foundation/libraryentry.h"
#include "foundation/winversion.h"

[[nodiscard]] bool LibraryStart();
void LibraryEnd();

// The library entry and exit, as the loader calls them; the entry may be called again. A
// non-zero local heap size unlocks the data segment (EnterLibrary).
int LibMain(uint16_t hInstance, uint16_t nDataSegment, uint16_t nHeapSize, const char* pCmdLine);
int WEP(int nExitType);
