// USER: window classes, windows, messages, hooks, focus, painting, timers, carets, the pointer,
// input, system colours and metrics, icons and cursors.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "win16/types.h"

namespace win16 {

// ---- Windows, messages and input --------------------------------------------------------

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);
using HOOKPROC = LRESULT (*)(INT, WPARAM, LPARAM);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

struct MSG {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  INT cbClsExtra = 0;
  INT cbWndExtra = 0;
  HINSTANCE hInstance = 0;
  HICON hIcon = 0;
  HCURSOR hCursor = 0;
  HBRUSH hbrBackground = 0;
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
};

struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = 0;
  HMENU hMenu = 0;
  HWND hwndParent = 0;
  INT cy = 0;
  INT cx = 0;
  INT y = 0;
  INT x = 0;
  LONG style = 0;
  LPCSTR lpszName = nullptr;
  LPCSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct WINDOWPOS {
  HWND hwnd = 0;
  HWND hwndInsertAfter = 0;
  INT x = 0;
  INT y = 0;
  INT cx = 0;
  INT cy = 0;
  UINT flags = 0;
};

struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos = nullptr;
};

struct CBT_CREATEWND {
  CREATESTRUCT* lpcs = nullptr;
  HWND hwndInsertAfter = 0;
};

struct MOUSEHOOKSTRUCT {
  POINT pt;
  HWND hwnd = 0;
  UINT wHitTestCode = 0;
  DWORD dwExtraInfo = 0;
};

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_QUERYOPEN = 0x0013;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_WININICHANGE = 0x001A;
constexpr UINT WM_DEVMODECHANGE = 0x001B;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_FONTCHANGE = 0x001D;
constexpr UINT WM_TIMECHANGE = 0x001E;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_CHILDACTIVATE = 0x0022;
constexpr UINT WM_QUEUESYNC = 0x0023;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_PAINTICON = 0x0026;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DELETEITEM = 0x002D;
constexpr UINT WM_VKEYTOITEM = 0x002E;
constexpr UINT WM_CHARTOITEM = 0x002F;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_COMPAREITEM = 0x0039;
constexpr UINT WM_COMPACTING = 0x0041;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_NCMBUTTONUP = 0x00A8;
constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_DEADCHAR = 0x0103;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_SYSDEADCHAR = 0x0107;
constexpr UINT WM_KEYLAST = 0x0108;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_SYSTIMER = 0x0118;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_MENUCHAR = 0x0120;
constexpr UINT WM_ENTERIDLE = 0x0121;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSELAST = 0x0209;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_MDICREATE = 0x0220;
constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_MDIRESTORE = 0x0223;
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDIMAXIMIZE = 0x0225;
constexpr UINT WM_MDITILE = 0x0226;
constexpr UINT WM_MDICASCADE = 0x0227;
constexpr UINT WM_MDIICONARRANGE = 0x0228;
constexpr UINT WM_MDIGETACTIVE = 0x0229;
constexpr UINT WM_MDISETMENU = 0x0230;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
constexpr UINT WM_RENDERFORMAT = 0x0305;
constexpr UINT WM_RENDERALLFORMATS = 0x0306;
constexpr UINT WM_DESTROYCLIPBOARD = 0x0307;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTEISCHANGING = 0x0310;
constexpr UINT WM_PALETTECHANGED = 0x0311;
constexpr UINT WM_DDE_FIRST = 0x03E0;
constexpr UINT WM_DDE_INITIATE = 0x03E0;
constexpr UINT WM_DDE_TERMINATE = 0x03E1;
constexpr UINT WM_DDE_ADVISE = 0x03E2;
constexpr UINT WM_DDE_UNADVISE = 0x03E3;
constexpr UINT WM_DDE_ACK = 0x03E4;
constexpr UINT WM_DDE_DATA = 0x03E5;
constexpr UINT WM_DDE_REQUEST = 0x03E6;
constexpr UINT WM_DDE_POKE = 0x03E7;
constexpr UINT WM_DDE_EXECUTE = 0x03E8;
constexpr UINT WM_DDE_LAST = 0x03E8;
constexpr UINT WM_USER = 0x0400;

