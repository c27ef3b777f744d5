// USER's dialog manager and message boxes: dialog templates in memory and in resources, modal
// and modeless dialogs, the dialog keyboard interface, the dialog item functions, and the
// message box answered from the machine's scripted modal answers.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "win16/controls.h"
#include "win16/modal.h"
#include "win16/user.h"

namespace win16 {

// A dialog procedure answers TRUE when it handled the message (its result then sits in
// DWL_MSGRESULT), FALSE to leave the message to the dialog manager. For WM_INITDIALOG,
// WM_CTLCOLOR, WM_COMPAREITEM, WM_VKEYTOITEM, WM_CHARTOITEM and WM_QUERYDRAGICON its answer
// is the result itself.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x01;
constexpr DWORD DS_SYSMODAL = 0x02;
constexpr DWORD DS_LOCALEDIT = 0x20;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_NOIDLEMSG = 0x100;

// Dialog messages.
constexpr UINT DM_GETDEFID = WM_USER + 0;  // answers MAKELONG(id, DC_HASDEFID), or 0
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

// The dialog class's window longs; a private dialog class has DLGWINDOWEXTRA extra bytes.
constexpr INT DWL_MSGRESULT = 0;
constexpr INT DWL_DLGPROC = 4;
constexpr INT DWL_USER = 8;
constexpr INT DLGWINDOWEXTRA = 30;

// The commands of the standard buttons (IDOK and IDCANCEL come with the modal answers).
constexpr WORD IDABORT = 3;
constexpr WORD IDRETRY = 4;
constexpr WORD IDIGNORE = 5;
constexpr WORD IDYES = 6;
constexpr WORD IDNO = 7;

// The dialog resource type, for DialogBox and CreateDialog by name.
inline const LPCSTR RT_DIALOG = reinterpret_cast<LPCSTR>(uintptr_t{5});

// A dialog template in the Win16 layout, little-endian and packed:
//   DWORD style; BYTE item count; WORD x, y, cx, cy (dialog units);
//   menu (a zero-terminated name, or 0xFF and a WORD id); class name (zero-terminated, empty:
//   "#32770"); caption (zero-terminated);
//   with DS_SETFONT: WORD point size, face name (zero-terminated);
// then per item: WORD x, y, cx, cy; WORD id; DWORD style;
//   class: one byte 0x80 "BUTTON", 0x81 "EDIT", 0x82 "STATIC", 0x83 "LISTBOX",
//   0x84 "SCROLLBAR", 0x85 "COMBOBOX", or a zero-terminated name;
//   text: zero-terminated, or 0xFF and a WORD resource id;
//   BYTE count of creation data, then that many bytes (the control's lpCreateParams).
// A template is read only within the memory that holds it: its global block (the template
// handle, or the block that a template pointer lies in), its resource, or else the rest of a
// 64 KB segment. A template whose counts or strings run past that is refused and nothing is
// made.
HWND CreateDialog(HINSTANCE hInstance, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc);
HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc,
                       LPARAM lParamInit);
HWND CreateDialogIndirect(HINSTANCE hInstance, const void* lpvDlgTmp, HWND hwndOwner,
                          DLGPROC dlgprc);
HWND CreateDialogIndirectParam(HINSTANCE hInstance, const void* lpvDlgTmp, HWND hwndOwner,
                               DLGPROC dlgprc, LPARAM lParamInit);
// Modal dialogs: -1 when the dialog could not be made or its loop ran out of scripted input.
INT DialogBox(HINSTANCE hInstance, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc);
INT DialogBoxParam(HINSTANCE hInstance, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc,
                   LPARAM lParamInit);
INT DialogBoxIndirect(HINSTANCE hInstance, HGLOBAL hglbDlgTemplate, HWND hwndOwner, DLGPROC dlgprc);
INT DialogBoxIndirectParam(HINSTANCE hInstance, HGLOBAL hglbDlgTemplate, HWND hwndOwner,
                           DLGPROC dlgprc, LPARAM lParamInit);
void EndDialog(HWND hwndDlg, INT nResult);
LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND hwndDlg, MSG* lpmsg);

HWND GetDlgItem(HWND hwndDlg, INT idControl);
INT GetDlgCtrlID(HWND hwndControl);
void SetDlgItemText(HWND hwndDlg, INT idControl, LPCSTR lpsz);
INT GetDlgItemText(HWND hwndDlg, INT idControl, LPSTR lpsz, INT cbMax);
void SetDlgItemInt(HWND hwndDlg, INT idControl, UINT uValue, BOOL fSigned);
UINT GetDlgItemInt(HWND hwndDlg, INT idControl, BOOL* lpfTranslated, BOOL fSigned);
void CheckDlgButton(HWND hwndDlg, INT idButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hwndDlg, INT idButton);
void CheckRadioButton(HWND hwndDlg, INT idFirstButton, INT idLastButton, INT idCheckButton);
LRESULT SendDlgItemMessage(HWND hwndDlg, INT idControl, UINT uMsg, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndControl, BOOL fPrevious);
HWND GetNextDlgGroupItem(HWND hwndDlg, HWND hwndControl, BOOL fPrevious);
// Dialog units to pixels with the dialog's own base units (those of its font).
void MapDialogRect(HWND hwndDlg, RECT* lprc);

// ---- Message boxes ------------------------------------------------------------------------

// MB_OK and the icons are with MessageBeep in user.h.
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_MODEMASK = 0x3000;
constexpr UINT MB_NOFOCUS = 0x8000;

// Shows a box with the text, the icon and the buttons of the flags (a null title is "Error")
// and answers the id of the button chosen. The answer is the next of the machine's scripted
// modal answers (below): the box is shown and runs its modal loop until the scripted button
// is pressed, or until scripted keys and clicks press one. Without an answer, or with one
// that is not a button of the box, the run fails with a message saying what the box asked,
// and the box answers 0.
INT MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle);


}  // namespace win16
