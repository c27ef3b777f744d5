// The application object. The program derives its own class, makes the one object before the
// library starts and keeps it in GlobalData; the library calls its virtual operations when
// global things happen and supplies the default of each. All its state is GlobalData's, so
// the rest are operations without an object.
#pragma once

#include <cstdint>

#include "foundation/exception.h"

class Accelerator;
class AppEvent;
class ApplicationAddress;
class Font;
class Help;
class Link;
class Menu;
class ResourceId;
struct UserEvent;
class International;
class String;
class SystemDialog;
class Window;

// The kinds of AnyInput.
constexpr uint16_t INPUT_MOUSE = 0x01;
constexpr uint16_t INPUT_KEYBOARD = 0x02;
constexpr uint16_t INPUT_PAINT = 0x04;
constexpr uint16_t INPUT_TIMER = 0x08;
constexpr uint16_t INPUT_OTHER = 0x10;
constexpr uint16_t INPUT_ANY = 0x1F;

// The settings-change code of a changed settings record.
constexpr uint16_t SETTINGS_RECORD = 0x4000;

class Application {
 public:
  Application() = default;
  // From an application resource: the application font, a menu bar that becomes the
  // application menu, the international settings and the 3D option, each when the resource
  // has it. A resource that cannot be had changes nothing.
  explicit Application(const ResourceId& rId);
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Slot order of the virtual operations.
  // Windows ends the session: the main window's OnClose decides; true without one.
  virtual bool QueryExit();
  // System or application settings changed, before the windows hear of it.
  virtual void SettingsChanged(uint16_t nCode, const uint32_t* pChanges);
  // An application event arrived (posted, or from another instance at once).
  virtual void AppEvent(const ::AppEvent& rEvent);
  // A posted user event without a link arrived.
  virtual void UserEvent(uint32_t nId, int32_t nData);
  virtual void ContextHelpStarted();
  virtual void ContextHelpEnded();
  virtual void ShowHelpStatus(const String& rText);
  virtual void HideHelpStatus();
  virtual void FocusChanged();
  // A construction failed. The default ends the program for every code it does not ignore.
  virtual void Exception(uint16_t nCode);
  // The flags a menu resource is read with (MENU_RESOPT_*); the default leaves them 0.
  virtual void GetResourceOptions(uint16_t& rnFlags);

  static Application* GetApplication();
  static Window* GetMainWindow();
  static Window* GetFocusWindow();
  // The application's international settings, made on first use for the system's language;
  // null when they cannot be made.
  static International* GetInternational();
  static void SetInternational(const International& rInternational);
  // The application font: its average character width and height are measured on the screen
  // and the control font follows it with the control colours.
  static void SetAppFont(const Font& rFont);
  static const Font* GetAppFont();
  // The application menu: the main window's menu bar (the MDI frame's through its client),
  // with the menu accelerator built from it while that is enabled. Null for none.
  static void SetAppMenu(Menu* pMenu);
  static Menu* GetAppMenu();
  static void EnableMenuAccel();
  static void DisableMenuAccel();
  static bool IsMenuAccelEnabled();
  // The menu whose popup lists the MDI children, and the removal of that list.
  static void SetWindowMenu(Menu* pMenu);
  static Menu* GetWindowMenu();
  static void RemoveWindowListItems();
  // Registers an entry of the menus under an id of its own; 0 when none is left.
  static uint16_t InsertRegistryEntry(void* pEntry);
  // The application's help object; the library does not own it.
  static void SetHelp(Help* pHelp);
  static Help* GetHelp();
  static void SetAppName(const String& rName);
  static String GetAppName();
  static String GetAppFileName();
  // A new file dialog for a file to open or save (a NotifyFileDialog of the controls); null
  // when it cannot be made.
  static SystemDialog* CreateFileDialog(Window* pParent, uint16_t nStyle);

  // The message loop. Execute runs until Quit's message arrives or the loop is told to end;
  // ProcessPendingMessage handles at most one waiting message, Yield one message, waiting for
  // it unless the loop is ending.
  static void Execute();
  static void Quit();
  static void ProcessPendingMessage();
  static void Yield();
  static uint16_t GetDispatchLevel();
  static bool IsInExecute();
  // True when a message of the kinds (INPUT_...) waits.
  static bool AnyInput(uint16_t nKinds);
  // Idle handlers, called with the application every nPriority idle ticks while no input
  // waits. Insert is false for priority 0 or a link registered already.
  static bool InsertIdleHdl(const Link& rLink, uint16_t nPriority);
  static void RemoveIdleHdl(const Link& rLink);