// Item heights of list and combo boxes (wParam -1: a combo box's selection field).
constexpr UINT CB_SETITEMHEIGHT = WM_USER + 19;
constexpr UINT CB_GETITEMHEIGHT = WM_USER + 20;
constexpr UINT LB_SETITEMHEIGHT = WM_USER + 33;
constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_ICONIC = WS_MINIMIZE;
constexpr DWORD WS_SIZEBOX = WS_THICKFRAME;
constexpr DWORD WS_CHILDWINDOW = WS_CHILD;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_KEYCVTWINDOW = 0x0004;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOKEYCVT = 0x0100;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_BYTEALIGNCLIENT = 0x1000;
constexpr UINT CS_BYTEALIGNWINDOW = 0x2000;
constexpr UINT CS_GLOBALCLASS = 0x4000;

// Class and window words and longs.
constexpr INT GCL_MENUNAME = -8;
constexpr INT GCW_HBRBACKGROUND = -10;
constexpr INT GCW_HCURSOR = -12;
constexpr INT GCW_HICON = -14;
constexpr INT GCW_HMODULE = -16;
constexpr INT GCW_CBWNDEXTRA = -18;
constexpr INT GCW_CBCLSEXTRA = -20;
constexpr INT GCL_WNDPROC = -24;
constexpr INT GCW_STYLE = -26;
constexpr INT GCW_ATOM = -32;
constexpr INT GWL_WNDPROC = -4;
constexpr INT GWW_HINSTANCE = -6;
constexpr INT GWW_HWNDPARENT = -8;
constexpr INT GWW_ID = -12;
constexpr INT GWL_STYLE = -16;
constexpr INT GWL_EXSTYLE = -20;

constexpr INT CW_USEDEFAULT = static_cast<INT>(0x8000);
constexpr HWND HWND_DESKTOP = 0;
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
constexpr HWND HWND_TOPMOST = 0xFFFF;
constexpr HWND HWND_NOTOPMOST = 0xFFFE;
constexpr HWND HWND_BROADCAST = 0xFFFF;

// GetWindow.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// SetWindowPos.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_DRAWFRAME = SWP_FRAMECHANGED;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
constexpr UINT SWP_NOREPOSITION = SWP_NOOWNERZORDER;

// ShowWindow.
constexpr INT SW_HIDE = 0;
constexpr INT SW_SHOWNORMAL = 1;
constexpr INT SW_NORMAL = 1;
constexpr INT SW_SHOWMINIMIZED = 2;
constexpr INT SW_SHOWMAXIMIZED = 3;
constexpr INT SW_MAXIMIZE = 3;
constexpr INT SW_SHOWNOACTIVATE = 4;
constexpr INT SW_SHOW = 5;
constexpr INT SW_MINIMIZE = 6;
constexpr INT SW_SHOWMINNOACTIVE = 7;
constexpr INT SW_SHOWNA = 8;
constexpr INT SW_RESTORE = 9;
constexpr WPARAM SW_PARENTCLOSING = 1;
constexpr WPARAM SW_PARENTOPENING = 3;

// WM_SIZE.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_ACTIVATE and WM_MOUSEACTIVATE.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;
constexpr LRESULT MA_ACTIVATE = 1;
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

// WM_NCHITTEST.
constexpr LRESULT HTERROR = -2;
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTSYSMENU = 3;
constexpr LRESULT HTSIZE = 4;
constexpr LRESULT HTGROWBOX = 4;
constexpr LRESULT HTMENU = 5;
constexpr LRESULT HTHSCROLL = 6;
constexpr LRESULT HTVSCROLL = 7;
constexpr LRESULT HTMINBUTTON = 8;
constexpr LRESULT HTREDUCE = 8;
constexpr LRESULT HTMAXBUTTON = 9;
constexpr LRESULT HTZOOM = 9;
constexpr LRESULT HTLEFT = 10;
constexpr LRESULT HTRIGHT = 11;
constexpr LRESULT HTTOP = 12;
constexpr LRESULT HTTOPLEFT = 13;
constexpr LRESULT HTTOPRIGHT = 14;
constexpr LRESULT HTBOTTOM = 15;
constexpr LRESULT HTBOTTOMLEFT = 16;
constexpr LRESULT HTBOTTOMRIGHT = 17;
constexpr LRESULT HTBORDER = 18;

