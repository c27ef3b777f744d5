// Printer DCs and ICs: made through the driver module's enable entry, their device
// capabilities and escapes, new settings by ResetDC, and the abort procedure.
#include "gdi/printerdc.h"

#include <strings.h>

#include <cmath>
#include <cstring>

#include "gdi/gdistate.h"
#include "gdi/printstate.h"

namespace win16::gdi {

namespace {

// What a driver hands back must make a page this GDI can draw on.
bool Usable(const PrinterDevice& d) {
  // 0x7FFF is the largest positive 16-bit value, so page and paper sizes survive the casts to INT
  // made when they are reported.
  auto within = [](int32_t v) { return v > 0 && v <= 0x7FFF; };
  // Later code relies on these checks without repeating them: Millimetres divides by the
  // resolution, and the document calls use the language pointer directly.
  return d.dpiX > 0 && d.dpiY > 0 && within(d.width) && within(d.height) && within(d.paperWidth) &&
         within(d.paperHeight) && d.offsetX >= 0 && d.offsetY >= 0 &&
         (d.bitCount == 1 || d.bitCount == 24) && d.bandHeight >= 0 && d.copies >= 1 &&
         d.maxCopies >= 1 && d.language != nullptr;
}

// The driver's file: the name with ".DRV" when it has no extension of its own.
std::string DriverFile(const char* driver) {
  std::string file = driver;
  const size_t slash = file.find_last_of("\\/:");
  const size_t dot = file.rfind('.');
  // A dot before the last separator belongs to a directory: "C:\WIN.31\EPSON" becomes
  // "C:\WIN.31\EPSON.DRV", while "EPSON.DRV" stays as it is.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) file += ".DRV";
  return file;
}

// The result may already be partly written when this answers false, so callers pass a device they
// can throw away.
bool EnableDevice(HMODULE module, const std::string& device, const std::string& port,
                  const DEVMODE* settings, PrinterDevice* out) {
  auto enable = reinterpret_cast<PrinterEnableProc>(GetProcAddress(module, kPrinterEnableEntry));
  return enable != nullptr && enable(device.c_str(), port.c_str(), settings, out) && Usable(*out);
}

// Millimetres of a length in device pixels, rounded.
INT Millimetres(int32_t pixels, INT dpi) {
  // An inch is 254 tenths of a millimetre, and dpi * 5 is half the divisor, which rounds to
  // nearest. 2400 pixels at 300 dpi give (609600 + 1500) / 3000 = 203. The product is taken in 64
  // bits.
  return static_cast<INT>((static_cast<int64_t>(pixels) * 254 + dpi * 5) / (dpi * 10));
}

// Besides answering QUERYESCSUPPORT, this is the gate Escape puts before DocumentEscape, so a new
// document escape must be listed here as well or it is never reached.
bool SupportsEscape(const PrinterDc& p, INT escape) {
  switch (escape) {
    case NEWFRAME:
    case ABORTDOC:
    case NEXTBAND:
    case QUERYESCSUPPORT:
    case SETABORTPROC:
    case STARTDOC:
    case ENDDOC:
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET: return true;
    case SETCOPYCOUNT: return p.dev.maxCopies > 1;
    default: return false;
  }
}

// Copied bytewise, because the caller's untyped buffer need not be aligned for a POINT.
INT WritePoint(void* out, int32_t x, int32_t y) {
  if (out == nullptr) return SP_ERROR;
  const POINT pt{static_cast<INT>(x), static_cast<INT>(y)};
  std::memcpy(out, &pt, sizeof pt);
  return 1;
}

// The document escapes, which an information context does not have.
INT DocumentEscape(HDC hdc, PrinterDc& p, INT escape, INT count, LPCSTR in, void* out) {
  switch (escape) {
    case STARTDOC: {
      // The name need not end within the count it comes with.
      const std::string name = in != nullptr && count > 0
                                   ? std::string(in, strnlen(in, static_cast<size_t>(count)))
                                   : std::string();
      // For this escape the output pointer carries input: an optional DOCINFO naming the output.
      // Without one the document goes to the DC's port.
      const auto* info = static_cast<const DOCINFO*>(out);
      return OpenDocument(hdc, name, info != nullptr ? info->lpszOutput : nullptr);
    }
    case ENDDOC: return CloseDocument(hdc);
    case ABORTDOC: return CancelDocument(hdc);
    case NEWFRAME: return EndOfPage(hdc);
    case NEXTBAND: return NextBand(hdc, static_cast<RECT*>(out));
    case SETABORTPROC: {
      // The procedure itself comes as the input pointer.
      ABORTPROC proc = nullptr;
      // A data pointer does not convert to a function pointer by static_cast, so its bytes are
      // copied, which needs both to have the same size.
      static_assert(sizeof proc == sizeof in);
      std::memcpy(&proc, &in, sizeof proc);
      p.abortProc = proc;
      return 1;
    }
    default: return 0;
  }
}

}  // namespace

// The cast below is unchecked, so the kind has to be tested first. Null means that the DC is not a
// printer's.
PrinterDc* PrinterOf(Dc& dc) {
  if (dc.kind != DcKind::Device && dc.kind != DcKind::Information) return nullptr;
  return static_cast<PrinterDc*>(dc.ext.get());  // a display IC has none
}

// Shares ownership, for callers that run the abort procedure: it may delete the DC, and the data
// must outlive that while the caller still checks it.
std::shared_ptr<PrinterDc> SharedPrinterOf(HDC hdc) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr || PrinterOf(*dc) == nullptr) return nullptr;
  return std::static_pointer_cast<PrinterDc>(dc->ext);
}

