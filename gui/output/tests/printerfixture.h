// What the printer tests share: the library fixture with both fake printers installed, a
// message pump on the virtual clock, a recorder of a printer's handlers, and pages drawn and
// checked by their pixels.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "libraryfixture.h"
#include "output/printer.h"
#include "win16.h"

namespace printtest {

constexpr const char* kPostScriptQueue = "PostScript Printer,LPT1:";
constexpr const char* kDotMatrixQueue = "Dot Matrix Printer,LPT2:";

class PrinterTest : public LibraryTest {
 protected:
  PrinterTest() { win16::printing::InstallFakePrinters(Machine()); }

  static void Pump() {
    win16::MSG aMsg;
    while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) {
      win16::TranslateMessage(&aMsg);
      win16::DispatchMessage(&aMsg);
    }
  }
  // Moves the clock a millisecond at a time, handling what falls due.
  void Run(uint32_t nMs) {
    for (uint32_t n = 0; n < nMs; ++n) {
      Machine().Advance(1);
      Pump();
    }
  }
  static const std::vector<win16::printing::PrintJob>& Jobs() { return win16::printing::Jobs(); }
};

// The handlers of a printer, as they were called.
struct Handlers {
  std::vector<uint16_t> aPrintPages;  // the printer's page number at each PrintPage
  int nStarts = 0;
  int nEnds = 0;
  int nErrors = 0;

  int32_t OnStart(Printer*) { return ++nStarts, 0; }
  int32_t OnEnd(Printer*) { return ++nEnds, 0; }
  int32_t OnError(Printer*) { return ++nErrors, 0; }
  int32_t OnPage(Printer* p) {
    aPrintPages.push_back(p->GetCurPrintPage());
    return 0;
  }
  void Attach(Printer& r) {
    r.SetStartPrintHdl(Link::Create<&Handlers::OnStart>(this));
    r.SetEndPrintHdl(Link::Create<&Handlers::OnEnd>(this));
    r.SetErrorHdl(Link::Create<&Handlers::OnError>(this));
    r.SetPrintPageHdl(Link::Create<&Handlers::OnPage>(this));
  }
};

// Page n (from 1) is a black bar over the whole height of the printable area, its own place
// across: left edge 20 + 60 * (n - 1), 30 pixels wide (the printer's default map mode).
inline int32_t BarLeft(int n) { return 20 + 60 * (n - 1); }
void DrawPage(Printer& rPrinter, int n);
// Pages nFirst to nLast, each started, drawn and ended; false when a page call failed.
bool DrawPages(Printer& rPrinter, int nFirst, int nLast);
// The page shows bar n and no other of the first four.
void ExpectPage(const win16::printing::PrintedPage& rPage, int n);

}  // namespace printtest
