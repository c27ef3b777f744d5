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
#include "kutils/rectangle.h"
#include "kutils/taskdata.h"
#include "output/outputdata.h"

struct AcceleratorList;
class Application;
class Help;
class ApplicationHook;
class DataFormatTable;
struct DragServerState;
class ExchangeListenerList;
class KeyedTable;
class List;
class Menu;
class MenuBar;
struct MenuAccelerator;
class PopupMenu;
class MouseEvent;
struct OleBinding;
struct SoundModule;
class Timer;
class TimerManager;
class Window;
struct PointerData;
class IdleHandler;
struct SettingsRecord;
class String;
struct ToolBoxFaceList;
class ToolBoxManager;

// The tracking rectangle on the whole screen: the screen DC while tracking runs, how often it
// was begun, and the rectangle shown (native edges) with its style.
struct ScreenTracking {
  uint16_t hScreenDC;
  uint16_t nUses;
  Rectangle aRect;
  uint16_t nStyle;
  uint8_t bShown;
};

// A message pre-filter installed through the system functions: true when it handled the
// message, its answer in rResult.
using MessageHookProc = bool (*)(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                                 intptr_t& rResult);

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
  // Told of each numbered step of the library start and end as it is done (set before the
  // start, by a host that watches the order; null for none).
  void (*pfnLibraryStep)(bool bEnd, uint16_t nStep);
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
  // Application events: the server this instance talks to as a client, and the files that
  // execute commands named while the command line is processed.
  uint16_t hDDEPartner;
  std::unique_ptr<String> pPendingOpen;
  std::unique_ptr<String> pPendingPrint;
  uint8_t bInCommandLine;
  uint16_t nModalCount;
  uint16_t nLoopCount;  // nested loops begun (menus, modal windows), wrapping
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
  // The pending retry of a focus change that the frame's activation refused (one at a time).
  std::unique_ptr<Timer> pFocusRetryTimer;
  uint8_t bTimerSuspend;
  uint8_t bCursorShown;
  PointerData* pPointerTable;  // the static pointer records, made on first use
  uint16_t hCaretBitmap;       // the bitmap of a slanted caret
  uint8_t bCaretExists;

  // Windows: the main window, the window whose native window is being made, a native window
  // the next window takes over, the application's default dialog parent, and the windows
  // that take part in the dispatch.
  Window* pAppWindow;
  Window* pCreateWindow;
  uint16_t hAttachWindow;
  Window* pDefDialogParent;
  Window* pFocusWindow;
  Window* pButtonDownWindow;
  Window* pMouseWindow;
  Window* pDialogWindow;
  Window* pTrackWindow;
  Window* pHelpWindow;
  uint16_t nTrackFlags;
  ScreenTracking aScreenTracking;
  // The system windows (work, floating, dialogs), which the modal state walks; made on the
  // first one.
  std::unique_ptr<List> pSystemWindowList;
  std::unique_ptr<List> pFloatingList;
  // The floating window in popup mode on top of the popup stack (each keeps the next).
  Window* pFloatingPopup;
  uint8_t b3DLook;           // the application's 3D option
  // The 3D look of native controls: installed, its CBT hook, its check-mark bitmap, and the
  // next native dialog is left as it is.
  uint8_t b3DLookInstalled;
  uint8_t bSkipNextDialog;
  uint16_t hCheckBitmap3D;
  uint32_t hCbtHook3D;
  uint8_t bTopmost;          // secondary work windows stay on top
  uint8_t bWork2Registered;  // "KNWORK2" is registered
  uint8_t bOleScrollBarRegistered;
  uint8_t bInDialogCreation;
  uint8_t bNoMenuAccel;
  uint8_t bActivateFlag;
  uint8_t bShutdown;  // the application is shutting its windows down
  uint16_t hDialogInInit;
  uint16_t hMDIClient;
  uint16_t nVisibleWorkWindows;
  uint8_t bArrangeFlags[3];

  // Input, focus and activation (the dispatch).
  int16_t aLastCursorPos[2];
  int16_t aLastClickPos[2];
  uint16_t nLastClickCode;
  uint16_t nClickCount;
  uint32_t nLastClickTime;
  uint32_t nLastInputTick;
  uint8_t bButtonUpSeen;
  uint8_t bDragStarted;
  uint8_t bContextMenu;
  uint8_t bKeyCharPending;
  uint8_t bKeyCharDefault;
  uint16_t hDroppedCombo;
  uint16_t hSuppressedFocus;
  uint8_t bSkipFocus;
  uint16_t hSuppressedActivate;
  uint8_t bSkipActivate;
  uint8_t bAppActive;
  uint8_t bMainActive;
  uint8_t bMenuMode;
  uint8_t nWaitFlags;
  uint8_t bInDialogFilter;
  uint8_t bHelpRequest;  // a help request is being delivered
  // Help: the application's help object (not owned), the help pointer, the rectangle that
  // quick help explains (screen, left top right bottom), the balloon delay and placement, and
  // the switches and marks.
  Help* pHelp;
  uint16_t hHelpCursor;
  int16_t aHelpRect[4];
  uint16_t nBalloonDelay;
  uint16_t nBalloonPlacement;
  int16_t aHelpPointerPos[2];  // where the quick-help filter saw the pointer last
  Window* pHelpTarget;         // the window quick help explains
  uint8_t bHelpRequestsOn;
  uint8_t bContextHelpOn;
  uint8_t bContextHelpMode;
  uint8_t bBalloonHelpOn;
  uint8_t bQuickHelpOn;
  uint8_t bAnyHelpOn;
  uint8_t bBalloonMode;  // the next help window is delayed and follows the pointer
  uint8_t bPointerTestSuspended;
  uint8_t bHelpWindowCreating;
  uint8_t bTempBalloon;
  uint8_t bTempBalloonOn;  // balloon help was turned on for the temporary balloon
  uint8_t bHelpStarted;    // WinHelp was asked, so it is closed at the end
  uint8_t bHelpLayout;
  uint8_t bIgnoreHelpClick;  // the click that activated the main window in context-help mode
  MessageHookProc pMessageHook;
  // Takes an event posted to the task (messages 1144 and 1154) that a native modal loop
  // cannot dispatch; set by the owner of the posted events.
  bool (*pfnPostedEvent)(uint16_t nMsg, intptr_t lParam);
  uint16_t nLastAccelKey;     // the key of the last accelerator, whose key-up is swallowed
  uint8_t bInPaletteRealize;  // the library realizes a palette in the foreground
  uint16_t hRealizedPalette;

  // Menus. The application menu and the window menu (whose popup lists the MDI children),
  // the menu made by the application's resource constructor, the registry of ids the menus
  // take, the accelerator built from the application menu and the diamond check mark.
  Menu* pAppMenu;
  Menu* pWindowMenu;
  std::unique_ptr<MenuBar> pResourceMenu;
  std::unique_ptr<KeyedTable> pRegistry;
  std::unique_ptr<MenuAccelerator> pMenuAccel;
  uint16_t hCheckBitmap;
  uint16_t hAdoptMenu;  // the native menu the next menu made takes over
  uint8_t bStatusHelp;  // a menu help text is shown in the status area
  // Menu tracking: the popup being executed, the menu and id of the item being selected or
  // highlighted, the highlighted menu and id, the last popup Windows initialised and the
  // result of the running execution.
  PopupMenu* pExecutePopup;
  Menu* pCurMenu;
  uint16_t nCurItemId;
  Menu* pHighlightMenu;
  uint16_t nHighlightId;
  uint16_t hLastInitPopup;
  uint16_t nExecuteResult;
  // The MDI window list: its menu, its first position (-1 when none), whether a separator
  // was put in front of it, and the timer that removes it after the menu closed.
  Menu* pWindowListMenu;
  int16_t nWindowListStart;
  uint8_t bWindowListSeparator;
  std::unique_ptr<Timer> pWindowListTimer;

  // MMSYSTEM, bound on the first sound.
  std::unique_ptr<SoundModule> pSoundModule;

  // The message loop: its end, whether the main loop runs, the dispatch a program put in
  // place of the native one, and the idle handlers (made on the first one).
  uint8_t bQuit;
  uint8_t bInExecute;
  void (*pfnDispatch)(void* pMsg);
  std::unique_ptr<IdleHandler> pIdleHandler;
  // The settings record, made on first use.
  std::unique_ptr<SettingsRecord> pSettings;

  // The application object's state.
  std::unique_ptr<String> pAppName;
  uint32_t nHostValue;
  uint8_t bOwnModalLoop;
  uint8_t bAutoHelpId;
  uint8_t bHelpFlag;
  uint16_t nWaitCount;
  uint16_t nAppFontSize;  // the program's; 12 becomes 10 when the application font is set
  int16_t aFullScreenRect[4];
  uint8_t bFullScreen;
  uint8_t bWindowFullScreen;
  Window* pFullScreenWindow;
  // The MDI children: the active one and how many there are.
  Window* pActiveWorkWindow;
  uint16_t nWorkWindows;

  // Clipboard and data exchange: the data format table (made on first use) and the private
  // format it registered; the format being rendered (0 while no WM_RENDERFORMAT is served:
  // the message loop takes no message while it is not); the private data pointer while the
  // clipboard holds the placeholder for it; whether the library holds the clipboard open (the
  // deferred releases close it); the clipboard and drag listener lists.
  std::unique_ptr<DataFormatTable> pFormatTable;
  uint16_t nPrivateFormat;
  uint16_t nRenderFormat;
  void* pPrivateData;
  uint8_t bPrivateData;
  uint8_t bClipboardOpen;
  std::unique_ptr<ExchangeListenerList> pClipboardListeners;
  std::unique_ptr<ExchangeListenerList> pDragListeners;

  // Drag and drop: the drag server's items and its state (made on first use); OLE 2, bound
  // on the first drop enabling or drag start (null when it is not usable) and whether that
  // was tried.
  std::unique_ptr<DragServerState> pDragServer;
  std::unique_ptr<OleBinding> pOleBinding;
  uint8_t bOleTried;

  // The message box being shown (the innermost), null while none is.
  Window* pMessageBox;
  // The common dialogs: the running ones by their native dialog (made on first use), the
  // native dialogs the print and setup hooks serve, and the custom colours that carry over
  // from one colour dialog to the next.
  std::unique_ptr<KeyedTable> pSystemDialogTable;
  uint16_t hPrintHookDialog;
  uint16_t hSetupHookDialog;
  uint32_t aCustomColors[16];

  // The controls layer's: the tool boxes' shared button faces, made by the first tool box and
  // deleted with the last face, and the manager of the customizable tool boxes, deleted when
  // the last one leaves it.
  ToolBoxFaceList* pToolBoxFaces;
  ToolBoxManager* pToolBoxManager;
};

// What the utility library makes and destroys per task: a zero-filled record (null when
// memory runs out), and its end. What LibraryStart made is freed by LibraryEnd, not here.
GlobalData* CreateGlobalData();
void DestroyGlobalData(GlobalData* pData);
