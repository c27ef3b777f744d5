// What the library keeps per task. Several simulated tasks live in one process; the caller
// (the platform's task switch, or a test) says which one is current with SelectTask, and
// every call below works on the current task. A task's data is made when it is first
// selected or used; task 0 is current until another is selected.
#pragma once

#include <cstdint>

// The GUI library's per-task record; only that library knows its layout.
struct GlobalData;

using TaskId = uint16_t;
using LanguageType = uint16_t;

// Numbers of the application data slots: 0 .. APPDATA_SLOTS - 1.
constexpr uint16_t APPDATA_SLOTS = 64;

// The GUI library registers how its GlobalData is made and destroyed. The maker answers a
// new zero-filled record (or null when memory runs out, then the next call tries again).
using GlobalDataMaker = GlobalData* (*)();
using GlobalDataDestroyer = void (*)(GlobalData*);
void RegisterGlobalData(GlobalDataMaker pMaker, GlobalDataDestroyer pDestroyer);

void SelectTask(TaskId nTask);
TaskId GetSelectedTask();
// Whether the task has data (selected or used and not ended yet).
bool IsTaskKnown(TaskId nTask);

// Per-task start and end. The end destroys the task's GlobalData through the registered
// destroyer and clears its slots; the task can be started again afterwards.
void StartTask();
void EndTask();
bool IsTaskStarted();

// The current task's GlobalData, made through the maker on first use; null when nothing is
// registered or the maker failed.
GlobalData* GetGlobalData();

// The address of the current task's slot n, which holds one pointer (null until set); null
// for a slot number out of range.
void** GetAppData(uint16_t nSlot);

// A value that the program keeps with its task through the GUI library: set as 16 bits, read
// as 32 (the value widened); 0 until set and again after the task's end.
void SetTaskValue(uint16_t nValue);
uint32_t GetTaskValue();

// The language of the system: what language 0 (LANGUAGE_SYSTEM) stands for. Process-wide.
constexpr LanguageType LANGUAGE_SYSTEM = 0x0000;
constexpr LanguageType LANGUAGE_ENGLISH_US = 0x0409;
LanguageType GetSystemLanguage();
void SetSystemLanguage(LanguageType eLanguage);
