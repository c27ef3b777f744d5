// Printing: the printer drivers' settings block (DEVMODE) and their ExtDeviceMode and
// DeviceCapabilities entries, the print dialogs' DEVNAMES block, printer DCs with their
// documents, pages, bands, abort procedure and escapes, and the test and host view of what
// the machine printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "win16/types.h"

namespace win16 {

class Machine;

// ---- The driver's settings ----------------------------------------------------------------

constexpr size_t CCHDEVICENAME = 32;
constexpr UINT DM_SPECVERSION = 0x030A;

// The Windows 3.1 layout, 68 bytes; a driver's private bytes (dmDriverExtra of them) follow
// it in the same block.
#pragma pack(push, 1)
struct DEVMODE {
  char dmDeviceName[CCHDEVICENAME] = {};
  UINT dmSpecVersion = 0;
  UINT dmDriverVersion = 0;
  UINT dmSize = 0;
  UINT dmDriverExtra = 0;
  DWORD dmFields = 0;
  INT dmOrientation = 0;
  INT dmPaperSize = 0;
  INT dmPaperLength = 0;  // 0.1 mm
  INT dmPaperWidth = 0;
  INT dmScale = 0;
  INT dmCopies = 0;
  INT dmDefaultSource = 0;
  INT dmPrintQuality = 0;  // a DMRES_ value, or dots per inch across
  INT dmColor = 0;
  INT dmDuplex = 0;
  INT dmYResolution = 0;  // dots per inch down; 0: as dmPrintQuality says
  INT dmTTOption = 0;
};
#pragma pack(pop)
static_assert(sizeof(DEVMODE) == 68);

constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_SCALE = 0x00000010;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_DEFAULTSOURCE = 0x00000200;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_COLOR = 0x00000800;
constexpr DWORD DM_DUPLEX = 0x00001000;
constexpr DWORD DM_YRESOLUTION = 0x00002000;
constexpr DWORD DM_TTOPTION = 0x00004000;

constexpr INT DMORIENT_PORTRAIT = 1;
constexpr INT DMORIENT_LANDSCAPE = 2;

constexpr INT DMPAPER_LETTER = 1;
constexpr INT DMPAPER_LETTERSMALL = 2;
constexpr INT DMPAPER_TABLOID = 3;
constexpr INT DMPAPER_LEDGER = 4;
constexpr INT DMPAPER_LEGAL = 5;
constexpr INT DMPAPER_STATEMENT = 6;
constexpr INT DMPAPER_EXECUTIVE = 7;
constexpr INT DMPAPER_A3 = 8;
constexpr INT DMPAPER_A4 = 9;
constexpr INT DMPAPER_A4SMALL = 10;
constexpr INT DMPAPER_A5 = 11;
constexpr INT DMPAPER_B4 = 12;
constexpr INT DMPAPER_B5 = 13;
constexpr INT DMPAPER_FOLIO = 14;
constexpr INT DMPAPER_QUARTO = 15;
constexpr INT DMPAPER_10X14 = 16;
constexpr INT DMPAPER_11X17 = 17;
constexpr INT DMPAPER_NOTE = 18;
constexpr INT DMPAPER_ENV_9 = 19;
constexpr INT DMPAPER_ENV_10 = 20;
constexpr INT DMPAPER_ENV_11 = 21;
constexpr INT DMPAPER_ENV_12 = 22;
constexpr INT DMPAPER_ENV_14 = 23;
constexpr INT DMPAPER_CSHEET = 24;
constexpr INT DMPAPER_DSHEET = 25;
constexpr INT DMPAPER_ESHEET = 26;
constexpr INT DMPAPER_ENV_DL = 27;
constexpr INT DMPAPER_ENV_C5 = 28;
constexpr INT DMPAPER_ENV_C3 = 29;
constexpr INT DMPAPER_ENV_C4 = 30;
constexpr INT DMPAPER_ENV_C6 = 31;
constexpr INT DMPAPER_ENV_C65 = 32;
constexpr INT DMPAPER_ENV_B4 = 33;
constexpr INT DMPAPER_ENV_B5 = 34;
constexpr INT DMPAPER_ENV_B6 = 35;
constexpr INT DMPAPER_ENV_ITALY = 36;
constexpr INT DMPAPER_ENV_MONARCH = 37;
constexpr INT DMPAPER_ENV_PERSONAL = 38;
constexpr INT DMPAPER_FANFOLD_US = 39;
constexpr INT DMPAPER_FANFOLD_STD_GERMAN = 40;
constexpr INT DMPAPER_FANFOLD_LGL_GERMAN = 41;
constexpr INT DMPAPER_LAST = DMPAPER_FANFOLD_LGL_GERMAN;
constexpr INT DMPAPER_USER = 256;

constexpr INT DMBIN_UPPER = 1;
constexpr INT DMBIN_ONLYONE = 1;
constexpr INT DMBIN_LOWER = 2;
constexpr INT DMBIN_MIDDLE = 3;
constexpr INT DMBIN_MANUAL = 4;
constexpr INT DMBIN_ENVELOPE = 5;
constexpr INT DMBIN_ENVMANUAL = 6;
constexpr INT DMBIN_AUTO = 7;
constexpr INT DMBIN_TRACTOR = 8;
constexpr INT DMBIN_SMALLFMT = 9;
constexpr INT DMBIN_LARGEFMT = 10;
constexpr INT DMBIN_LARGECAPACITY = 11;
constexpr INT DMBIN_CASSETTE = 14;
constexpr INT DMBIN_LAST = DMBIN_CASSETTE;
constexpr INT DMBIN_USER = 256;

constexpr INT DMRES_DRAFT = -1;
constexpr INT DMRES_LOW = -2;
constexpr INT DMRES_MEDIUM = -3;
constexpr INT DMRES_HIGH = -4;

constexpr INT DMCOLOR_MONOCHROME = 1;
constexpr INT DMCOLOR_COLOR = 2;

// ExtDeviceMode modes.
constexpr WORD DM_UPDATE = 1;
constexpr WORD DM_COPY = 2;
constexpr WORD DM_PROMPT = 4;
constexpr WORD DM_MODIFY = 8;
constexpr WORD DM_IN_BUFFER = DM_MODIFY;
constexpr WORD DM_IN_PROMPT = DM_PROMPT;
constexpr WORD DM_OUT_BUFFER = DM_COPY;
constexpr WORD DM_OUT_DEFAULT = DM_UPDATE;

// DeviceCapabilities indices.
constexpr WORD DC_FIELDS = 1;
constexpr WORD DC_PAPERS = 2;
constexpr WORD DC_PAPERSIZE = 3;
constexpr WORD DC_MINEXTENT = 4;
constexpr WORD DC_MAXEXTENT = 5;
constexpr WORD DC_BINS = 6;
constexpr WORD DC_DUPLEX = 7;
constexpr WORD DC_SIZE = 8;
constexpr WORD DC_EXTRA = 9;
constexpr WORD DC_VERSION = 10;
constexpr WORD DC_DRIVER = 11;
constexpr WORD DC_BINNAMES = 12;
constexpr WORD DC_ENUMRESOLUTIONS = 13;
constexpr WORD DC_PAPERNAMES = 16;
constexpr WORD DC_ORIENTATION = 17;
constexpr WORD DC_COPIES = 18;

constexpr size_t CCHBINNAME = 24;    // each DC_BINNAMES entry
constexpr size_t CCHPAPERNAME = 64;  // each DC_PAPERNAMES entry

// The two entries of a printer driver, bound by name ("EXTDEVICEMODE", "DEVICECAPABILITIES")
// with GetProcAddress. ExtDeviceMode answers the size of the driver's block for mode 0, else
// IDOK, or IDCANCEL when the dialog of DM_IN_PROMPT was cancelled (the output is then left as
// it was); below 0 on failure. DeviceCapabilities answers a count or a value, (DWORD)-1 on
// failure; with no output it only counts.
using LPFNDEVMODE = INT (*)(HWND hWnd, HMODULE hDriver, DEVMODE* lpDevModeOutput,
                            LPCSTR lpDeviceName, LPCSTR lpPort, const DEVMODE* lpDevModeInput,
                            LPCSTR lpProfile, WORD wMode);
using LPFNDEVCAPS = DWORD (*)(LPCSTR lpDeviceName, LPCSTR lpPort, WORD nIndex, LPSTR lpOutput,
                              const DEVMODE* lpDevMode);

// The block the print dialogs hand over: the offsets of three texts that follow it.
struct DEVNAMES {
  WORD wDriverOffset = 0;
  WORD wDeviceOffset = 0;
  WORD wOutputOffset = 0;
  WORD wDefault = 0;
};
static_assert(sizeof(DEVNAMES) == 8);
constexpr WORD DN_DEFAULTPRN = 0x0001;

// ---- Documents on printer DCs --------------------------------------------------------------
// CreateDC and CreateIC (gdi.h) make printer DCs by driver ("PSPRINT", ".DRV" added), device,
// port and an optional DEVMODE, which the driver merges into its current settings. The driver
// module stays loaded while the DC lives.

// cbSize holds the Win16 size, 10. lpszOutput: null for the DC's port, a port ("LPT1:"), a
// DOS file name, or "FILE:", for which the print-to-file question is asked (kPrintToFile).
struct DOCINFO {
  INT cbSize = 10;
  LPCSTR lpszDocName = nullptr;
  LPCSTR lpszOutput = nullptr;
};

// Called with the DC and 0 from EndPage and from NEXTBAND while a document prints, and with
// SP_OUTOFDISK while the machine waits for disk space; FALSE cancels the job.
using ABORTPROC = BOOL (*)(HDC hdc, INT nCode);

constexpr INT SP_NOTREPORTED = 0x4000;
constexpr INT SP_ERROR = -1;
constexpr INT SP_APPABORT = -2;
constexpr INT SP_USERABORT = -3;
constexpr INT SP_OUTOFDISK = -4;
constexpr INT SP_OUTOFMEMORY = -5;

// StartDoc answers the job's id (above 0) or an SP_ value. After an SP_ value from any of
// these the job has ended already: EndDoc then answers SP_ERROR and AbortDoc has nothing to
// do. Between StartPage and EndPage ResetDC fails.
INT StartDoc(HDC hdc, const DOCINFO* lpdi);
INT EndDoc(HDC hdc);
INT AbortDoc(HDC hdc);
INT StartPage(HDC hdc);
INT EndPage(HDC hdc);
INT SetAbortProc(HDC hdc, ABORTPROC lpAbortProc);
// New settings for a printer DC or IC (paper, orientation, resolution between pages); the DC
// itself, or 0.
HDC ResetDC(HDC hdc, const DEVMODE* lpdm);

// Escapes of printer DCs (Escape, gdi.h). NEXTBAND and the page sizes take a RECT or POINT
// as their output; QUERYESCSUPPORT and SETCOPYCOUNT an INT as their input, SETCOPYCOUNT the
// count set as its output; STARTDOC the document name as its input and an optional DOCINFO
// as its output; SETABORTPROC the procedure as its input.
constexpr INT NEWFRAME = 1;
constexpr INT ABORTDOC = 2;
constexpr INT NEXTBAND = 3;
constexpr INT QUERYESCSUPPORT = 8;
constexpr INT SETABORTPROC = 9;
constexpr INT STARTDOC = 10;
constexpr INT ENDDOC = 11;
constexpr INT GETPHYSPAGESIZE = 12;
constexpr INT GETPRINTINGOFFSET = 13;
constexpr INT SETCOPYCOUNT = 17;

// ---- The fake printers and what they printed (tests and host) -------------------------------
namespace printing {

// A PostScript-like laser printer: 300, 150 or 75 dpi, black and white or colour, eleven
// paper sizes, four bins, copies made by the printer, no banding; it writes PostScript.
constexpr const char* kPostScriptDriver = "PSPRINT";
constexpr const char* kPostScriptDevice = "PostScript Printer";
// A dot-matrix printer: 60 x 72 to 240 x 144 dpi, black and white, fanfold and cut sheets,
// three bins, one copy at a time, printing in bands; it writes ESC/P-like bit images.
constexpr const char* kDotMatrixDriver = "DOTPRINT";
constexpr const char* kDotMatrixDevice = "Dot Matrix Printer";

// Registers both drivers with the machine, so that LoadLibrary finds "PSPRINT.DRV" and
// "DOTPRINT.DRV"; a machine where this is not called has no printer drivers.
void RegisterDrivers(Machine& machine);
// Enters a printer in the current machine's WIN.INI as Control Panel does: [devices] and
// [PrinterPorts], and [windows] device= when it is to be the default printer.
void InstallPrinter(const std::string& device, const std::string& driver,
                    const std::vector<std::string>& ports, bool makeDefault);
// Both drivers registered and installed: the PostScript printer on LPT1: as the default, the
// dot-matrix printer on LPT2: and FILE:.
void InstallFakePrinters(Machine& machine);

// The modal questions of printing: a driver's setup dialog (ExtDeviceMode with DM_IN_PROMPT)
// and the output file of a document sent to "FILE:". The setup dialog shows the settings as
// "Key=value" items separated by ';' (the keys of the driver's WIN.INI section: Orientation,
// Paper, PaperLength, PaperWidth, Copies, Source, Resolution, YResolution, Color and the
// driver's own); an IDOK answer's text changes the items it names in that form. The
// print-to-file question takes the DOS file name as the text of an IDOK answer.
constexpr const char* kSetupDialog = "PrinterSetup";
constexpr const char* kPrintToFile = "PrintToFile";

// A printed page: the printable area in device pixels (device point (x, y) is pixel (x, y)),
// where it lies on the sheet, and the bands NEXTBAND handed out for it, in order.
struct PrintedPage {
  INT number = 0;  // in its document, from 1
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitCount = 1;  // 1 (black and white) or 24
  int32_t stride = 0;     // bytes of a row, top row first
  std::vector<uint8_t> bits;
  int32_t paperWidth = 0;  // the sheet, as oriented
  int32_t paperHeight = 0;
  int32_t offsetX = 0;  // of the printable area on the sheet
  int32_t offsetY = 0;
  INT dpiX = 0;
  INT dpiY = 0;
  INT copies = 1;  // made by the printer
  std::vector<RECT> bands;