// On success the DC holds the module's load reference until PrinterDcDeleted gives it back; on
// failure it is freed here. An information context gets the same data but no drawing surface.
HDC CreatePrinterDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* settings,
                    bool information) {
  GdiState* g = Gdi();
  if (g == nullptr || driver == nullptr || *driver == '\0' || device == nullptr) return 0;
  const HINSTANCE module = LoadLibrary(DriverFile(driver).c_str());
  // Values below 32 are error codes of LoadLibrary, not modules, so there is nothing to free.
  if (module < 32) return 0;
  auto p = std::make_shared<PrinterDc>();
  p->module = module;
  p->driver = driver;
  p->device = device;
  p->port = port != nullptr ? port : "";
  Dc* dc = nullptr;
  // The DC is made last, so a driver or page failure leaves no DC to undo, only the module.
  // Settings may be null and are passed to the driver as they come.
  if (!EnableDevice(module, p->device, p->port, static_cast<const DEVMODE*>(settings), &p->dev) ||
      !MakePage(p->dev, false, p->bits, p->page) ||
      (dc = g->NewDc(information ? DcKind::Information : DcKind::Device)) == nullptr) {
    FreeLibrary(module);
    return 0;
  }
  p->copies = p->dev.copies;
  dc->driver = driver;
  dc->ext = std::move(p);
  return dc->hdc;
}

// The pointer stays good across ResetDC, which assigns the new page in place, but not beyond the
// life of the printer data.
Surface* PrinterSurface(Dc& dc) {
  PrinterDc* p = dc.kind == DcKind::Device ? PrinterOf(dc) : nullptr;
  return p != nullptr ? &p->page : nullptr;
}

void PrinterDcDeleted(Dc& dc) {
  PrinterDc* p = PrinterOf(dc);
  if (p == nullptr) return;
  // A DC deleted with its document open takes the job with it.
  if (p->docOpen) CancelDocument(dc.hdc);
  FreeLibrary(p->module);
  // The data can outlive the DC in a shared pointer held further up the call, so the released
  // handle is cleared.
  p->module = 0;
}

}  // namespace win16::gdi

namespace win16::gdi::print {

// No value means that the DC is not a printer's, which differs from 0, the answer for an index not
// known here.
std::optional<INT> DeviceCaps(HDC hdc, INT index) {
  Dc* dc = FindDc(hdc);
  PrinterDc* p = dc != nullptr ? PrinterOf(*dc) : nullptr;
  if (p == nullptr) return std::nullopt;
  const PrinterDevice& d = p->dev;
  const bool mono = d.bitCount == 1;
  switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return DT_RASPRINTER;
    case HORZSIZE: return Millimetres(d.width, d.dpiX);
    case VERTSIZE: return Millimetres(d.height, d.dpiY);
    case HORZRES: return static_cast<INT>(d.width);
    case VERTRES: return static_cast<INT>(d.height);
    case BITSPIXEL: return static_cast<INT>(d.bitCount);
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return mono ? 2 : -1;
    case NUMCOLORS: return mono ? 2 : -1;
    case CURVECAPS: return d.vector ? 0x00FF : 0;
    case LINECAPS: return d.vector ? 0x00FE : 0;
    case POLYGONALCAPS: return d.vector ? 0x00FF : 0;
    case CLIPCAPS: return CP_RECTANGLE;
    case RASTERCAPS:
      return static_cast<INT>(RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP |
                              RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT | RC_STRETCHDIB |
                              (d.bandHeight > 0 ? RC_BANDING : 0));
    // Relative sizes of a pixel: its width is the height of a pixel of the other resolution.
    case ASPECTX: return d.dpiY;
    case ASPECTY: return d.dpiX;
    case ASPECTXY:
      // The diagonal of the two values above: 300 by 300 gives 424.26, reported as 424.
      return static_cast<INT>(std::lround(std::hypot(static_cast<double>(d.dpiX), d.dpiY)));
    case LOGPIXELSX: return d.dpiX;
    case LOGPIXELSY: return d.dpiY;
    default: return 0;
  }
}

