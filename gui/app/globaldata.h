// The GUI library's per-task record. The utility library keeps one per task and hands it out
// through GetGlobalData(); library code keeps no per-task state anywhere else. Each layer has
// its part, declared in that layer: the foundation's and the output layer's are members here,
// reached from their layers through GetFoundationData() and GetOutputData(); the fields below
// them are the application layer's. The record is made zero-filled, so every field is a plain
// value or pointer whose zero is its "nothing". The host fills the task fields before
// LibraryStart; LibraryStart fills the rest and LibraryEnd frees what it made.
#pragma once

#include <cstdint>

#include "foundation/foundationdata.h"
#include "output/outputdata.h"
#include "taskdata.h"

class Application;
class Window;
class WorkWindow;
class SystemWindow;
class FloatingWindow;
class DockingWindow;
class Dialog;
class MessageDialog;
class Menu;
class Accelerator;
class Help;
class IdleHandler;
class String;
class List;
class KeyedTable;
class Timer;
class TimerManager;
class MouseEvent;
class ApplicationHook;
class DataFormatTable;
class DragServer;
struct PointerData;
struct AcceleratorList;
struct MenuRegistry;

// The three words of the system look settings.
struct LookSettings {
  uint32_t nWords[3];
};

struct Rect16 {
  int16_t nLeft, nTop, nRight, nBottom;
};

struct GlobalData {
  FoundationData aFoundation;
  OutputData aOutput;

  // Task and application (set before start; the task's instance is in the foundation's part).
  uint16_t hPrevInstance;
  Application* pApplication;
  uint16_t hTask;
  uint16_t nCmdShow;
  Window* pAppWindow;
  Menu* pAppMenu;
  IdleHandler* pIdleHandler;
  Help* pHelp;
  LookSettings* pSettings;
  uint32_t nHostValue;
  WorkWindow* pActiveWorkWindow;
  String* pAppName;
  Rect16 aFullScreenRect;
  Window* pFullScreenWindow;
  uint8_t bFullScreen;
  uint8_t bWindowFullScreen;
  uint8_t bQuit;
  uint8_t bMDIMode;
  uint16_t hMDIClient;
  uint16_t hFrameMenu;
  uint16_t hWindowPopup;
  Menu* pWindowMenu;
  uint16_t nWorkWindows;
  uint16_t nVisibleWorkWindows;
  uint16_t aFrameBorder[4];

  // Keys, help ids and loop state.
  AcceleratorList* pAccelList;
  Accelerator* pMenuAccel;
  Menu* pResourceMenu;
  uint8_t bAutoMenuAccel;
  uint8_t bHelpFlag;
  uint8_t bInExecute;
  uint8_t bAppActive;
  uint8_t bMainActive;
  uint8_t bNoMenuAccel;
  uint8_t bActivateFlag;
  uint8_t bOwnModalLoop;
  uint8_t nWaitFlags;
  uint16_t nWaitCount;
  uint16_t nModalCount;
  uint16_t nDispatchNesting;
  uint32_t hMsgFilterHook;
  uint16_t nOptions;

  // Application events and command line.
  uint16_t hDDEPartner;
  char aDDEClientName[32];
  String* pPendingOpen;
  String* pPendingPrint;
  uint8_t bInCommandLine;
  uint8_t bInDialogFilter;
  MenuRegistry* pRegistry;

  // Windows that take part in the dispatch.
  Window* pCreateWindow;
  Window* pFocusWindow;
  Window* pButtonDownWindow;
  Window* pMouseWindow;
  Dialog* pDialogWindow;
  Window* pTrackWindow;
  MessageDialog* pMessageBox;
  SystemWindow* pSystemWindowList;
  DockingWindow* pDockingWindow;
  Window* pHelpWindow;
  Timer* pMouseTimer;
  MouseEvent* pLastMouseEvent;
  int16_t aLastCursorPos[2];

  // Help state.
  uint16_t hHelpCursor;
  uint16_t hHelpCaptureWindow;
  Rect16 aHelpWindowRect;
  uint16_t aHelpPos[2];
  uint8_t bQuickHelp;
  uint8_t bExtendedHelp;
  uint8_t bBalloonHelp;
  uint8_t bContextHelpMode;
  uint8_t bInHelpRequest;
  uint8_t bTempBalloonHelp;
  uint8_t bHelpOnHelp;

  // Frames and windows.
  uint8_t bStatusHelp;
  uint8_t bRestoreFlag;
  uint8_t bArrangeFlags[3];  // child swap, layout pending, layout suspended
  uint8_t bTimerSuspend;
  uint8_t bDragStarted;
  uint8_t bContextMenu;
  void* pMessageHook;
  void (*pfnDispatch)(void* pMsg);
  int16_t aLastClickPos[2];
  uint16_t nLastClickCode;
  uint16_t nClickCount;
  uint16_t nTrackFlags;
  uint32_t nLastClickTime;
  uint32_t nLastInputTick;
  uint8_t bKeyCharPending;
  uint8_t bKeyCharDefault;

  // Caches and tables made at start (freed at end).
  // Output devices: the screen, measured on first use; the conversion MapUnitToScreenPixel
  // keeps for its last unit; the DC handed over to the next virtual device.
  uint16_t nAppFontSize;
  uint8_t nPrintDocuments;
  uint8_t bInPaletteRealize;
  uint16_t hRealizedPalette;
  KeyedTable* pControlTable;
  uint32_t nBackgroundValue;
  uint16_t hDroppedCombo;
  KeyedTable* pDialogTable;
  Dialog* pSystemDialog;
  uint16_t nSystemDialogValues[2];
  List* pFloatingList;
  uint16_t hSuppressedActivate;
  uint16_t hSuppressedFocus;
  uint8_t bSkipActivate;
  uint8_t bSkipFocus;
  KeyedTable* pMenuTable;
  KeyedTable* pCommandTable;
  List* pPopupStack;
  Menu* pTrackMenu;
  Menu* pTrackPopup;
  void* pHighlightItem;
  uint16_t nTrackValues[2];
  uint16_t hCheckBitmap;
  uint8_t bMenuMode;
  TimerManager* pTimerManager;
  uint8_t bCursorShown;
  PointerData* pPointerTable;  // the static pointer records, made on first use
  uint16_t hCaretBitmap;       // the bitmap of a slanted caret
  uint8_t bCaretExists;
  uint16_t hDialogInInit;

  // Clipboard and drag and drop.
  DataFormatTable* pFormatTable;
  DragServer* pDragServer;
  uint8_t bClipboardOpen;
  uint16_t nRenderingFormat;

  ApplicationHook* pAppHook;

  // 3D look.
  uint8_t b3DLook;
  uint32_t h3DLookHook;
  uint16_t h3DLookBrush;
  uint8_t b3DLookInstalled;

  uint8_t bInDialogCreation;
};

// What the utility library makes and destroys per task: a zero-filled record (null when
// memory runs out), and its end. What LibraryStart made is freed by LibraryEnd, not here.
GlobalData* CreateGlobalData();
void DestroyGlobalData(GlobalData* pData);
