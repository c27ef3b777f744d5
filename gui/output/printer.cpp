/*
 * Runs print jobs and keeps a printer and its helper printer apart when callbacks end or delete
 * either of them. The calls go StartJob, then StartPage and EndPage around the drawing of a page,
 * then EndJob or AbortJob. In direct mode these lead to the system's calls on the DC. In queue
 * mode pages move from pCurPage into pPageQueue, and the second printer reports back through the
 * Queue...Hdl links, which replay its events as the parent's own. When it ends, both forget each
 * other and PrinterTrash deletes it from a timer.
 */
#include "output/printer.h"

#include <new>

#include "foundation/brushcache.h"
#include "foundation/fontcache.h"
#include "foundation/pencache.h"
#include "kutils/keyedtable.h"
#include "kutils/list.h"
#include "output/outputdata.h"
#include "output/printerqueues.h"
#include "output/printsupport.h"

// Guards live on the stack and form a chain through pOuter, innermost first, so nested calls can
// all be told when the printer goes.
Printer::PumpGuard::PumpGuard(Printer& rPrinter) : pPrinter(&rPrinter), pOuter(rPrinter.pGuards) {
  rPrinter.pGuards = this;
}

Printer::PumpGuard::~PumpGuard() {
  // A marked guard must not touch pPrinter, which no longer exists. Otherwise this guard heads the
  // chain, since guards end in reverse order of their making.
  if (!bGone) pPrinter->pGuards = pOuter;
}

// ---- Construction ---------------------------------------------------------------------------

Printer::Printer() {
  Construct();
  ChooseQueue(GetDefaultPrinter());
  bDefaultPrinter = 1;
  // MakeDefaultJobSetup clears the four names when it fails, so a printer without a usable queue
  // is still a valid object, recognised by its empty name.
  if (!MakeDefaultJobSetup()) ResetJobFields();
}

Printer::Printer(const String& rQueueName) {
  Construct();
  ChooseQueue(rQueueName);
  static_cast<void>(MakeDefaultJobSetup());
}

void Printer::Construct() {
  SetPrinterOwner(*this);
  ResetJobFields();
}

// An unknown name falls back to the default queue silently. A caller that must know whether the
// queue exists has to look it up itself, as SetFromDialogData does.
void Printer::ChooseQueue(const String& rQueueName) {
  const PrinterQueueList* pList = GetPrinterQueues();
  const PrinterQueue* pQueue = pList ? pList->Find(rQueueName) : nullptr;
  if (!pQueue && pList) pQueue = pList->Find(GetDefaultPrinter());
  if (!pQueue) {
    aPrinterName = aDeviceName = aPortName = aDriverName = String();
    return;
  }
  aPrinterName = pQueue->aQueueName;
  aDeviceName = pQueue->aDevice;
  aPortName = pQueue->aPort;
  aDriverName = pQueue->aDriver;
}

void Printer::ResetJobFields() {
  ePaper = PAPER_USER;
  nQuality = 0;
  bLandscape = 0;
  nBinCount = 0;
  nPaperBin = 0;
  nQueueMode = 0;
  nCurPage = 0;
  nPrintPage = 0;
  nCopyCount = 1;
  bCollate = 0;
  bDriverCopies = 0;
  bJobActive = 0;
  bPrintRunning = 0;
  // The device's entries point into the old caches.
  ForgetCacheEntries();
  pPenCache.reset(new (std::nothrow) PenCache);
  pBrushCache.reset(new (std::nothrow) BrushCache);
  pFontCache.reset(new (std::nothrow) FontCache);
  nJobId = 0;
  pEndJobTimer.reset();
  pQueueTimer.reset();
  bBanding = bAborted = bInAbortProc = bInBandPump = 0;
  bInQueuePage = bIsQueuePrinter = bDocumentCounted = 0;
  // The list holds bare pointers, so its pages are freed before the list itself goes.
  ClearQueue();
  pPageQueue.reset();
  FreePage(pCurPage);
  pCurPage = nullptr;
  pPageJobSetup.reset();
  pQueuePrinter = nullptr;
  pQueueParent = nullptr;
  nError = 0;
}

Printer::~Printer() {
  for (PumpGuard* p = pGuards; p; p = p->pOuter) p->bGone = true;
  pGuards = nullptr;
  // Detaching comes before the abort: it cuts the queue printer's links, so its end cannot call
  // back into a printer that is being destroyed.
  DetachQueuePrinter();
  if (pQueueParent && pQueueParent->pQueuePrinter == this) pQueueParent->pQueuePrinter = nullptr;
  pQueueParent = nullptr;
  AbortJob();
  // A document whose end is pending is finished now: its timer goes with the printer.
  FinishDocumentNow();
  ClearQueue();
  pPageQueue.reset();
  FreePage(pCurPage);
  pCurPage = nullptr;
  pEndJobTimer.reset();
  pQueueTimer.reset();
  ReleaseDC();
  ForgetCacheEntries();
}

