// The library's life in a task: the host calls LibraryStart once before any window exists
// and LibraryEnd once when the program ends. The library entry registers the per-task record
// with the utility library as the library is loaded, so that the host can fill the task's
// fields before the start.
#pragma once

#include <cstdint>

#include "foundation/winversion.h"

bool LibraryStart();
void LibraryEnd();

// The library entry and exit, as the loader calls them.
int LibMain(uint16_t hInstance, uint16_t nDataSegment, uint16_t nHeapSize, const char* pCmdLine);
int WEP(int nExitType);
// The library's own module (0 while it is linked into the program).
uint16_t GetLibraryInstance();
