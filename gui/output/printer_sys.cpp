// A printer's documents on its DC: their start and end, the pages, the abort procedure, and
// the queue printer's printing of the queued pages band by band.
#include <new>

#include "kutils/keyedtable.h"
#include "kutils/list.h"
#include "output/outputdata.h"
#include "output/printer.h"
#include "output/printsupport.h"
#include "win16.h"

namespace {

constexpr uint32_t kPrintTimeoutMs = 50;
// Messages handled at most by one pump of the abort procedure or between two bands.
constexpr int kPumpMessages = 20;

// Win16 hands the abort procedure a DC handle and no Printer, so the job table maps the handle
// back. Null means that no started document is registered for that DC.
Printer* PrinterOfDC(uint16_t hDC) {
  OutputData* pData = GetOutputData();
  if (!pData || !pData->pPrintJobTable) return nullptr;
  return static_cast<Printer*>(pData->pPrintJobTable->Get(hDC));
}

// The message is only looked at, never removed, so the main loop still receives the quit or close.
bool MessageWaits(win16::UINT nMsg) {
  win16::MSG aMsg;
  return win16::PeekMessage(&aMsg, 0, nMsg, nMsg, win16::PM_NOREMOVE | win16::PM_NOYIELD) != 0;
}

}  // namespace

int16_t Printer::SystemStartPage() { return win16::StartPage(hDC); }
int16_t Printer::SystemEndPage() { return win16::EndPage(hDC); }

// Needs hDC as it was at registration, so it must run before ReleaseDC. An entry that belongs to
// another printer stays, which makes repeated calls and calls after a failed Insert harmless.
void Printer::LeaveJobTable() {
  OutputData* pData = GetOutputData();
  if (!pData || !pData->pPrintJobTable) return;
  if (hDC && pData->pPrintJobTable->Get(hDC) == this) pData->pPrintJobTable->Remove(hDC);
  if (pData->pPrintJobTable->Count() == 0) pData->pPrintJobTable.reset();
}

bool Printer::StartDocument() {
  // A program that is ending prints nothing more.
  if (MessageWaits(win16::WM_QUIT) || MessageWaits(win16::WM_CLOSE)) return false;
  ReleaseDC();
  if (!AcquireDC()) {
    nError = PRINTER_ERROR_GENERAL;
    return false;
  }
  OutputData* pData = GetOutputData();
  if (pData && !pData->pPrintJobTable) pData->pPrintJobTable.reset(new (std::nothrow) KeyedTable);
  // The printer must be in the table before the abort procedure is set, since AbortProc finds it
  // only there.
  if (!pData || !pData->pPrintJobTable || !pData->pPrintJobTable->Insert(hDC, this)) {
    LeaveJobTable();
    nError = PRINTER_ERROR_GENERAL;
    return false;
  }
  if (win16::SetAbortProc(hDC, &Printer::AbortProc) <= 0) {
    LeaveJobTable();
    nError = PRINTER_ERROR_GENERAL;
    return false;
  }
  bBanding = (win16::GetDeviceCaps(hDC, win16::RASTERCAPS) & win16::RC_BANDING) ? 1 : 0;
  bInAbortProc = bInBandPump = bAborted = 0;

  // The main window takes no input while the document starts (the print-to-file question).
  const win16::HWND hMain = GetPrintMainWindow();
  // A main window that was already disabled is not touched, so it is not wrongly enabled
  // afterwards.
  const bool bDisable = hMain && win16::IsWindow(hMain) && win16::IsWindowEnabled(hMain);
  if (bDisable) win16::EnableWindow(hMain, win16::FALSE);
  win16::DOCINFO aInfo;
  aInfo.cbSize = 10;
  aInfo.lpszDocName = aJobName.GetStr();
  aInfo.lpszOutput = bPrintToFile ? "FILE:" : nullptr;
  const win16::INT nResult = win16::StartDoc(hDC, &aInfo);
  if (bDisable) win16::EnableWindow(hMain, win16::TRUE);
  if (nResult <= 0) {
    LeaveJobTable();
    nError = PRINTER_ERROR_ABORT;
    return false;
  }
  // The counter stops at 255 instead of wrapping to 0.
  if (pData->nPrintDocuments < 0xFF) ++pData->nPrintDocuments;
  bDocumentCounted = 1;
  nJobId = nResult;
  if (bIsQueuePrinter) {
    pQueueTimer = CreatePrintTimer(kPrintTimeoutMs, true, Link::Create<&Printer::QueueTick>(this));
    if (pQueueTimer) pQueueTimer->Start();
  }
  nError = 0;
  return true;
}

