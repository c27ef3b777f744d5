// The Windows version the library runs on. Library-wide, the same for every task: the library
// start asks the system once.
#pragma once

#include <cstdint>

// The version as major × 100 + minor, and whether it has the newer look (above 3.94); 0 and
// false before the first start.
uint16_t GetWinVersion();
bool IsNewLook();

// The start's step: asks the system and keeps the answer.
void StartWinVersion();

// The system layer: the version the system reports.
uint16_t QueryWinVersion();
