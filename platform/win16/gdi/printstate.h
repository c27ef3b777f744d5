// The printing state of GDI: what a printer DC keeps about its driver and its document, and
// the machine's record of the documents printed and of the spooler faults scripted.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/printerdc.h"
#include "win16/kernel.h"
#include "win16/machine.h"

namespace win16::gdi {

struct PrinterDc {
  HMODULE module = 0;  // the driver, loaded while the DC lives
  std::string driver;
  std::string device;
  std::string port;
  PrinterDevice dev;  // as the settings in effect make it
  ABORTPROC abortProc = nullptr;

  // The document being printed.
  bool docOpen = false;
  bool terminated = false;  // GDI ended the last document on an error or a cancel
  size_t job = 0;           // its record in the machine's list
  HFILE file = HFILE_ERROR;
  bool inPage = false;           // between StartPage and EndPage
  bool pageSentByBands = false;  // the last band ended the page; EndPage only closes it
  int band = -1;                 // the band handed out last; -1: none yet on this page
  std::vector<RECT> bands;
  INT copies = 1;
  INT pages = 0;  // pages finished
  std::unique_ptr<uint8_t[]> bits;
  Surface page;  // the page drawn on; empty between documents
};

struct PrintState : MachineState {
  explicit PrintState(Machine&) {}
  std::vector<printing::PrintJob> jobs;
  std::deque<printing::PrintFault> faults;
  INT nextJobId = 1;
};

// The printing state of the current machine; null when no machine is alive.
PrintState* Printing();

// The printer data of a printer DC or IC; null for any other DC.
PrinterDc* PrinterOf(Dc& dc);
std::shared_ptr<PrinterDc> SharedPrinterOf(HDC hdc);

// The page surface of a device: a white page, or an empty surface of its format when
// `allocate` is false. False when the memory cannot be had.
bool MakePage(const PrinterDevice& device, bool allocate, std::unique_ptr<uint8_t[]>& bits,
              Surface& page);
// Paints the page white again.
void ClearPage(Surface& page);

// The first fault scripted for the end of page `page` (0: the document's start), taken off
// the list.
std::optional<printing::PrintFault> TakeFault(PrintState& s, INT page);

// Document functions shared by the API calls and the escapes.
INT OpenDocument(HDC hdc, const std::string& name, LPCSTR output);
INT CloseDocument(HDC hdc);
INT CancelDocument(HDC hdc);
INT EndOfPage(HDC hdc);
INT NextBand(HDC hdc, RECT* band);

}  // namespace win16::gdi