bool Printer::EndDocument() {
  if (!hDC) {
    nError = PRINTER_ERROR_GENERAL;
    return false;
  }
  // An end is already pending. AbortProc may ask for the end many times, yet just one timer is
  // made.
  if (pEndJobTimer) return false;
  // The end runs from a timer, never inside the caller or inside the abort procedure.
  pEndJobTimer =
      CreatePrintTimer(kPrintTimeoutMs, false, Link::Create<&Printer::EndJobTimeout>(this));
  if (!pEndJobTimer) {
    nError = PRINTER_ERROR_GENERAL;
    return false;
  }
  UncountDocument();
  pEndJobTimer->Start();
  nError = 0;
  return true;
}

void Printer::UncountDocument() {
  if (!bDocumentCounted) return;
  OutputData* pData = GetOutputData();
  if (pData && pData->nPrintDocuments) --pData->nPrintDocuments;
  bDocumentCounted = 0;
}

// Ends the document at once, without the timer of EndDocument. The table entry shows that a
// document is registered; it goes first, so an abort callback from AbortDoc finds no printer and
// returns TRUE without pumping messages.
void Printer::FinishDocumentNow() {
  if (!hDC || PrinterOfDC(hDC) != this) return;
  LeaveJobTable();
  win16::AbortDoc(hDC);
  UncountDocument();
  bPrintRunning = 0;
}

int32_t Printer::EndJobTimeout(PrintTimer*) {
  pEndJobTimer.reset();
  // Without its tick the queue printer takes no further page while the document ends.
  if (bIsQueuePrinter) pQueueTimer.reset();
  LeaveJobTable();
  if (hDC) {
    if (bAborted) {
      win16::AbortDoc(hDC);
    } else if (win16::EndDoc(hDC) < 0) {
      // The last bytes did not go out: the document failed after all.
      nError = PRINTER_ERROR_GENERAL;
      // Error may run code that destroys this printer. The guard lives on the stack and tells so;
      // after that no member may be touched.
      PumpGuard aGuard(*this);
      Error();
      if (aGuard.bGone) return 0;
    }
  }
  ReleaseDC();
  bPrintRunning = 0;
  // Printers that print nothing now keep no DC.
  if (OutputData* pData = GetOutputData(); pData && pData->pPrinterList) {
    List& rList = *pData->pPrinterList;
    for (uint32_t n = 0; n < rList.Count(); ++n) {
      auto* pDevice = static_cast<OutputDevice*>(rList.GetObject(n));
      if (pDevice->GetOutDevType() != OUTDEV_PRINTER) continue;
      auto* pPrinter = dynamic_cast<Printer*>(pDevice);
      if (!pPrinter) continue;
      // bPrintRunning was cleared above so that this test sees the ended print: the parent of this
      // queue printer gives up its DC even if its own job still counts as active.
      if ((!pPrinter->bJobActive && !pPrinter->bPrintRunning) ||
          (pPrinter->pQueuePrinter && !pPrinter->pQueuePrinter->bPrintRunning))
        pPrinter->ReleaseDC();
    }
  }
  // A queue printer whose parent went ends alone.
  if (bIsQueuePrinter && !pQueueParent) {
    // The timer's call is still running in this object, so it cannot be deleted here.
    PrinterTrash::DeleteLater(this);
    return 0;
  }
  EndPrint();
  return 0;
}

// A handled message can run program code that destroys this printer. False means just that, and
// the caller must then return without using a member.
bool Printer::PumpMessages(PumpGuard& rGuard) {
  for (int n = 0; n < kPumpMessages && ProcessPrintMessage(); ++n)
    if (rGuard.bGone) return false;
  return !rGuard.bGone;
}

