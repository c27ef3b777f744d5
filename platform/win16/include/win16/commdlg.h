// COMMDLG: the common dialog library. The file, print, colour and font dialogs are dialogs of
// USER's dialog manager, shown on the screen and driven by the input script's keys and clicks,
// or answered from the machine's scripted modal answers (modal.h): an IDOK answer's text says
// what is chosen, in the form each dialog's comment gives, and goes through the same checks as
// a choice made by hand; IDCANCEL cancels. A dialog whose choice is refused (by a check or by
// the hook) stays open and takes the next answer of its kind.
#pragma once

#include "win16/gdi.h"
#include "win16/types.h"

namespace win16 {

class Machine;

// A hook procedure sees the dialog's messages before the dialog does; non-zero means that it
// handled one (for WM_INITDIALOG: that the dialog sets the focus). The registered messages
// below go to the hook alone.
using COMMDLGHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

// The registered messages (RegisterWindowMessage) of the hooks.
constexpr const char* FILEOKSTRING = "commdlg_FileNameOK";  // lParam: the OPENFILENAME
constexpr const char* LBSELCHSTRING = "commdlg_LBSelChangedNotify";
constexpr const char* SHAREVISTRING = "commdlg_ShareViolation";
constexpr const char* HELPMSGSTRING = "commdlg_help";
constexpr const char* COLOROKSTRING = "commdlg_ColorOK";     // lParam: the CHOOSECOLOR
constexpr const char* SETRGBSTRING = "commdlg_SetRGBColor";  // sent by the hook, lParam: RGB
// LBSELCHSTRING: wParam is the list's id, lParam MAKELPARAM(index, code).
constexpr WORD CD_LBSELCHANGE = 0;
constexpr WORD CD_LBSELSUB = 1;
constexpr WORD CD_LBSELADD = 2;
constexpr WORD CD_LBSELNOUSER = 3;

// The ids of the dialogs' controls.
constexpr WORD chx1 = 0x0410;
constexpr WORD chx2 = 0x0411;
constexpr WORD psh1 = 0x0400;
constexpr WORD psh14 = 0x040D;
constexpr WORD psh15 = 0x040E;
constexpr WORD pshHelp = psh15;
constexpr WORD rad1 = 0x0420;
constexpr WORD rad2 = 0x0421;
constexpr WORD rad3 = 0x0422;
constexpr WORD rad4 = 0x0423;
constexpr WORD grp1 = 0x0430;
constexpr WORD grp2 = 0x0431;
constexpr WORD grp3 = 0x0432;
constexpr WORD stc1 = 0x0440;
constexpr WORD stc2 = 0x0441;
constexpr WORD stc3 = 0x0442;
constexpr WORD stc4 = 0x0443;
constexpr WORD stc5 = 0x0444;
constexpr WORD lst1 = 0x0460;
constexpr WORD lst2 = 0x0461;
constexpr WORD cmb1 = 0x0470;
constexpr WORD cmb2 = 0x0471;
constexpr WORD cmb3 = 0x0472;
constexpr WORD cmb4 = 0x0473;
constexpr WORD edt1 = 0x0480;
constexpr WORD edt2 = 0x0481;
constexpr WORD edt3 = 0x0482;

// ---- Errors -------------------------------------------------------------------------------

// The error of the last common dialog that failed or was cancelled (0: cancelled, no error).
DWORD CommDlgExtendedError();
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
constexpr DWORD CDERR_NOHINSTANCE = 0x0004;
constexpr DWORD CDERR_LOADSTRFAILURE = 0x0005;
constexpr DWORD CDERR_FINDRESFAILURE = 0x0006;
constexpr DWORD CDERR_LOADRESFAILURE = 0x0007;
constexpr DWORD CDERR_LOCKRESFAILURE = 0x0008;
constexpr DWORD CDERR_MEMALLOCFAILURE = 0x0009;
constexpr DWORD CDERR_MEMLOCKFAILURE = 0x000A;
constexpr DWORD CDERR_NOHOOK = 0x000B;
constexpr DWORD CDERR_REGISTERMSGFAIL = 0x000C;
constexpr DWORD PDERR_SETUPFAILURE = 0x1001;
constexpr DWORD PDERR_PARSEFAILURE = 0x1002;
constexpr DWORD PDERR_RETDEFFAILURE = 0x1003;
constexpr DWORD PDERR_LOADDRVFAILURE = 0x1004;
constexpr DWORD PDERR_GETDEVMODEFAIL = 0x1005;
constexpr DWORD PDERR_INITFAILURE = 0x1006;
constexpr DWORD PDERR_NODEVICES = 0x1007;
constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
constexpr DWORD PDERR_DNDMMISMATCH = 0x1009;
constexpr DWORD PDERR_CREATEICFAILURE = 0x100A;
constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;
constexpr DWORD CFERR_NOFONTS = 0x2001;
constexpr DWORD CFERR_MAXLESSTHANMIN = 0x2002;
constexpr DWORD FNERR_SUBCLASSFAILURE = 0x3001;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// ---- File names ---------------------------------------------------------------------------

// The title of a file: its name without drive and folders ("C:\DOCS\REPORT.TXT" gives
// "REPORT.TXT"). 0 when the title was copied; a negative value for a name that is empty, has
// wildcards or brackets, or ends with a colon, slash or backslash; the size the buffer needs
// (the title and its 0) when it is too small.
INT GetFileTitle(LPCSTR lpszFile, LPSTR lpszTitle, UINT cbBuf);

// lStructSize is sizeof(OPENFILENAME). lpstrFilter: pairs of zero-ended name and pattern
// ("Text\0*.TXT\0"), ended by an empty name; nFilterIndex counts them from 1 (0: the custom
// filter, or the first). The chosen file comes back in lpstrFile as a full DOS path in upper
// case, with nFileOffset and nFileExtension (the extension's offset, or the offset of the 0
// when there is none); when lpstrFile is too small, FNERR_BUFFERTOOSMALL and its first two
// bytes hold the size it needs.
struct OPENFILENAME {
  DWORD lStructSize = 0;
  HWND hwndOwner = 0;
  HINSTANCE hInstance = 0;
  LPCSTR lpstrFilter = nullptr;
  LPSTR lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;
  LPSTR lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  LPSTR lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  LPCSTR lpstrInitialDir = nullptr;
  LPCSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  UINT nFileOffset = 0;
  UINT nFileExtension = 0;
  LPCSTR lpstrDefExt = nullptr;
  LPARAM lCustData = 0;
  COMMDLGHOOKPROC lpfnHook = nullptr;
  LPCSTR lpTemplateName = nullptr;
};

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_SHAREAWARE = 0x00004000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;

// The dialogs "Open" and "Save As": the name edit (edt1), the files of the current folder that
// match the filter (lst1), the folder and its subfolders (lst2), the filters (cmb1), the drives
// (cmb2), the folder shown in stc1, read only (chx1, hidden by OFN_HIDEREADONLY), Help (psh15,
// with OFN_SHOWHELP). A name with wildcards becomes the filter; a folder's name goes there. The
// current DOS folder follows the dialog unless OFN_NOCHANGEDIR. A scripted IDOK answer's text is
// typed into edt1 and OK pressed. Templates of the caller's own are not taken
// (OFN_ENABLETEMPLATE and OFN_ENABLETEMPLATEHANDLE: CDERR_NOTEMPLATE); multiple selection is not
// offered.
BOOL GetOpenFileName(OPENFILENAME* lpofn);
BOOL GetSaveFileName(OPENFILENAME* lpofn);
constexpr const char* kOpenFileDialog = "GetOpenFileName";
constexpr const char* kSaveFileDialog = "GetSaveFileName";

// ---- Printing -----------------------------------------------------------------------------

struct PRINTDLG {
  DWORD lStructSize = 0;
  HWND hwndOwner = 0;
  HGLOBAL hDevMode = 0;   // a DEVMODE block of the printer (print.h), in and out
  HGLOBAL hDevNames = 0;  // a DEVNAMES block, in and out
  HDC hDC = 0;            // out, with PD_RETURNDC or PD_RETURNIC
  DWORD Flags = 0;
  UINT nFromPage = 0;
  UINT nToPage = 0;
  UINT nMinPage = 0;
  UINT nMaxPage = 0;
  UINT nCopies = 0;
  HINSTANCE hInstance = 0;
  LPARAM lCustData = 0;
  COMMDLGHOOKPROC lpfnPrintHook = nullptr;
  COMMDLGHOOKPROC lpfnSetupHook = nullptr;
  LPCSTR lpPrintTemplateName = nullptr;
  LPCSTR lpSetupTemplateName = nullptr;
  HGLOBAL hPrintTemplate = 0;
  HGLOBAL hSetupTemplate = 0;
};

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNIC = 0x00000200;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_SHOWHELP = 0x00000800;
constexpr DWORD PD_ENABLEPRINTHOOK = 0x00001000;
constexpr DWORD PD_ENABLESETUPHOOK = 0x00002000;
constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x00004000;
constexpr DWORD PD_ENABLESETUPTEMPLATE = 0x00008000;
constexpr DWORD PD_ENABLEPRINTTEMPLATEHANDLE = 0x00010000;
constexpr DWORD PD_ENABLESETUPTEMPLATEHANDLE = 0x00020000;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

// "Print": the printer (stc1), the range (rad1 all, rad2 selection, rad3 pages with edt1 from
// and edt2 to), copies (edt3), collate (chx2), print to file (chx1), Setup... (psh1), which
// opens "Print Setup" on top. "Print Setup" (PD_PRINTSETUP, or from Setup...): the default
// printer (rad1) or a specific one (rad2, with the installed printers in cmb1), orientation
// (rad3 portrait, rad4 landscape), paper (cmb2), Options... (psh1: the driver's own setup
// dialog, ExtDeviceMode with DM_IN_PROMPT). The printers are those of WIN.INI [devices]; the
// blocks given are taken when their device is installed (PDERR_PRINTERNOTFOUND otherwise), and
// new DEVMODE and DEVNAMES blocks come back. PD_RETURNDEFAULT answers the default printer's
// blocks without a dialog (the blocks given must be 0). A scripted IDOK answer's text names
// what is chosen as "Key=value" items separated by ';': for "Print" Range (All, Selection,
// Pages), From, To, Copies, Collate and ToFile (0 or 1); for "Print Setup" Printer (a device
// name of [devices]), Orientation (Portrait, Landscape) and Paper (a paper name of the driver).
BOOL PrintDlg(PRINTDLG* lppd);
constexpr const char* kPrintDialog = "PrintDlg";
constexpr const char* kPrintSetupDialog = "PrintDlgSetup";

// ---- Colours ------------------------------------------------------------------------------

struct CHOOSECOLOR {
  DWORD lStructSize = 0;
  HWND hwndOwner = 0;
  HWND hInstance = 0;
  COLORREF rgbResult = 0;
  COLORREF* lpCustColors = nullptr;  // sixteen, in and out
  DWORD Flags = 0;
  LPARAM lCustData = 0;
  COMMDLGHOOKPROC lpfnHook = nullptr;
  LPCSTR lpTemplateName = nullptr;
};

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SHOWHELP = 0x00000008;
constexpr DWORD CC_ENABLEHOOK = 0x00000010;
constexpr DWORD CC_ENABLETEMPLATE = 0x00000020;
constexpr DWORD CC_ENABLETEMPLATEHANDLE = 0x00000040;

// "Color": the 48 basic colours and the 16 custom ones as cells to click, the chosen colour's
// red, green and blue (edt1..edt3, 0..255) and "Add to Custom Colors" (psh1), always shown
// together (there is no hue and luminosity panel). A scripted IDOK answer's text is the colour
// as "R,G,B" in decimal.
BOOL ChooseColor(CHOOSECOLOR* lpcc);
constexpr const char* kColorDialog = "ChooseColor";

// ---- Fonts --------------------------------------------------------------------------------

struct CHOOSEFONT {
  DWORD lStructSize = 0;
  HWND hwndOwner = 0;
  HDC hDC = 0;  // the printer's, for CF_PRINTERFONTS
  LOGFONT* lpLogFont = nullptr;
  INT iPointSize = 0;  // tenths of a point, out
  DWORD Flags = 0;
  COLORREF rgbColors = 0;  // with CF_EFFECTS, in and out
  LPARAM lCustData = 0;
  COMMDLGHOOKPROC lpfnHook = nullptr;
  LPCSTR lpTemplateName = nullptr;
  HINSTANCE hInstance = 0;
  LPSTR lpszStyle = nullptr;  // with CF_USESTYLE, LF_FACESIZE bytes
  UINT nFontType = 0;
  INT nSizeMin = 0;  // with CF_LIMITSIZE
  INT nSizeMax = 0;
};

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_SHOWHELP = 0x00000004;
constexpr DWORD CF_ENABLEHOOK = 0x00000008;
constexpr DWORD CF_ENABLETEMPLATE = 0x00000010;
constexpr DWORD CF_ENABLETEMPLATEHANDLE = 0x00000020;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_USESTYLE = 0x00000080;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_APPLY = 0x00000200;
constexpr DWORD CF_ANSIONLY = 0x00000400;
constexpr DWORD CF_NOVECTORFONTS = 0x00000800;
constexpr DWORD CF_NOSIMULATIONS = 0x00001000;
constexpr DWORD CF_LIMITSIZE = 0x00002000;
constexpr DWORD CF_FIXEDPITCHONLY = 0x00004000;
constexpr DWORD CF_WYSIWYG = 0x00008000;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
constexpr DWORD CF_SCALABLEONLY = 0x00020000;
constexpr DWORD CF_TTONLY = 0x00040000;
constexpr DWORD CF_NOFACESEL = 0x00080000;
constexpr DWORD CF_NOSTYLESEL = 0x00100000;
constexpr DWORD CF_NOSIZESEL = 0x00200000;

constexpr UINT BOLD_FONTTYPE = 0x0100;
constexpr UINT ITALIC_FONTTYPE = 0x0200;
constexpr UINT REGULAR_FONTTYPE = 0x0400;
constexpr UINT SCREEN_FONTTYPE = 0x2000;
constexpr UINT PRINTER_FONTTYPE = 0x4000;
constexpr UINT SIMULATED_FONTTYPE = 0x8000;

// Sent by the hook to the font dialog: lParam points to a LOGFONT that gets the font chosen so
// far.
constexpr UINT WM_CHOOSEFONT_GETLOGFONT = 0x0400 + 1;

// "Font": the faces (cmb1) of the screen, the printer's DC or both, the style (cmb2: Regular,
// Italic, Bold, Bold Italic), the size in points (cmb3), and with CF_EFFECTS strikeout (chx1),
// underline (chx2) and the colour (cmb4, the sixteen colours of the VGA), and a sample (stc5).
// A scripted IDOK answer's text names what is chosen as "Key=value" items separated by ';':
// Face, Style, Size (points), Strikeout and Underline (0 or 1), Color ("R,G,B").
BOOL ChooseFont(CHOOSEFONT* lpcf);
constexpr const char* kFontDialog = "ChooseFont";

namespace commdlg {

// Registers "COMMDLG" with the machine, so that LoadLibrary and GetProcAddress find the
// entries above by name as well.
void RegisterModule(Machine& machine);

}  // namespace commdlg

}  // namespace win16