// ---- The page queue -------------------------------------------------------------------------

void Printer::FreePage(QueuedPage* pPage) {
  // The end mark is an address with no object behind it and must not be dereferenced or deleted.
  if (!pPage || pPage == PrintEndMark()) return;
  pPage->aMtf.Stop();
  delete pPage;
}

void Printer::ClearQueue() {
  if (!pPageQueue) return;
  while (pPageQueue->Count()) FreePage(static_cast<QueuedPage*>(pPageQueue->Remove(0u)));
}

uint32_t Printer::GetQueuedCount() const { return pPageQueue ? pPageQueue->Count() : 0; }

// The queue keeps the page. The answer can be the end mark, so compare it with PrintEndMark()
// before reading from it.
QueuedPage* Printer::GetQueuedPage(uint32_t n) const {
  return pPageQueue ? static_cast<QueuedPage*>(pPageQueue->GetObject(n)) : nullptr;
}

void Printer::DropQueuedPage(uint32_t n) {
  if (pPageQueue && n < pPageQueue->Count())
    FreePage(static_cast<QueuedPage*>(pPageQueue->Remove(n)));
}

void Printer::SetQueueMode(uint16_t nMode) {
  if (IsBusy()) return;
  nQueueMode = nMode;
  if (nMode && !pPageQueue) pPageQueue.reset(new (std::nothrow) List);
  // Going back to direct mode discards the pages still waiting.
  if (!nMode) {
    ClearQueue();
    pPageQueue.reset();
  }
}

void Printer::QueuePage(QueuedPage* pPage) {
  // Without a queue (or memory for its entry) the page has nowhere to go.
  if (!pPageQueue || !pPageQueue->Insert(pPage)) FreePage(pPage);
}

// ---- The handlers ---------------------------------------------------------------------------

int32_t Printer::Error() { return aErrorHdl.Call(this); }
int32_t Printer::StartPrint() { return aStartPrintHdl.Call(this); }
int32_t Printer::EndPrint() { return aEndPrintHdl.Call(this); }
int32_t Printer::PrintPage() { return aPrintPageHdl.Call(this); }

// ---- Jobs -----------------------------------------------------------------------------------

bool Printer::StartJob(const String& rJobName) {
  // A document whose end is pending still holds the DC the new one would take.
  if (IsBusy() || pEndJobTimer) return false;
  aJobName = rJobName;
  nCurPage = 1;
  if (nQueueMode) {
    bInQueuePage = 0;
    bJobActive = 1;
    pPageJobSetup.reset();
    EnableOutput(false);
    if (rJobName.Equals(PRINTER_PREVIEW_JOB)) return true;
    auto* pQueue = new (std::nothrow) Printer(aPrinterName);
    if (pQueue) {
      // This has to precede SetPrinterProps, whose ReadSettings takes the copy count from the
      // driver's block only when bDriverCopies is set. Otherwise the count is handed over here and
      // stays.
      pQueue->bDriverCopies = bDriverCopies;
      if (!bDriverCopies) pQueue->nCopyCount = nCopyCount;
      pQueue->SetStartPrintHdl(Link::Create<&Printer::QueueStartHdl>(this));
      pQueue->SetEndPrintHdl(Link::Create<&Printer::QueueEndHdl>(this));
      pQueue->SetPrintPageHdl(Link::Create<&Printer::QueuePageHdl>(this));
      pQueue->SetErrorHdl(Link::Create<&Printer::QueueErrorHdl>(this));
      static_cast<void>(pQueue->SetPrinterProps(*this));
      pQueue->pQueueParent = this;
      pQueue->bIsQueuePrinter = 1;
      // Set before the queue printer starts, because its StartJob already calls the handlers
      // linked above.
      pQueuePrinter = pQueue;
      if (pQueue->StartJob(rJobName)) return true;
    }
    bJobActive = 0;
    aJobName = String();
    nCurPage = 0;
    // The error is read before the queue printer is deleted.
    nError = pQueue ? pQueue->nError : PRINTER_ERROR_GENERAL;
    if (pQueue) {
      pQueue->pQueueParent = nullptr;
      delete pQueue;
    }
    pQueuePrinter = nullptr;
    EnableOutput(true);
    return false;
  }
  bJobActive = 1;
  bPrintRunning = 1;
  EnableOutput(true);
  if (StartDocument()) {
    nPrintPage = 0;
    StartPrint();
    return true;
  }
  bJobActive = 0;
  bPrintRunning = 0;
  aJobName = String();
  nCurPage = 0;
  return false;
}