// WM_SYSCOMMAND.
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_PREVWINDOW = 0xF050;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_VSCROLL = 0xF070;
constexpr WPARAM SC_HSCROLL = 0xF080;
constexpr WPARAM SC_MOUSEMENU = 0xF090;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;
constexpr WPARAM SC_TASKLIST = 0xF130;

// Mouse key flags.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// PeekMessage and GetQueueStatus.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;
constexpr UINT QS_KEY = 0x0001;
constexpr UINT QS_MOUSEMOVE = 0x0002;
constexpr UINT QS_MOUSEBUTTON = 0x0004;
constexpr UINT QS_MOUSE = QS_MOUSEMOVE | QS_MOUSEBUTTON;
constexpr UINT QS_POSTMESSAGE = 0x0008;
constexpr UINT QS_TIMER = 0x0010;
constexpr UINT QS_PAINT = 0x0020;
constexpr UINT QS_SENDMESSAGE = 0x0040;
constexpr UINT QS_INPUT = QS_MOUSE | QS_KEY;
constexpr UINT QS_ALLINPUT = 0x007F;

// Hooks.
constexpr INT WH_MSGFILTER = -1;
constexpr INT WH_JOURNALRECORD = 0;
constexpr INT WH_JOURNALPLAYBACK = 1;
constexpr INT WH_KEYBOARD = 2;
constexpr INT WH_GETMESSAGE = 3;
constexpr INT WH_CALLWNDPROC = 4;
constexpr INT WH_CBT = 5;
constexpr INT WH_SYSMSGFILTER = 6;
constexpr INT WH_MOUSE = 7;
constexpr INT HC_ACTION = 0;
constexpr INT HC_NOREMOVE = 3;
constexpr INT HCBT_MOVESIZE = 0;
constexpr INT HCBT_MINMAX = 1;
constexpr INT HCBT_QS = 2;
constexpr INT HCBT_CREATEWND = 3;
constexpr INT HCBT_DESTROYWND = 4;
constexpr INT HCBT_ACTIVATE = 5;
constexpr INT HCBT_CLICKSKIPPED = 6;
constexpr INT HCBT_KEYSKIPPED = 7;
constexpr INT HCBT_SYSCOMMAND = 8;
constexpr INT HCBT_SETFOCUS = 9;
constexpr INT MSGF_DIALOGBOX = 0;
constexpr INT MSGF_MESSAGEBOX = 1;
constexpr INT MSGF_MENU = 2;
constexpr INT MSGF_MOVE = 3;
constexpr INT MSGF_SIZE = 4;
constexpr INT MSGF_SCROLLBAR = 5;
constexpr INT MSGF_NEXTWINDOW = 6;
constexpr INT MSGF_MAINLOOP = 8;
constexpr INT MSGF_USER = 4096;

// MessageBeep.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;

// Classes.
ATOM RegisterClass(const WNDCLASS* lpWndClass);
BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hInstance);
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpszClassName, WNDCLASS* lpWndClass);
INT GetClassName(HWND hwnd, LPSTR lpszClassName, INT cchClassName);
WORD GetClassWord(HWND hwnd, INT nIndex);
WORD SetClassWord(HWND hwnd, INT nIndex, WORD wNewWord);
// Class and window longs are pointer-sized so that a procedure or object pointer survives.
intptr_t GetClassLong(HWND hwnd, INT nIndex);
intptr_t SetClassLong(HWND hwnd, INT nIndex, intptr_t lNewVal);

// Windows.
HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, INT x, INT y,
                  INT nWidth, INT nHeight, HWND hwndParent, HMENU hMenu, HINSTANCE hInstance,
                  void* lpvParam);
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    INT x, INT y, INT nWidth, INT nHeight, HWND hwndParent, HMENU hMenu,
                    HINSTANCE hInstance, void* lpvParam);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsChild(HWND hwndParent, HWND hwnd);
HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwndChild, HWND hwndNewParent);
HWND GetWindow(HWND hwnd, UINT fuRel);
HWND GetTopWindow(HWND hwnd);
HWND GetNextWindow(HWND hwnd, UINT uFlag);
HWND GetDesktopWindow();
HWND FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindow);
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumChildWindows(HWND hwndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumTaskWindows(HTASK hTask, WNDENUMPROC lpEnumFunc, LPARAM lParam);
HTASK GetWindowTask(HWND hwnd);
INT GetWindowText(HWND hwnd, LPSTR lpsz, INT cbMax);
void SetWindowText(HWND hwnd, LPCSTR lpsz);
INT GetWindowTextLength(HWND hwnd);
WORD GetWindowWord(HWND hwnd, INT nOffset);
WORD SetWindowWord(HWND hwnd, INT nOffset, WORD nVal);
intptr_t GetWindowLong(HWND hwnd, INT nOffset);
intptr_t SetWindowLong(HWND hwnd, INT nOffset, intptr_t nVal);
BOOL EnableWindow(HWND hwnd, BOOL fEnable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
HMENU GetMenu(HWND hwnd);
BOOL CloseWindow(HWND hwnd);
BOOL OpenIcon(HWND hwnd);

// Geometry.
BOOL ShowWindow(HWND hwnd, INT nCmdShow);
void MoveWindow(HWND hwnd, INT nLeft, INT nTop, INT nWidth, INT nHeight, BOOL fRepaint);
BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, INT x, INT y, INT cx, INT cy, UINT fuFlags);
HDWP BeginDeferWindowPos(INT cWindows);
HDWP DeferWindowPos(HDWP hdwp, HWND hwnd, HWND hwndInsertAfter, INT x, INT y, INT cx, INT cy,
                    UINT fuFlags);
BOOL EndDeferWindowPos(HDWP hdwp);
void BringWindowToTop(HWND hwnd);
void GetWindowRect(HWND hwnd, RECT* lprc);
void GetClientRect(HWND hwnd, RECT* lprc);
void ClientToScreen(HWND hwnd, POINT* lppt);
void ScreenToClient(HWND hwnd, POINT* lppt);
void MapWindowPoints(HWND hwndFrom, HWND hwndTo, POINT* lppt, UINT cPoints);
void AdjustWindowRect(RECT* lprc, DWORD dwStyle, BOOL fMenu);
void AdjustWindowRectEx(RECT* lprc, DWORD dwStyle, BOOL fMenu, DWORD dwExStyle);
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND hwndParent, POINT pt);

// Messages.
LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL PostAppMessage(HTASK hTask, UINT uMsg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(INT nExitCode);
BOOL GetMessage(MSG* lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax);
BOOL PeekMessage(MSG* lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove);
BOOL TranslateMessage(const MSG* lpmsg);
LRESULT DispatchMessage(const MSG* lpmsg);
DWORD GetMessagePos();
LONG GetMessageTime();
BOOL InSendMessage();
void ReplyMessage(LRESULT lResult);
void WaitMessage();
UINT RegisterWindowMessage(LPCSTR lpsz);
DWORD GetQueueStatus(UINT fuFlags);
BOOL GetInputState();
LRESULT CallWindowProc(WNDPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL CallMsgFilter(MSG* lpmsg, INT nCode);

// Hooks.
HHOOK SetWindowsHookEx(INT idHook, HOOKPROC hkprc, HINSTANCE hinst, HTASK htask);
BOOL UnhookWindowsHookEx(HHOOK hhook);
LRESULT CallNextHookEx(HHOOK hhook, INT nCode, WPARAM wParam, LPARAM lParam);
// The old forms: the previous hook is called through DefHookProc.
HOOKPROC SetWindowsHook(INT idHook, HOOKPROC hkprc);
BOOL UnhookWindowsHook(INT idHook, HOOKPROC hkprc);
LRESULT DefHookProc(INT nCode, WPARAM wParam, LPARAM lParam, HOOKPROC* lphhook);

// Focus, activation and capture.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();

// Painting.
struct PAINTSTRUCT {
  HDC hdc = 0;
  BOOL fErase = FALSE;
  RECT rcPaint;
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[16] = {};
};

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* lpps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* lpps);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
INT ReleaseDC(HWND hwnd, HDC hdc);
void ScrollWindow(HWND hwnd, INT dx, INT dy, const RECT* lprcScroll, const RECT* lprcClip);
void InvalidateRect(HWND hwnd, const RECT* lprc, BOOL fErase);
void ValidateRect(HWND hwnd, const RECT* lprc);
// Regions in client coordinates of the window.
void InvalidateRgn(HWND hwnd, HRGN hrgn, BOOL fErase);
void ValidateRgn(HWND hwnd, HRGN hrgn);
INT GetUpdateRgn(HWND hwnd, HRGN hrgn, BOOL fErase);
BOOL GetUpdateRect(HWND hwnd, RECT* lprc, BOOL fErase);
void UpdateWindow(HWND hwnd);

// Timers.
UINT SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc);
BOOL KillTimer(HWND hwnd, UINT idTimer);