  // CLR_INVALID outside the printable area.
  COLORREF Pixel(int32_t x, int32_t y) const;
  // The whole sheet, margins white, as it looks: resampled to square pixels at the finer of
  // its two resolutions, which the file carries; false when it cannot be written.
  bool SavePng(const std::filesystem::path& path) const;
};

enum class JobState { Printing, Done, Aborted, Failed };

struct PrintJob {
  INT id = 0;
  std::string document;
  std::string driver;
  std::string device;
  std::string port;
  std::string output;  // the port, or the DOS file written
  bool toFile = false;
  JobState state = JobState::Printing;
  INT error = 0;  // the SP_ value that ended it
  std::vector<PrintedPage> pages;
  std::string portData;  // the bytes sent to a port
};

// Every document started on the current machine (a failed start included), in order.
const std::vector<PrintJob>& Jobs();

// A fault of the spooler, scripted: it strikes once, when a document reaches the end of its
// page `page` (0: at StartDoc), and ends the job with `code` (SP_ERROR, SP_USERABORT,
// SP_OUTOFDISK or SP_OUTOFMEMORY). A fault that no document reaches stays for the next one.
// For SP_OUTOFDISK with `waits` above 0 the abort procedure is asked that many times with
// SP_OUTOFDISK, and space comes back when it answered TRUE each time.
struct PrintFault {
  INT code = SP_OUTOFDISK;
  INT page = 1;
  INT waits = 0;
};
void ScriptFault(const PrintFault& fault);
size_t PendingFaults();

}  // namespace printing

}  // namespace win16
