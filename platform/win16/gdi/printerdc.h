// Printer DCs: what GDI asks of a printer driver module, and the hooks by which the DC
// functions reach printer DCs. A printer DC has kind Device and draws on the page being
// printed, an ordinary surface; a printer IC has kind Information. Both keep their printer's
// data in the DC's ext slot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "win16/gdi.h"
#include "win16/print.h"

namespace win16::gdi {

struct Dc;
struct PrinterDevice;

// The printer language of a driver: the bytes it sends for a document and each of its pages.
struct PrinterLanguage {
  void (*startDoc)(const PrinterDevice& device, const std::string& title, std::string& out);
  void (*page)(const PrinterDevice& device, const Surface& page, INT number, INT copies,
               std::string& out);
  void (*endDoc)(const PrinterDevice& device, INT pages, std::string& out);
};

// The device as a driver makes it under its settings: all in device pixels, the paper and the
// margins as oriented.
struct PrinterDevice {
  INT dpiX = 0;
  INT dpiY = 0;
  int32_t paperWidth = 0;
  int32_t paperHeight = 0;
  int32_t offsetX = 0;  // the printable area on the paper
  int32_t offsetY = 0;
  int32_t width = 0;  // the printable area
  int32_t height = 0;
  uint16_t bitCount = 1;   // 1 or 24
  int32_t bandHeight = 0;  // rows of a band; 0: the device does not band
  INT copies = 1;          // copies the printer makes of each page
  INT maxCopies = 1;       // 1: SETCOPYCOUNT is not supported
  bool vector = false;     // draws curves and polygons itself (the capabilities say so)
  bool halftone = false;   // a black-and-white page prints colours as dither patterns
  const PrinterLanguage* language = nullptr;
  std::vector<uint8_t> devmode;  // the settings in effect: DEVMODE and the driver's bytes
};

// The entry GDI calls ("ENABLE") to make a DC: the device for a device name, a port and
// settings (null: the driver's current ones for the device and port); FALSE for a device the
// driver does not know.
using PrinterEnableProc = BOOL (*)(LPCSTR device, LPCSTR port, const DEVMODE* settings,
                                   PrinterDevice* out);
constexpr const char* kPrinterEnableEntry = "ENABLE";

// CreateDC and CreateIC for any driver but the display.
HDC CreatePrinterDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* settings,
                    bool information);
// The page a printer DC draws on; an empty surface of the device's format between documents.
// Null for any other DC.
Surface* PrinterSurface(Dc& dc);
// DeleteDC: a document still open is aborted and the driver let go.
void PrinterDcDeleted(Dc& dc);

}  // namespace win16::gdi

// The hooks of the DC functions; nullopt for a DC that is no printer DC or IC.
namespace win16::gdi::print {

std::optional<INT> DeviceCaps(HDC hdc, INT index);
std::optional<INT> Escape(HDC hdc, INT escape, INT count, LPCSTR in, void* out);

}  // namespace win16::gdi::print