// Carets.
void CreateCaret(HWND hwnd, HBITMAP hbmp, INT nWidth, INT nHeight);
void DestroyCaret();
void SetCaretPos(INT x, INT y);
void GetCaretPos(POINT* lppt);
void ShowCaret(HWND hwnd);
void HideCaret(HWND hwnd);
void SetCaretBlinkTime(UINT uMSeconds);
UINT GetCaretBlinkTime();
// Test view of the caret: its window (0: none), bitmap (0: solid), size, position and
// whether ShowCaret has made it visible.
struct CaretView {
  HWND hwnd = 0;
  HBITMAP bitmap = 0;
  INT width = 0;
  INT height = 0;
  POINT pos;
  bool shown = false;
};
CaretView GetCaretView();

// The pointer.
HCURSOR SetCursor(HCURSOR hcur);
HCURSOR GetCursor();  // the pointer shape set last
INT ShowCursor(BOOL fShow);
void GetCursorPos(POINT* lppt);
void SetCursorPos(INT x, INT y);
void ClipCursor(const RECT* lprc);
void GetClipCursor(RECT* lprc);
UINT GetDoubleClickTime();
void SetDoubleClickTime(UINT uInterval);
BOOL SwapMouseButton(BOOL fSwap);
void MessageBeep(UINT uAlert);

// ---- The simulated input (tests and host) -------------------------------------------------
// Input reaches the machine as a script of steps; the message functions take the next step
// when the queues run dry, and a wait moves the virtual clock.
namespace input {
enum class Kind { MouseMove, ButtonDown, ButtonUp, KeyDown, KeyUp, Char, Wait };
enum class Button { Left, Right, Middle };
struct Step {
  Kind kind = Kind::Wait;
  INT x = 0;  // screen position of mouse steps
  INT y = 0;
  Button button = Button::Left;
  BYTE vk = 0;   // key steps
  BYTE ch = 0;   // Char: an ANSI character typed with its key (and Shift when needed)
  DWORD ms = 0;  // Wait
};
Step MouseMove(INT x, INT y);
Step Down(INT x, INT y, Button b = Button::Left);
Step Up(INT x, INT y, Button b = Button::Left);
Step KeyDown(BYTE vk);
Step KeyUp(BYTE vk);
Step Char(BYTE ch);
Step Wait(DWORD ms);
// Appends steps to the current machine's script.
void Script(std::initializer_list<Step> steps);
size_t Pending();
// Feeds the next step into the system queue; false when the script is empty.
bool FeedNext();
// Called when a loop needs input and the script has run out (on the real clock: and no timer
// is pending); the default only counts. Steps the handler adds to the script are the input
// the loop goes on with; without them the loop ends.
void SetExhaustedHandler(void (*handler)(const char* where));
int ExhaustedCount();
// The MessageBeep calls made so far.
const std::vector<UINT>& Beeps();
}  // namespace input

// Key state, read as the messages are taken (GetKeyState) or as the input arrives (async).
INT GetKeyState(INT vkey);
INT GetAsyncKeyState(INT vkey);
void GetKeyboardState(BYTE* lpbKeyState);
void SetKeyboardState(BYTE* lpbKeyState);

// ---- The simulated tasks (tests and host) -------------------------------------------------
// A task that is not running stands in its message loop when this is on: while another task
// yields (Yield, or PeekMessage and GetMessage finding nothing for it), its queued messages
// are taken, translated and dispatched in it. Tasks start without it: a test runs their code
// itself. A WM_QUIT taken for the task ends its loop.
void SetTaskMessageLoop(HTASK hTask, BOOL bInLoop);

// ---- System colours and metrics, icons and cursors --------------------------------------