  // The application's accelerators (GlobalData's list, which owns none of them). Add is false
  // for a null accelerator or one in the list already; the newest is asked first. Cancel
  // breaks off a key sequence under way.
  static bool AddAccelerator(Accelerator* pAccel, uint16_t nMode);
  static void RemoveAccelerator(Accelerator* pAccel);
  static void CancelAcceleratorSequence();

  // The 3D look of native controls, where the system colours allow one; disabling it leaves
  // what enabling installed.
  static void Enable3DControls();
  static void Disable3DControls();
  static bool Are3DControlsEnabled();

  // Options kept for the program and the dialogs.
  static void EnableAutoHelpId(bool bOn);
  static bool IsAutoHelpIdEnabled();
  static bool GetHelpFlag();
  static void SetOwnModalLoop(bool bOn);
  static bool IsOwnModalLoop();
  static void SetHostValue(uint32_t nValue);
  static uint32_t GetHostValue();
  // The settings record: three words whose changes go to the application and every window.
  static void SetSettings(const uint32_t* pRecord);
  static const uint32_t* GetSettings();
  static bool IsInModalMode();
  // Counts the nested loops begun (menus, modal windows): a handler that changed it ran one,
  // which took the mouse.
  static uint16_t GetLoopCount();
  static bool IsMDIMode();
  static uint32_t GetLastInputInterval();
  static bool IsMouseOrMenuActive();

  // The wait pointer, counted.
  static void BeginWaitCursor();
  static void EndWaitCursor();
  static bool IsWaitCursor();
  static uint16_t SuspendWaitCursor();
  static void ResumeWaitCursor(uint16_t nCount);
  static void EnableWaitCursor(bool bOn);
  static bool IsWaitCursorEnabled();

  // The main window over the whole screen, its frame, caption and menu bar outside it; and a
  // window shown over the whole screen.
  static void StartFullScreenMode();
  static void EndFullScreenMode();
  static bool IsFullScreenMode();
  static void ShowFullScreenWindow(Window* pWindow, bool bTopmost);
  static void HideFullScreenWindow();
  static bool IsFullScreenWindowShown();

  // The work windows of the MDI frame.
  static void TileWorkWindows();
  static void TileStacked();
  static void TileSideBySide();
  static void CascadeWorkWindows();
  static void ArrangeWorkWindowIcons();
  // Asks every closeable MDI child to close; false when one refused.
  static bool CloseAllWorkWindows();
  static Window* GetActiveWorkWindow();
  static Window* ActivateNextWorkWindow();
  static uint16_t GetWorkWindowCount();
  static uint16_t GetVisibleWorkWindowCount();

  // User events come back once the current message is done; a link is copied and called
  // with the data. Null when the event cannot be posted. A removed event is never delivered.
  static ::UserEvent* PostUserEvent(uint32_t nId, int32_t nData);
  static ::UserEvent* PostUserEventLink(const Link& rLink, int32_t nData);
  static void RemoveUserEvent(::UserEvent* pEvent);
  // Posts "Open" and "Print" for the file names of the command line (CMDLINE_ bits).
  static uint16_t ProcessCommandLine(uint16_t nArgs, const char* const* ppArgs);
  // Hands an event to a running instance of the program through DDE, starting the program
  // first when bStart and none answers; true once that instance took it.
  static bool PostAppEvent(const String& rProgram, const ApplicationAddress& rAddress,
                           const String& rEventName, const String& rData, bool bStart,
                           const String* pStartArgs);
  static bool StartProgram(const String& rProgram, const String& rArgs, const String& rUnused,
                           ApplicationAddress* pAddress);

  // Frees what must not outlive the program and ends the task with a fatal-exit message:
  // the text, or the program's file name when it is empty.
  static void Abort(const String& rMessage);

 private:
  // The system layer of Abort.
  static void EndProgram(const String& rMessage);
};