int16_t Printer::AbortProc(uint16_t hDC, int16_t) {
  Printer* pPrinter = PrinterOfDC(hDC);
  if (!pPrinter) return win16::TRUE;
  if (!pPrinter->bAborted) {
    // The pump can dispatch the queue timer; this flag makes QueueTick return instead of starting
    // a page inside the current one.
    pPrinter->bInAbortProc = 1;
    PumpGuard aGuard(*pPrinter);
    if (!pPrinter->PumpMessages(aGuard)) return win16::FALSE;
    pPrinter->bInAbortProc = 0;
    if (!pPrinter->bAborted) return win16::TRUE;
  }
  pPrinter->bAborted = 1;
  // FALSE tells the system to cancel, while the document itself is ended later by the timer.
  static_cast<void>(pPrinter->EndDocument());
  return win16::FALSE;
}

int32_t Printer::QueueTick(PrintTimer*) {
  if (bAborted || bInAbortProc || bInBandPump) return 0;
  Printer* pParent = pQueueParent;
  if (!pParent) {
    // The parent went: nothing is left to print.
    if (bJobActive) AbortJob();
    return 0;
  }
  List* pQueue = pParent->pPageQueue.get();
  // While the parent's job is active, pages wait until nQueueMode of them are queued; afterwards
  // the rest is printed. With nQueueMode 3 and two pages queued, nothing is printed until the job
  // ends.
  if (pParent->bJobActive && (!pQueue || pQueue->Count() < pParent->nQueueMode)) return 0;
  if (!pQueue || !pQueue->Count()) return 0;
  auto* pEntry = static_cast<QueuedPage*>(pQueue->Remove(0u));
  // The end mark is a marker, not a page, so it is compared before a unique_ptr takes ownership.
  if (pEntry == PrintEndMark()) {
    EndJob();
    return 0;
  }
  PumpGuard aGuard(*this);
  PrintQueuedPage(std::unique_ptr<QueuedPage>(pEntry), aGuard);
  return 0;
}

void Printer::PrintQueuedPage(std::unique_ptr<QueuedPage> pPage, PumpGuard& rGuard) {
  if (pPage->pJobSetup) {
    if (hDC) {
      // The DC's objects are deselected before the reset and selected again after it. Size and
      // resolution are then read anew, as the page's setup may change both.
      DeselectObjects();
      win16::ResetDC(hDC,
                     reinterpret_cast<const win16::DEVMODE*>(pPage->pJobSetup->GetDriverData()));
      ReselectObjects();
    }
    pPage->pJobSetup.reset();
    if (hDC) {
      aOutputSizePixel = Size(win16::GetDeviceCaps(hDC, win16::HORZRES),
                              win16::GetDeviceCaps(hDC, win16::VERTRES));
    }
    RereadResolution();
  }
  // Without driver copies the page is replayed: with nCopyCount 3, page one comes out three times
  // before page two.
  const uint16_t nPasses = bDriverCopies ? 1 : nCopyCount;
  for (uint16_t nPass = 0; nPass < nPasses; ++nPass) {
    if (!StartPage() || rGuard.bGone) return;
    if (bBanding) {
      bool bFirst = true;
      for (;;) {
        win16::RECT aBand{};
        const win16::INT nResult = win16::Escape(hDC, win16::NEXTBAND, 0, nullptr, &aBand);
        // The driver can call AbortProc during the escape, and its pump may have destroyed the
        // printer.
        if (rGuard.bGone) return;
        nJobId = nResult;
        // These two codes are negative too, so they must be tested before the general failure
        // below.
        if (nResult == win16::SP_APPABORT || nResult == win16::SP_USERABORT) {
          nError = PRINTER_ERROR_ABORT;
          AbortJob();
          return;
        }
        if (nResult < 0) {
          PageFailed(nResult);
          return;
        }
        // An empty band rectangle means that the page has no more bands.
        if (aBand.right <= aBand.left || aBand.bottom <= aBand.top) break;
        if (!bFirst) {
          bInBandPump = 1;
          if (!PumpMessages(rGuard)) return;
          bInBandPump = 0;
          if (bAborted) return;
        }
        bFirst = false;
        // The whole metafile is played again for each band.
        pPage->aMtf.Play(*this);
      }
    } else {
      pPage->aMtf.Play(*this);
    }
    if (!EndPage() || rGuard.bGone) return;
  }
}