constexpr INT COLOR_SCROLLBAR = 0;
constexpr INT COLOR_BACKGROUND = 1;
constexpr INT COLOR_ACTIVECAPTION = 2;
constexpr INT COLOR_INACTIVECAPTION = 3;
constexpr INT COLOR_MENU = 4;
constexpr INT COLOR_WINDOW = 5;
constexpr INT COLOR_WINDOWFRAME = 6;
constexpr INT COLOR_MENUTEXT = 7;
constexpr INT COLOR_WINDOWTEXT = 8;
constexpr INT COLOR_CAPTIONTEXT = 9;
constexpr INT COLOR_ACTIVEBORDER = 10;
constexpr INT COLOR_INACTIVEBORDER = 11;
constexpr INT COLOR_APPWORKSPACE = 12;
constexpr INT COLOR_HIGHLIGHT = 13;
constexpr INT COLOR_HIGHLIGHTTEXT = 14;
constexpr INT COLOR_BTNFACE = 15;
constexpr INT COLOR_BTNSHADOW = 16;
constexpr INT COLOR_GRAYTEXT = 17;
constexpr INT COLOR_BTNTEXT = 18;
constexpr INT COLOR_INACTIVECAPTIONTEXT = 19;
constexpr INT COLOR_BTNHIGHLIGHT = 20;

COLORREF GetSysColor(INT nIndex);
// Sends no message yet; the window manager adds WM_SYSCOLORCHANGE.
void SetSysColors(INT cDspElements, const INT* lpnDspElements, const COLORREF* lpdwRgbValues);

constexpr INT SM_CXSCREEN = 0;
constexpr INT SM_CYSCREEN = 1;
constexpr INT SM_CXVSCROLL = 2;
constexpr INT SM_CYHSCROLL = 3;
constexpr INT SM_CYCAPTION = 4;
constexpr INT SM_CXBORDER = 5;
constexpr INT SM_CYBORDER = 6;
constexpr INT SM_CXDLGFRAME = 7;
constexpr INT SM_CYDLGFRAME = 8;
constexpr INT SM_CYVTHUMB = 9;
constexpr INT SM_CXHTHUMB = 10;
constexpr INT SM_CXICON = 11;
constexpr INT SM_CYICON = 12;
constexpr INT SM_CXCURSOR = 13;
constexpr INT SM_CYCURSOR = 14;
constexpr INT SM_CYMENU = 15;
constexpr INT SM_CXFULLSCREEN = 16;
constexpr INT SM_CYFULLSCREEN = 17;
constexpr INT SM_CYKANJIWINDOW = 18;
constexpr INT SM_MOUSEPRESENT = 19;
constexpr INT SM_CYVSCROLL = 20;
constexpr INT SM_CXHSCROLL = 21;
constexpr INT SM_DEBUG = 22;
constexpr INT SM_SWAPBUTTON = 23;
constexpr INT SM_RESERVED1 = 24;
constexpr INT SM_RESERVED2 = 25;
constexpr INT SM_RESERVED3 = 26;
constexpr INT SM_RESERVED4 = 27;
constexpr INT SM_CXMIN = 28;
constexpr INT SM_CYMIN = 29;
constexpr INT SM_CXSIZE = 30;
constexpr INT SM_CYSIZE = 31;
constexpr INT SM_CXFRAME = 32;
constexpr INT SM_CYFRAME = 33;
constexpr INT SM_CXMINTRACK = 34;
constexpr INT SM_CYMINTRACK = 35;
constexpr INT SM_CXDOUBLECLK = 36;
constexpr INT SM_CYDOUBLECLK = 37;
constexpr INT SM_CXICONSPACING = 38;
constexpr INT SM_CYICONSPACING = 39;
constexpr INT SM_MENUDROPALIGNMENT = 40;
constexpr INT SM_PENWINDOWS = 41;
constexpr INT SM_DBCSENABLED = 42;
constexpr INT SM_CMETRICS = 43;

INT GetSystemMetrics(INT nIndex);
// Low word the average width, high word the height of the system font.
DWORD GetDialogBaseUnits();
// Test and host settings of the profile behind the metrics.
void SetSystemMetric(INT nIndex, INT nValue);
void SetDialogBaseUnits(DWORD dwUnits);

