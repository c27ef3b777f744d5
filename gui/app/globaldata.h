// The GUI library's per-task record. The utility library keeps one per task and hands it out
// through GetGlobalData(); library code keeps no per-task state anywhere else. Each layer has
// its part, declared in that layer: the foundation's and the output layer's are members here,
// reached from their layers through GetFoundationData() and GetOutputData(); the fields below
// them are the application layer's. The record is made zero-filled, so every field is a plain
// value, a pointer or an owning std::unique_ptr whose zero is its "nothing". The host fills the
// task fields before LibraryStart; LibraryStart fills the rest and LibraryEnd frees what it made.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/foundationdata.h"
#include "kutils/taskdata.h"
#include "output/outputdata.h"

struct AcceleratorList;
class Application;
class ApplicationHook;
class KeyedTable;
class List;
class MouseEvent;
struct SoundModule;
class Timer;
class TimerManager;
struct PointerData;

struct GlobalData {
  FoundationData aFoundation;
  OutputData aOutput;

  // The task (set by the host before start; the task's instance is in the foundation's part):
  // the instance running before this one, the application object, the task, the show command
  // of the program and whether it runs as an MDI frame.
  uint16_t hPrevInstance;
  Application* pApplication;
  uint16_t hTask;
  uint16_t nCmdShow;
  uint8_t bMDIMode;
  // The MDI frame's empty menu and its window popup (made at start in MDI mode).
  uint16_t hFrameMenu;
  uint16_t hWindowPopup;
  // The border that the application hook keeps around the frame: left, top, right, bottom.
  uint16_t aFrameBorder[4];

  // Options, keys and loop state.
  uint16_t nOptions;
  uint8_t bAutoMenuAccel;
  std::unique_ptr<AcceleratorList> pAccelList;  // the application's accelerators
  char aDDEClientName[32];
  uint16_t nModalCount;
  uint16_t nDispatchNesting;
  uint32_t hMsgFilterHook;
  ApplicationHook* pAppHook;

  // Tables made at start (freed at end).
  std::unique_ptr<KeyedTable> pControlTable;
  std::unique_ptr<KeyedTable> pDialogTable;
  std::unique_ptr<KeyedTable> pMenuTable;
  std::unique_ptr<KeyedTable> pCommandTable;
  std::unique_ptr<List> pPopupStack;

  // Mouse, timers, pointer and caret.
  std::unique_ptr<Timer> pMouseTimer;
  std::unique_ptr<MouseEvent> pLastMouseEvent;
  std::unique_ptr<TimerManager> pTimerManager;
  uint8_t bTimerSuspend;
  uint8_t bCursorShown;
  PointerData* pPointerTable;  // the static pointer records, made on first use
  uint16_t hCaretBitmap;       // the bitmap of a slanted caret
  uint8_t bCaretExists;

  // MMSYSTEM, bound on the first sound.
  std::unique_ptr<SoundModule> pSoundModule;
};

// What the utility library makes and destroys per task: a zero-filled record (null when
// memory runs out), and its end. What LibraryStart made is freed by LibraryEnd, not here.
GlobalData* CreateGlobalData();
void DestroyGlobalData(GlobalData* pData);