bool Printer::StartPage() {
  if (!bJobActive) return false;
  if (!nQueueMode) {
    const int16_t nResult = hDC ? SystemStartPage() : int16_t{-1};
    // Zero counts as a failure here, while EndPage accepts it. Without a DC the result is -1, a
    // general error.
    if (nResult <= 0) return PageFailed(nResult);
    ReselectObjects();
    nError = 0;
    ++nPrintPage;
    // The handler may delete this printer, and the page count below would then be written into
    // freed memory.
    PumpGuard aGuard(*this);
    PrintPage();
    if (aGuard.bGone) return false;
  } else {
    FreePage(pCurPage);
    // Without memory the page is not recorded, yet the call succeeds; EndPage then finds no
    // pCurPage and queues nothing.
    pCurPage = new (std::nothrow) QueuedPage;
    if (pCurPage) {
      pCurPage->nPage = nCurPage;
      pCurPage->aMtf.Record(*this);
      pCurPage->aMtf.RecordDeviceState();
    }
  }
  ++nCurPage;
  return true;
}

bool Printer::EndPage() {
  if (!bJobActive) return false;
  if (!nQueueMode) {
    DeselectObjects();
    PumpGuard aGuard(*this);
    const int16_t nResult = hDC ? SystemEndPage() : int16_t{-1};
    // Checked before the result, since even PageFailed would touch the deleted printer.
    if (aGuard.bGone) return false;
    if (nResult < 0) return PageFailed(nResult);
    nError = 0;
    PrintPage();
    if (aGuard.bGone) return false;
  } else if (pCurPage) {
    pCurPage->aMtf.Stop();
    bInQueuePage = 1;
    // A setting changed since the last queued page travels with this one. The move leaves
    // pPageJobSetup null, so the next page carries a setup only after another change.
    pCurPage->pJobSetup = std::move(pPageJobSetup);
    QueuedPage* pPage = pCurPage;
    pCurPage = nullptr;
    QueuePage(pPage);
    bInQueuePage = 0;
  }
  ++nCurPage;
  return true;
}

bool Printer::EndJob() {
  if (!bJobActive) return false;
  bJobActive = 0;
  if (nQueueMode) {
    // A page that was started but not ended is queued too, ahead of the end mark.
    if (pCurPage) {
      pCurPage->aMtf.Stop();
      pCurPage->pJobSetup = std::move(pPageJobSetup);
      QueuedPage* pPage = pCurPage;
      pCurPage = nullptr;
      bInQueuePage = 1;
      QueuePage(pPage);
      bInQueuePage = 0;
    }
    EnableOutput(true);
    bInQueuePage = 1;
    QueuePage(PrintEndMark());
    bInQueuePage = 0;
    nCurPage = 0;
    // The queue printer may still be printing: bPrintRunning, once set by QueueStartHdl, keeps
    // this printer busy until QueueEndHdl. A preview job has no queue printer and is over here.
    return true;
  }
  const bool bEnded = EndDocument();
  nPrintPage = 0;
  nCurPage = 0;
  return bEnded;
}

bool Printer::AbortJob() {
  // Recording is finished but the queue printer still prints, so the abort is meant for it.
  if (pQueuePrinter && pQueuePrinter->bPrintRunning && !bJobActive)
    return pQueuePrinter->AbortJob();
  if (!bJobActive) return false;
  bJobActive = 0;
  nCurPage = 0;
  if (!nQueueMode) {
    bool bEnded = false;
    if (hDC) {
      bAborted = 1;
      bEnded = EndDocument();
    } else {
      nError = PRINTER_ERROR_GENERAL;
    }
    bPrintRunning = 0;
    nPrintPage = 0;
    return bEnded;
  }
  FreePage(pCurPage);
  pCurPage = nullptr;
  pPageJobSetup.reset();
  EnableOutput(true);
  // This printer's own job is already closed here, so a QueueEndHdl called from this abort skips
  // its job branch.
  if (pQueuePrinter) pQueuePrinter->AbortJob();
  return true;
}