// System icons and cursors by number (what MAKEINTRESOURCE of these ids gives).
inline const LPCSTR IDI_APPLICATION = reinterpret_cast<LPCSTR>(uintptr_t{32512});
inline const LPCSTR IDI_HAND = reinterpret_cast<LPCSTR>(uintptr_t{32513});
inline const LPCSTR IDI_QUESTION = reinterpret_cast<LPCSTR>(uintptr_t{32514});
inline const LPCSTR IDI_EXCLAMATION = reinterpret_cast<LPCSTR>(uintptr_t{32515});
inline const LPCSTR IDI_ASTERISK = reinterpret_cast<LPCSTR>(uintptr_t{32516});
inline const LPCSTR IDC_ARROW = reinterpret_cast<LPCSTR>(uintptr_t{32512});
inline const LPCSTR IDC_IBEAM = reinterpret_cast<LPCSTR>(uintptr_t{32513});
inline const LPCSTR IDC_WAIT = reinterpret_cast<LPCSTR>(uintptr_t{32514});
inline const LPCSTR IDC_CROSS = reinterpret_cast<LPCSTR>(uintptr_t{32515});
inline const LPCSTR IDC_UPARROW = reinterpret_cast<LPCSTR>(uintptr_t{32516});
inline const LPCSTR IDC_SIZE = reinterpret_cast<LPCSTR>(uintptr_t{32640});
inline const LPCSTR IDC_ICON = reinterpret_cast<LPCSTR>(uintptr_t{32641});
inline const LPCSTR IDC_SIZENWSE = reinterpret_cast<LPCSTR>(uintptr_t{32642});
inline const LPCSTR IDC_SIZENESW = reinterpret_cast<LPCSTR>(uintptr_t{32643});
inline const LPCSTR IDC_SIZEWE = reinterpret_cast<LPCSTR>(uintptr_t{32644});
inline const LPCSTR IDC_SIZENS = reinterpret_cast<LPCSTR>(uintptr_t{32645});

// A module's icon or cursor is the image of its group resource (RT_GROUP_ICON,
// RT_GROUP_CURSOR) that suits the display best; it is loaded once, shared by later loads, not
// destroyed by DestroyIcon, and freed with the module.
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpszIcon);
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpszCursor);
// A new device bitmap of the screen's format from a module's RT_BITMAP resource (a packed
// DIB); the caller deletes it. The system's bitmaps (instance 0) are not there.
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpszBitmap);
// The image bits: an AND mask of one bit (WORD-aligned rows), then the XOR image in the given
// device format.
HICON CreateIcon(HINSTANCE hInstance, INT nWidth, INT nHeight, BYTE cPlanes, BYTE cBitsPixel,
                 const void* lpvANDbits, const void* lpvXORbits);
HICON CopyIcon(HINSTANCE hInstance, HICON hIcon);
BOOL DestroyIcon(HICON hIcon);
// Clears with the AND mask, then inverts with the XOR image.
BOOL DrawIcon(HDC hdc, INT x, INT y, HICON hIcon);
// Cursors are icons with a hot spot: the same table, copied and destroyed alike.
HCURSOR CopyCursor(HINSTANCE hInstance, HCURSOR hCursor);
BOOL DestroyCursor(HCURSOR hCursor);

// ---- System commands, icons and flashing ----------------------------------------------------
// DefWindowProc carries out the system commands: moving and sizing by the mouse or the keys
// (arrows move 8 pixels, Enter keeps, Escape goes back), the menus by click, Alt, F10 and
// Alt+key, the scroll bars, the next window, the task list and the screen saver.

constexpr WPARAM SC_SCREENSAVE = 0xF140;
// WM_SIZE to the popups of the screen when another window is maximized, and restored again.
constexpr WPARAM SIZE_MAXSHOW = 3;
constexpr WPARAM SIZE_MAXHIDE = 4;

// Shows the caption the other way (bInvert) or as the window's state is; TRUE when it showed
// active before.
BOOL FlashWindow(HWND hwnd, BOOL bInvert);
// Lines up the minimized children (top-level windows for 0) along the bottom; the height of one
// row of icons, 0 when there are none.
UINT ArrangeIconicWindows(HWND hwnd);

}  // namespace win16

// The native controls, the dialog manager and message boxes.
#include "win16/controls.h"
#include "win16/dialog.h"
