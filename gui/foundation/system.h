// Static operations through which applications reach what the portable classes hide: the
// native handles behind bitmaps and icons (here), and, defined in the layers of their types,
// the machine's facts, the printer queues, the standard fonts, the native handles of devices,
// pointers, metafiles, windows and menus (and adopting native windows), the clipboard's
// formats, the library's settings and hooks, the task value and the previous instance
// (app/system.cpp, app/system_sys.cpp).
#pragma once

#include <cstdint>

class Bitmap;
class Font;
class GDIMetaFile;
class Icon;
class KeyEvent;
class Menu;
class MenuBar;
class OutputDevice;
class Palette;
class Pointer;
class Rectangle;
class Size;
class String;
class VirtualDevice;
class Window;
class WorkWindow;

class System {
 public:
  // The handle of the bitmap's record (0 when empty) and its DIB flag.
  static uint16_t GetBitmapHandle(const Bitmap& rBitmap);
  static bool IsBitmapHandleDIB(const Bitmap& rBitmap);
  // A new handle of the wanted kind with the bitmap's picture; 0 for an empty bitmap.
  [[nodiscard]] static uint16_t GetBitmapHandleCopy(const Bitmap& rBitmap, bool bAsDIB);
  // The bitmap lets its record go and takes the handle (a copy of it with bCopy) in a record
  // of its own; a 16- or 32-bit DIB is widened to 24 bits. Answers the DIB flag.
  static bool SetBitmapHandle(Bitmap& rBitmap, uint16_t hHandle, bool bIsDIB, bool bCopy);

  // The icon of the icon's record, 0 when there is none.
  static uint16_t GetIconHandle(const Icon& rIcon);
  // The icon lets its record go and takes the handle, destroyed with it when bOwned.
  static void SetIconHandle(Icon& rIcon, uint16_t hIcon, bool bOwned);

  // A new native palette of the palette's entries (their high bytes, no flags), or 0.
  [[nodiscard]] static uint16_t CreateNativePalette(const Palette& rPalette);
  // Makes the library's system palette on a screen of 256 palette colours, once.
  static void InitSystemPalette();

  // The machine. The Windows version as major x 100 + minor (kept by the library start); the
  // processor by GetWinFlags: 1 a 286, 2 a 386, 3 a 486, 0 anything else.
  static uint16_t GetWindowsVersion();
  static uint16_t GetCPUType();
  static Size GetScreenSize();
  // The work area; on this platform the whole screen (inclusive edges).
  static Rectangle GetDesktopArea();
  static int32_t GetMenuBarHeight();
  static uint16_t GetMouseButtonCount();
  static bool HasMouse();
  // The user logged on to the network; "" without a network or a user.
  static String GetUserName();
  // The largest free block of global memory (GlobalCompact(0)).
  static uint32_t CompactMemory();

  // 0 the application's system font, 1 its dialog font, 2 Arial, 3 Times New Roman, 4 Courier
  // New, 5 Symbol, anything else the default font.
  static Font GetStandardFont(uint16_t nKind);

  // The device's DC, acquired first when it has none (0 when it cannot be had).
  static uint16_t GetDeviceHandle(OutputDevice& rDevice);
  static void SetDeviceStretchMode(OutputDevice& rDevice, uint16_t nMode);
  static uint16_t GetDeviceStretchMode(const OutputDevice& rDevice);
  // A virtual device that adopts the DC; null without memory.
  static VirtualDevice* CreateVirtualDeviceOnHandle(uint16_t hDC);
  static uint16_t GetPointerHandle(const Pointer& rPointer);
  // The pointer lets its record go and takes the cursor, destroyed with it when bOwned.
  static void SetPointerHandle(Pointer& rPointer, uint16_t hCursor, bool bOwned);
  static bool HasMetaFileHandle(const GDIMetaFile& rMtf);
  [[nodiscard]] static uint16_t MetaFileToPicture(const GDIMetaFile& rMtf);
  static GDIMetaFile PictureToMetaFile(uint16_t hPicture, bool bCopy);
  static uint16_t ToSystemClipboardFormat(uint32_t nId);
  static uint32_t FromSystemClipboardFormat(uint16_t nSysFormat);

  // The library's settings.
  static uint16_t GetInstance();
  static uint16_t GetPrevInstance();
  static void SetOptions(uint16_t nOptions);
  static uint16_t GetOptions();
  // A 16-bit value for the program kept with its task, read back as 32 bits.
  static void SetTaskValue(uint16_t nValue);
  static uint32_t GetTaskValue();

  // The key messages (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP) of any key but Shift,
  // Ctrl and Alt translated into the event; false for every other message.
  static bool TranslateKeyMessage(uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                                  KeyEvent& rEvent);
  // Mnemonic marks between the library's tilde and the native ampersand, in place.
  static void ConvertMnemonicText(String& rText, bool bToNative);
  // A menu bar around a native menu the program made: its popups become the bar's items and
  // sub-menus, each native menu stays the program's. Null when memory is short.
  static MenuBar* CreateMenuOnHandle(uint16_t hMenu);

  // The printer queues of WIN.INI's [devices] (read on first use): their count, the name of
  // queue n ("" when n is not below the count) and the default printer's queue name.
  static uint16_t GetPrinterQueueCount();
  static String GetPrinterQueueName(uint16_t n);
  static String GetDefaultPrinter();

  // The native handles of windows and menus, and the flag of an adopted menu, which keeps
  // its native menu and sub-menus at its end.
  static uint16_t GetWindowHandle(const Window& rWindow);
  static uint16_t GetMenuHandle(const Menu& rMenu);
  static void ClearMenuFlag(Menu& rMenu);
  static bool GetMenuFlag(const Menu& rMenu);
  // The window takes over a native window made elsewhere: a control id of the library's,
  // the library's control procedure in front of the window's own, the handle, size and
  // position; its own native window goes unless it was only attached.
  static void AttachWindowHandle(Window& rWindow, uint16_t hWnd);
  // A window (style 0) or a work window (no parent, style 0x01F0) made around a native
  // window; null without memory.
  static Window* CreateWindowOnHandle(Window* pParent, uint16_t hWnd);
  static WorkWindow* CreateWorkWindowOnHandle(uint16_t hWnd);
  static uint16_t GetMDIClientHandle();

  // A function that sees every message of the library's windows first (true: handled, its
  // answer in rResult), and one that dispatches every message of the loop in place of
  // TranslateMessage and DispatchMessage (pMsg a native MSG).
  using WndProcHook = bool (*)(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                               intptr_t& rResult);
  using DispatchHook = void (*)(void* pMsg);
  static void SetWndProcHook(WndProcHook pHook);
  static WndProcHook GetWndProcHook();
  static void SetDispatchHook(DispatchHook pHook);
  static DispatchHook GetDispatchHook();

  // Activates (and restores when iconic) the first visible top-level window of the previous
  // instance (of this one when none ran before) that carries this program's tag.
  static bool ActivatePreviousInstance();
};