bool Printer::PageFailed(int16_t nResult) {
  // For example, -3 gives PRINTER_ERROR_ABORT without a call of Error(), while -1 gives
  // PRINTER_ERROR_GENERAL and calls it.
  const bool bAbort = nResult == -2 || nResult == -3;  // SP_APPABORT, SP_USERABORT
  nError = bAbort ? PRINTER_ERROR_ABORT : PRINTER_ERROR_GENERAL;
  PumpGuard aGuard(*this);
  if (!bAbort) Error();
  if (aGuard.bGone) return false;
  // The system has ended the job already: the printer's job ends with it.
  const uint32_t nCode = nError;
  AbortJob();
  // AbortJob may write nError itself, so the code of the first failure is put back.
  nError = nCode;
  return false;
}

// ---- The queue printer and its parent ---------------------------------------------------------

int32_t Printer::QueueStartHdl(Printer* pQueue) {
  bPrintRunning = 1;
  nPrintPage = pQueue->nPrintPage;
  StartPrint();
  // StartJob zeroes the queue printer's nPrintPage before StartPrint, so this first report carries
  // page 0.
  PrintPage();
  return 0;
}

int32_t Printer::QueuePageHdl(Printer* pQueue) {
  nPrintPage = pQueue->nPrintPage;
  PrintPage();
  return 0;
}

int32_t Printer::QueueErrorHdl(Printer* pQueue) {
  nError = pQueue->nError;
  Error();
  return 0;
}

int32_t Printer::QueueEndHdl(Printer* pQueue) {
  bPrintRunning = 0;
  nPrintPage = 0;
  ClearQueue();
  // A queue printer that ended before the job did (an error, an abort) ends the job too.
  if (bJobActive) {
    bJobActive = 0;
    FreePage(pCurPage);
    pCurPage = nullptr;
    pPageJobSetup.reset();
    EnableOutput(true);
    nCurPage = 0;
  }
  // A zero does not overwrite an error that was stored earlier.
  if (pQueue->nError) nError = pQueue->nError;
  // Done before EndPrint, so that a handler there finds no old queue printer attached. EndPrint
  // comes last because its handler may also delete this printer, and nothing of it is read
  // afterwards.
  DetachQueuePrinter();
  bPrintRunning = 0;
  EndPrint();
  return 0;
}

void Printer::DetachQueuePrinter() {
  Printer* pQueue = pQueuePrinter;
  if (!pQueue) return;
  // Both pointers are cleared first, so a nested call returns at once.
  pQueuePrinter = nullptr;
  pQueue->pQueueParent = nullptr;
  pQueue->aStartPrintHdl = pQueue->aEndPrintHdl = pQueue->aPrintPageHdl = pQueue->aErrorHdl =
      Link();
  // Its job ends by itself and then it goes; an idle one goes from the next message, since this
  // may run inside one of its own calls.
  if (pQueue->bJobActive || pQueue->bPrintRunning)
    pQueue->AbortJob();
  else
    PrinterTrash::DeleteLater(pQueue);
}

// ---- The trash of queue printers ----------------------------------------------------------------

PrinterTrash::PrinterTrash() : pPrinters(new (std::nothrow) List) {}

PrinterTrash::~PrinterTrash() {
  // The timer goes first, so Empty cannot run on a list that is being taken down.
  pTimer.reset();
  while (pPrinters && pPrinters->Count()) delete static_cast<Printer*>(pPrinters->Remove(0u));
}

// The trash is made on first use and shared by the library through OutputData. One timer serves it
// and is started again with each printer added.
void PrinterTrash::DeleteLater(Printer* pPrinter) {
  OutputData* pData = GetOutputData();
  if (!pData) return;
  if (!pData->pPrinterTrash) pData->pPrinterTrash.reset(new (std::nothrow) PrinterTrash);
  PrinterTrash* pTrash = pData->pPrinterTrash.get();
  // Without memory the printer is kept: deleting it here could pull it from under its caller.
  if (!pTrash || !pTrash->pPrinters || !pTrash->pPrinters->Insert(pPrinter)) return;
  if (!pTrash->pTimer)
    pTrash->pTimer = CreatePrintTimer(0, false, Link::Create<&PrinterTrash::Empty>(pTrash));
  if (pTrash->pTimer) pTrash->pTimer->Start();
}

uint32_t PrinterTrash::GetCount() const { return pPrinters ? pPrinters->Count() : 0; }

int32_t PrinterTrash::Empty(PrintTimer*) {
  // A printer deleted here may send its own queue printer after it; it goes in the same pass.
  while (pPrinters->Count()) delete static_cast<Printer*>(pPrinters->Remove(0u));
  return 0;
}