// Queries and the copy count are handled first, for information contexts too; the document escapes
// follow and need a device DC. No value again means that this is not a printer DC.
std::optional<INT> Escape(HDC hdc, INT escape, INT count, LPCSTR in, void* out) {
  Dc* dc = FindDc(hdc);
  PrinterDc* p = dc != nullptr ? PrinterOf(*dc) : nullptr;
  if (p == nullptr) return std::nullopt;
  switch (escape) {
    case QUERYESCSUPPORT: {
      INT asked = 0;
      // A count too small for an INT is refused before the copy, which would otherwise read past
      // the caller's data.
      if (in == nullptr || count < static_cast<INT>(sizeof asked)) return 0;
      std::memcpy(&asked, in, sizeof asked);
      return SupportsEscape(*p, asked) ? 1 : 0;
    }
    case GETPHYSPAGESIZE: return WritePoint(out, p->dev.paperWidth, p->dev.paperHeight);
    case GETPRINTINGOFFSET: return WritePoint(out, p->dev.offsetX, p->dev.offsetY);
    case SETCOPYCOUNT: {
      INT wanted = 0;
      if (!SupportsEscape(*p, escape)) return 0;
      if (in == nullptr || count < static_cast<INT>(sizeof wanted)) return SP_ERROR;
      std::memcpy(&wanted, in, sizeof wanted);
      // Clamped to what the driver can do: with a maximum of 99, 0 becomes 1 and 150 becomes 99.
      // The count really set goes back through the output pointer.
      p->copies = wanted < 1 ? INT{1} : wanted > p->dev.maxCopies ? p->dev.maxCopies : wanted;
      if (out != nullptr) std::memcpy(out, &p->copies, sizeof p->copies);
      return 1;
    }
    default: break;
  }
  // The order decides the answer: an unsupported escape gives 0 on either kind of DC, a supported
  // document escape gives SP_ERROR on an information context.
  if (!SupportsEscape(*p, escape)) return 0;
  if (dc->kind == DcKind::Information) return SP_ERROR;
  return DocumentEscape(hdc, *p, escape, count, in, out);
}

}  // namespace win16::gdi::print

namespace win16 {

using namespace gdi;

// Replaces any earlier procedure. Null removes it, and printing then goes on without asking.
INT SetAbortProc(HDC hdc, ABORTPROC lpAbortProc) {
  LogCall("SetAbortProc", {hdc});
  Dc* dc = FindDc(hdc);
  PrinterDc* p = dc != nullptr && dc->kind == DcKind::Device ? PrinterOf(*dc) : nullptr;
  if (p == nullptr) return SP_ERROR;
  p->abortProc = lpAbortProc;
  return 1;
}

// Answers the same handle on success and 0 on failure. The module loaded with the DC is used
// again, and an information context can be reset too.
HDC ResetDC(HDC hdc, const DEVMODE* lpdm) {
  LogCall("ResetDC", {hdc});
  Dc* dc = FindDc(hdc);
  PrinterDc* p = dc != nullptr ? PrinterOf(*dc) : nullptr;
  // The settings hold still while a page is being printed.
  if (p == nullptr || lpdm == nullptr || p->inPage || p->band >= 0) return 0;
  // Everything new is built in locals, so a driver or page failure leaves the DC with its old
  // device and page.
  PrinterDevice next;
  std::unique_ptr<uint8_t[]> bits;
  Surface page;
  if (!EnableDevice(p->module, p->device, p->port, lpdm, &next) ||
      !MakePage(next, p->docOpen, bits, page))
    return 0;
  p->dev = std::move(next);
  // The buffer and the surface describing it were made together and have to be replaced together.
  p->bits = std::move(bits);
  p->page = page;
  // A copy count set by escape gives way to the one in the new settings.
  p->copies = p->dev.copies;
  // This rectangle is the band set by NextBand, in pixels of the old page, and would cut drawing
  // on the new one.
  dc->visRect.reset();
  return hdc;
}

}  // namespace win16
