// Printers on the fake drivers: queues from WIN.INI, jobs in direct and queue mode page by page
// with their pixels, bands, the abort procedure, the spooler's faults, and printers that go
// while they print.
#include <memory>
#include <vector>

#include "kutils/keyedtable.h"
#include "kutils/list.h"
#include "output/outputdata.h"
#include "output/printerqueues.h"
#include "printerfixture.h"

namespace printtest {
namespace {

using win16::printing::JobState;

// AddDevice splits the value at its commas: the first part is the driver and each part after it
// makes one queue named "device,port". The three values give 2 + 0 + 2 queues, because "DRV2"
// names no port and the trailing comma of ",LPT3:," counts as an empty port.
TEST(PrinterQueues, EachPortOfADevicesEntryIsAQueue) {
  PrinterQueueList aList;
  aList.AddDevice("Printer1", "DRV1,LPT1:,FILE:");
  aList.AddDevice("NoPort", "DRV2");
  aList.AddDevice("Printer3", ",LPT3:,");
  ASSERT_EQ(aList.Count(), 4);
  EXPECT_EQ(aList.Get(0)->aQueueName, String("Printer1,LPT1:"));
  EXPECT_EQ(aList.Get(1)->aQueueName, String("Printer1,FILE:"));
  EXPECT_EQ(aList.Get(1)->aDriver, String("DRV1"));
  EXPECT_EQ(aList.Get(2)->aDriver, String(""));
  EXPECT_EQ(aList.Get(2)->aPort, String("LPT3:"));
  EXPECT_EQ(aList.Get(3)->aQueueName, String("Printer3,"));
  // With four queues the last index is 3; one past it gives null instead of reading beyond the
  // list.
  EXPECT_EQ(aList.Get(4), nullptr);
  EXPECT_EQ(aList.Find("Printer1,FILE:"), aList.Get(1));
  // A lookup needs the whole queue name, since a device alone could stand for several ports.
  EXPECT_EQ(aList.Find("Printer1"), nullptr);
}

// Only the second field, the driver, is cut out. Whatever follows it stays as it is, further
// commas included, and a value without a port yields the bare device with no comma behind it.
TEST(PrinterQueues, DefaultPrinterIsDeviceAndPort) {
  EXPECT_EQ(DefaultPrinterOf("Printer1,DRV1,LPT1:"), String("Printer1,LPT1:"));
  EXPECT_EQ(DefaultPrinterOf("Printer1,DRV1"), String("Printer1"));
  EXPECT_EQ(DefaultPrinterOf("Printer1"), String("Printer1"));
  EXPECT_EQ(DefaultPrinterOf("Printer1,DRV1,LPT1:,x"), String("Printer1,LPT1:,x"));
  EXPECT_EQ(DefaultPrinterOf(""), String(""));
}

TEST_F(PrinterTest, QueuesComeFromWinIni) {
  ASSERT_EQ(GetPrinterQueueCount(), 3);
  EXPECT_EQ(GetPrinterQueueName(0), String(kPostScriptQueue));
  EXPECT_EQ(GetPrinterQueueName(1), String(kDotMatrixQueue));
  EXPECT_EQ(GetPrinterQueueName(2), String("Dot Matrix Printer,FILE:"));
  // An index past the last queue gives an empty name.
  EXPECT_EQ(GetPrinterQueueName(3), String(""));
  EXPECT_EQ(GetDefaultPrinter(), String(kPostScriptQueue));
}

TEST_F(PrinterTest, PrinterIsMadeOnItsQueueWithTheDriversDefaults) {
  Printer aDefault;
  EXPECT_TRUE(aDefault.IsDefaultPrinter());
  EXPECT_EQ(aDefault.GetPrinterName(), String(kPostScriptQueue));
  EXPECT_EQ(aDefault.GetDriverName(), String("PSPRINT"));
  EXPECT_EQ(aDefault.GetJobSetup().GetDeviceName(), String("PostScript Printer"));
  // The job setup is larger than its fixed part only when the driver's own settings are stored
  // behind it.
  EXPECT_GT(aDefault.GetJobSetup().GetSize(), JOBSETUP_DRIVERDATA_SIZE);
  EXPECT_GT(aDefault.GetOutputSizePixel().Width(), 0);
  EXPECT_GT(aDefault.GetPaperSizePixel().Height(), aDefault.GetOutputSizePixel().Height());
  EXPECT_GT(aDefault.GetPageOffsetPixel().X(), 0);
  EXPECT_EQ(aDefault.GetPaperBinCount(), 4);
  EXPECT_EQ(aDefault.GetPaperBinName(2), String("Manual Feed"));
  // The four bins are numbered 0 to 3, so 4 is the first index out of range and has an empty name.
  EXPECT_EQ(aDefault.GetPaperBinName(4), String(""));

  Printer aDot(kDotMatrixQueue);
  EXPECT_FALSE(aDot.IsDefaultPrinter());
  EXPECT_EQ(aDot.GetPortName(), String("LPT2:"));
  EXPECT_EQ(aDot.GetJobSetup().GetPrinterName(), String(kDotMatrixQueue));

  Printer aUnknown("No Such Printer,LPT9:");
  // A queue name that is not in the list falls back to the default queue, so a caller that needs a
  // certain printer has to compare the name afterwards.
  EXPECT_EQ(aUnknown.GetPrinterName(), String(kPostScriptQueue));
}

TEST_F(PrinterTest, WithoutADriverThePrinterHasNoQueueAndPrintsNothing) {
  win16::printing::InstallPrinter("Ghost", "NODRIVER", {"LPT3:"}, false);
  // The queue list is kept once it has been read. It has to be dropped after an installation, or
  // the new queue would not be found.
  FreePrinterQueues();
  Printer aGhost("Ghost,LPT3:");
  // This differs from an unknown queue name: the queue is listed but its driver cannot be loaded,
  // so the printer stays without a queue and does not fall back to the default one.
  EXPECT_EQ(aGhost.GetPrinterName(), String(""));
  EXPECT_FALSE(aGhost.StartJob("Nothing"));
  EXPECT_FALSE(aGhost.Setup());
}

// Both drivers: the PostScript one prints whole pages, the dot-matrix one bands.
class EachDriver : public PrinterTest, public testing::WithParamInterface<const char*> {
 protected:
  // The parameter is a plain character pointer; turning one side into a string compares the text
  // and not the addresses.
  bool Banding() const { return std::string(GetParam()) == kDotMatrixQueue; }
  // A direct job draws whole pages; the queue printer prints a banding device band by band.
  void ExpectThreePages(const win16::printing::PrintJob& rJob, bool bBands) {
    EXPECT_EQ(rJob.state, JobState::Done);
    // A fatal check in a helper leaves only the helper, and the calling test goes on. Here it
    // keeps the loop from indexing pages that do not exist.
    ASSERT_EQ(rJob.pages.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
      ExpectPage(rJob.pages[n - 1], n);
      if (bBands)
        EXPECT_GT(rJob.pages[n - 1].bands.size(), 2u);
      else
        EXPECT_TRUE(rJob.pages[n - 1].bands.empty());
    }
  }
};

// The whole life of a direct job: StartJob opens the document and its DC, each page goes to the
// driver as it is drawn, EndJob closes the document, and a timer finishes the clean-up.
TEST_P(EachDriver, DirectJobOfThreePages) {
  Printer aPrinter(GetParam());
  Handlers aHdl;
  aHdl.Attach(aPrinter);
  ASSERT_TRUE(aPrinter.StartJob("Three pages"));
  EXPECT_EQ(aHdl.nStarts, 1);
  // The open document is counted, and its DC leads to the printer in the print-job table.
  OutputData& rData = *GetOutputData();
  EXPECT_EQ(rData.nPrintDocuments, 1);
  ASSERT_NE(rData.pPrintJobTable, nullptr);
  EXPECT_EQ(rData.pPrintJobTable->Get(aPrinter.GetDC()), &aPrinter);
  ASSERT_TRUE(DrawPages(aPrinter, 1, 3));
  EXPECT_TRUE(aPrinter.EndJob());
  // The first EndJob already closed the job, so a second one is refused, even though the printer
  // still counts as printing until the timer fires.
  EXPECT_FALSE(aPrinter.EndJob());
  // The handler is called at the start and at the end of each page with the same number, hence
  // every page appears twice.
  EXPECT_EQ(aHdl.aPrintPages, (std::vector<uint16_t>{1, 1, 2, 2, 3, 3}));
  // The document ends from a timer.
  EXPECT_EQ(aHdl.nEnds, 0);
  EXPECT_TRUE(aPrinter.IsPrinting());
  // The document count drops within EndJob, while the end handler, the DC and the print-job table
  // wait for the timer.
  EXPECT_EQ(rData.nPrintDocuments, 0);
  Run(50);
  EXPECT_EQ(aHdl.nEnds, 1);
  EXPECT_FALSE(aPrinter.IsPrinting());
  EXPECT_FALSE(aPrinter.HasDC());
  // This printer was the only one in the table, and the table itself goes when its last printer
  // leaves.
  EXPECT_EQ(rData.pPrintJobTable, nullptr);
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0].document, "Three pages");
  ExpectThreePages(Jobs()[0], false);
  EXPECT_EQ(aHdl.nErrors, 0);
}

// In queue mode the pages are recorded first, and a second printer, the queue printer, prints them
// from timers while the clock runs. The parent keeps the handlers and the state that the program
// sees.
TEST_P(EachDriver, QueuedJobOfThreePagesPrintsInTheBackground) {
  Printer aPrinter(GetParam());
  Handlers aHdl;
  aHdl.Attach(aPrinter);
  aPrinter.SetQueueMode(1);
  ASSERT_TRUE(aPrinter.StartJob("Queued"));
  ASSERT_NE(aPrinter.GetQueuePrinter(), nullptr);
  ASSERT_TRUE(DrawPages(aPrinter, 1, 2));
  // Both page starts and page ends count.
  EXPECT_EQ(aPrinter.GetCurPage(), 5);
  // The clock has not moved since StartJob, so no timer has fired and both pages are still
  // waiting.
  ASSERT_EQ(aPrinter.GetQueuedCount(), 2u);
  // Because the page counter goes up twice for each page, page n is queued under 2n - 1: the first
  // as 1, the second as 3.
  EXPECT_EQ(aPrinter.GetQueuedPage(0)->nPage, 1);
  EXPECT_EQ(aPrinter.GetQueuedPage(1)->nPage, 3);
  ASSERT_TRUE(aPrinter.StartPage());
  DrawPage(aPrinter, 3);
  ASSERT_TRUE(aPrinter.EndPage());
  EXPECT_TRUE(aPrinter.EndJob());
  // EndJob only closes the recording; the parent is printing until the queue printer has worked
  // through the queue.
  EXPECT_TRUE(aPrinter.IsPrinting());
  Run(400);
  EXPECT_EQ(aHdl.nStarts, 1);
  EXPECT_EQ(aHdl.nEnds, 1);
  EXPECT_EQ(aHdl.nErrors, 0);
  EXPECT_FALSE(aPrinter.IsPrinting());
  EXPECT_EQ(aPrinter.GetQueuePrinter(), nullptr);
  EXPECT_EQ(aPrinter.GetQueuedCount(), 0u);
  ASSERT_EQ(Jobs().size(), 1u);
  ExpectThreePages(Jobs()[0], Banding());
  // The parent saw each printed page start and end.
  EXPECT_EQ(aHdl.aPrintPages, (std::vector<uint16_t>{0, 1, 1, 2, 2, 3, 3}));
}

INSTANTIATE_TEST_SUITE_P(Drivers, EachDriver, testing::Values(kPostScriptQueue, kDotMatrixQueue),
                         [](const testing::TestParamInfo<const char*>& r) {
                           // Test names may hold only letters, digits and underscores, and the
                           // queue names contain spaces, a comma and a colon, so each is mapped to
                           // a plain word.
                           return std::string(r.param) == kDotMatrixQueue ? "DotMatrix"
                                                                          : "PostScript";
                         });

// Catches the short time between the end of a queued job and the deletion of its queue printer,
// and ends the library just then.
TEST_F(PrinterTest, TheLibraryEndDeletesAQueuePrinterStillWaitingForItsDeletion) {
  auto pPrinter = std::make_unique<Printer>();
  Handlers aHdl;
  aHdl.Attach(*pPrinter);
  pPrinter->SetQueueMode(1);
  ASSERT_TRUE(pPrinter->StartJob("Last job"));
  ASSERT_TRUE(DrawPages(*pPrinter, 1, 1));
  ASSERT_TRUE(pPrinter->EndJob());
  // The clock stops at the very millisecond in which the end handler was called. One long run
  // would go on and give the waiting queue printer time to be deleted.
  for (int n = 0; n < 400 && !aHdl.nEnds; ++n) Run(1);
  ASSERT_EQ(aHdl.nEnds, 1);
  // The queue printer went to the trash within its own end; the library end empties it (the
  // fixture then checks that nothing is left).
  ASSERT_NE(GetOutputData()->pPrinterTrash, nullptr);
  EXPECT_EQ(GetOutputData()->pPrinterTrash->GetCount(), 1u);
  // The parent goes before the library does, which leaves only the queue printer in the trash for
  // EndLibrary to delete.
  pPrinter.reset();
  EndLibrary();
}

TEST_F(PrinterTest, QueuePrinterWaitsForAsManyPagesAsTheQueueModeSays) {
  Printer aPrinter;
  // With mode 3 printing may start only when three pages are waiting; two must stay queued however
  // long the clock runs.
  aPrinter.SetQueueMode(3);
  ASSERT_TRUE(aPrinter.StartJob("Three at a time"));
  ASSERT_TRUE(DrawPages(aPrinter, 1, 2));
  Run(200);
  // Either no document was opened yet or it has no page; the test accepts both, as only printed
  // pages matter here.
  EXPECT_TRUE(Jobs().empty() || Jobs()[0].pages.empty());
  EXPECT_EQ(aPrinter.GetQueuedCount(), 2u);
  ASSERT_TRUE(aPrinter.StartPage());
  DrawPage(aPrinter, 3);
  ASSERT_TRUE(aPrinter.EndPage());
  Run(60);
  ASSERT_EQ(Jobs().size(), 1u);
  // The third page released the queue, but 60 ms are enough for one page only. This shows that the
  // pages are printed one after another from timers and not in one go.
  EXPECT_EQ(Jobs()[0].pages.size(), 1u);
  // After EndJob the rest is printed although fewer than three pages remain; otherwise the end of
  // a job would wait forever.
  EXPECT_TRUE(aPrinter.EndJob());
  Run(300);
  EXPECT_EQ(Jobs()[0].pages.size(), 3u);
  EXPECT_EQ(Jobs()[0].state, JobState::Done);
}

TEST_F(PrinterTest, PreviewJobRecordsAndPrintsNothing) {
  Printer aPrinter;
  aPrinter.SetQueueMode(2);
  ASSERT_TRUE(aPrinter.StartJob(PRINTER_PREVIEW_JOB));
  // The preview job name overrides the queue mode: pages are recorded, but no queue printer is
  // made to take them out.
  EXPECT_EQ(aPrinter.GetQueuePrinter(), nullptr);
  ASSERT_TRUE(DrawPages(aPrinter, 1, 2));
  EXPECT_TRUE(aPrinter.EndJob());
  Run(200);
  EXPECT_TRUE(Jobs().empty());
  // Two pages and the end mark; each page holds its recorded drawing.
  ASSERT_EQ(aPrinter.GetQueuedCount(), 3u);
  // DrawPage sets a pen and a brush and draws a rectangle, so a recording that really holds the
  // page has more than one action.
  EXPECT_GT(aPrinter.GetQueuedPage(0)->aMtf.GetActionCount(), 1u);
  EXPECT_EQ(aPrinter.GetQueuedPage(2), PrintEndMark());
}

TEST_F(PrinterTest, TwoCopiesOnADriverWithoutCopiesPrintEachPageTwice) {
  Printer aPrinter(kDotMatrixQueue);
  ASSERT_TRUE(aPrinter.SetCopyCount(2, false));
  // This driver does not make copies itself, so the repeats have to come from printing each
  // recorded page again.
  EXPECT_FALSE(aPrinter.IsDriverCopies());
  aPrinter.SetQueueMode(1);
  ASSERT_TRUE(aPrinter.StartJob("Copies"));
  ASSERT_TRUE(DrawPages(aPrinter, 1, 2));
  ASSERT_TRUE(aPrinter.EndJob());
  Run(400);
  ASSERT_EQ(Jobs().size(), 1u);
  // Two pages in two copies make four printed pages, in the order 1, 1, 2, 2 and not 1, 2, 1, 2.
  ASSERT_EQ(Jobs()[0].pages.size(), 4u);
  for (int n : {0, 1}) ExpectPage(Jobs()[0].pages[n], 1);
  for (int n : {2, 3}) ExpectPage(Jobs()[0].pages[n], 2);
}

TEST_F(PrinterTest, APageAfterAPaperChangeCarriesItsJobSetupAndResetsTheDevice) {
  Printer aPrinter;
  aPrinter.SetQueueMode(1);
  ASSERT_TRUE(aPrinter.StartJob("Turned"));
  ASSERT_TRUE(aPrinter.StartPage());
  DrawPage(aPrinter, 1);
  ASSERT_TRUE(aPrinter.EndPage());
  // The paper may be turned between two pages of an open job; the change is stored with the next
  // page and reaches the device only when that page is printed.
  ASSERT_TRUE(aPrinter.SetOrientation(true));
  ASSERT_TRUE(aPrinter.StartPage());
  DrawPage(aPrinter, 2);
  ASSERT_TRUE(aPrinter.EndPage());
  // The queue has to be looked at before the clock runs, because printing empties it. Null means
  // that the page needs no change of the device.
  EXPECT_EQ(aPrinter.GetQueuedPage(0)->pJobSetup, nullptr);
  ASSERT_NE(aPrinter.GetQueuedPage(1)->pJobSetup, nullptr);
  ASSERT_TRUE(aPrinter.EndJob());
  Run(300);
  ASSERT_EQ(Jobs().size(), 1u);
  ASSERT_EQ(Jobs()[0].pages.size(), 2u);
  const auto& rFirst = Jobs()[0].pages[0];
  const auto& rSecond = Jobs()[0].pages[1];
  EXPECT_LT(rFirst.paperWidth, rFirst.paperHeight);
  EXPECT_GT(rSecond.paperWidth, rSecond.paperHeight);
  // The bar still reaches from top to bottom, as DrawPage asks for the page height after the paper
  // was turned.
  ExpectPage(rSecond, 2);
}

// ---- Ending a job early -------------------------------------------------------------------------

// A window whose WM_USER message aborts the job of a printer, or deletes the printer.
struct Intervention {
  // Static, because a window procedure is a plain function without an object; the test sets the
  // pointers before it posts the message.
  static inline Printer* pAbort = nullptr;
  // Points to the owning pointer and not to the printer, so that the deletion also leaves the
  // test's own pointer null.
  static inline std::unique_ptr<Printer>* pDelete = nullptr;
  static win16::LRESULT Proc(win16::HWND h, win16::UINT m, win16::WPARAM w, win16::LPARAM l) {
    if (m == win16::WM_USER) {
      if (pAbort) pAbort->AbortJob();
      if (pDelete) pDelete->reset();
      return 0;
    }
    return win16::DefWindowProc(h, m, w, l);
  }
  static win16::HWND Window() {
    win16::WNDCLASS aClass;
    aClass.lpfnWndProc = &Proc;
    aClass.lpszClassName = "PrintIntervention";
    win16::RegisterClass(&aClass);
    return win16::CreateWindow("PrintIntervention", nullptr, win16::WS_POPUP, 0, 0, 10, 10, 0, 0, 0,
                               nullptr);
  }
  Intervention() = default;
  // Clears both pointers, so that a window in a later test cannot act on a printer that is gone.
  ~Intervention() {
    pAbort = nullptr;
    pDelete = nullptr;
  }
};

TEST_F(PrinterTest, AbortProcedureCancelsTheJobMidway) {
  Printer aPrinter;
  Handlers aHdl;
  aHdl.Attach(aPrinter);
  // Declared after the printer and therefore destroyed before it, which clears pAbort while the
  // printer still exists.
  Intervention aIntervene;
  Intervention::pAbort = &aPrinter;
  const win16::HWND hWnd = Intervention::Window();
  ASSERT_TRUE(aPrinter.StartJob("Cancelled"));
  ASSERT_TRUE(aPrinter.StartPage());
  DrawPage(aPrinter, 1);
  ASSERT_TRUE(aPrinter.EndPage());
  ASSERT_TRUE(aPrinter.StartPage());
  DrawPage(aPrinter, 2);
  // The user's cancel waits in the queue; the abort procedure handles it while the page ends.
  win16::PostMessage(hWnd, win16::WM_USER, 0, 0);
  // AbortJob runs inside this call, from the message pump of the abort procedure, so EndPage has
  // to notice on return that its job is gone.
  EXPECT_FALSE(aPrinter.EndPage());
  EXPECT_EQ(aPrinter.GetError(), PRINTER_ERROR_ABORT);
  EXPECT_FALSE(aPrinter.IsJobActive());
  EXPECT_FALSE(aPrinter.StartPage());
  Run(50);
  // A cancelled job still reports its end, from the timer as usual, but it is not reported as an
  // error.
  EXPECT_EQ(aHdl.nEnds, 1);
  EXPECT_EQ(aHdl.nErrors, 0);
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0].state, JobState::Aborted);
  // Only the page that was ended before the cancel counts; the one in progress is dropped.
  EXPECT_EQ(Jobs()[0].pages.size(), 1u);
  win16::DestroyWindow(hWnd);
}

TEST_F(PrinterTest, CancelBetweenBandsAbortsTheQueuedJob) {
  Printer aPrinter(kDotMatrixQueue);
  Handlers aHdl;
  aHdl.Attach(aPrinter);
  Intervention aIntervene;
  Intervention::pAbort = &aPrinter;
  // Static, since the member function of a local class cannot use an automatic variable of the
  // function around it.
  static win16::HWND hWnd = Intervention::Window();
  // When the second page starts printing, the user cancels; the band pump handles it.
  struct Canceller {
    int32_t OnPage(Printer* p) {
      // The message is posted and AbortJob is not called here, so the cancel takes effect in the
      // pump between two bands and not inside the handler.
      if (p->GetCurPrintPage() == 2) win16::PostMessage(hWnd, win16::WM_USER, 0, 0);
      return 0;
    }
  } aCanceller;
  // Replaces the page handler set by Attach; the start, end and error handlers stay in place.
  aPrinter.SetPrintPageHdl(Link::Create<&Canceller::OnPage>(&aCanceller));
  aPrinter.SetQueueMode(1);
  ASSERT_TRUE(aPrinter.StartJob("Cancelled in bands"));
  ASSERT_TRUE(DrawPages(aPrinter, 1, 3));
  ASSERT_TRUE(aPrinter.EndJob());
  Run(400);
  EXPECT_EQ(aHdl.nEnds, 1);
  EXPECT_EQ(aPrinter.GetQueuePrinter(), nullptr);
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0].state, JobState::Aborted);
  EXPECT_EQ(Jobs()[0].pages.size(), 1u);
  win16::DestroyWindow(hWnd);
}

TEST_F(PrinterTest, ScriptedOutOfDiskEndsTheDirectJobAsAnError) {
  Printer aPrinter;
  Handlers aHdl;
  aHdl.Attach(aPrinter);
  // The fault is set for page 2: the first EndPage succeeds and the second one fails.
  win16::printing::ScriptFault({win16::SP_OUTOFDISK, 2, 0});
  ASSERT_TRUE(aPrinter.StartJob("Full disk"));
  ASSERT_TRUE(aPrinter.StartPage());
  ASSERT_TRUE(aPrinter.EndPage());
  ASSERT_TRUE(aPrinter.StartPage());
  EXPECT_FALSE(aPrinter.EndPage());
  // The clock has not moved, so the error handler was called from within EndPage, whereas the end
  // handler again waits for the timer.
  EXPECT_EQ(aHdl.nErrors, 1);
  EXPECT_EQ(aPrinter.GetError(), PRINTER_ERROR_GENERAL);
  EXPECT_FALSE(aPrinter.IsJobActive());
  EXPECT_FALSE(aPrinter.StartPage());
  // The error has already closed the job, so there is nothing left to end.
  EXPECT_FALSE(aPrinter.EndJob());
  Run(50);
  EXPECT_EQ(aHdl.nEnds, 1);
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0].state, JobState::Failed);
  EXPECT_EQ(Jobs()[0].error, win16::SP_OUTOFDISK);
  EXPECT_EQ(Jobs()[0].pages.size(), 1u);
}

TEST_F(PrinterTest, ScriptedOutOfDiskEndsTheQueuedJobAsAnError) {
  Printer aPrinter(kDotMatrixQueue);
  Handlers aHdl;
  aHdl.Attach(aPrinter);
  win16::printing::ScriptFault({win16::SP_OUTOFDISK, 2, 0});
  aPrinter.SetQueueMode(1);
  ASSERT_TRUE(aPrinter.StartJob("Full disk"));
  // Recording does not touch the device, so all three pages and EndJob succeed; the fault strikes
  // later, when the queue printer reaches page 2.
  ASSERT_TRUE(DrawPages(aPrinter, 1, 3));
  ASSERT_TRUE(aPrinter.EndJob());
  Run(400);
  EXPECT_EQ(aHdl.nErrors, 1);
  EXPECT_EQ(aHdl.nEnds, 1);
  EXPECT_EQ(aPrinter.GetError(), PRINTER_ERROR_GENERAL);
  // The pages still waiting after the fault are thrown away with the job.
  EXPECT_EQ(aPrinter.GetQueuedCount(), 0u);
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0].state, JobState::Failed);
  EXPECT_EQ(Jobs()[0].pages.size(), 1u);
}

TEST_F(PrinterTest, PrintToFileAsksForTheFileAndWritesThePagesThere) {
  Printer aPrinter;
  aPrinter.SetPrintToFile(true);
  // The answer has to be scripted before StartJob, because the question for the file name is asked
  // during that call.
  win16::modal::Script({{win16::printing::kPrintToFile, win16::IDOK, false, "C:\\OUT.PS"}});
  ASSERT_TRUE(aPrinter.StartJob("To a file"));
  ASSERT_TRUE(DrawPages(aPrinter, 1, 1));
  ASSERT_TRUE(aPrinter.EndJob());
  Run(50);
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_TRUE(Jobs()[0].toFile);
  EXPECT_EQ(Jobs()[0].output, "C:\\OUT.PS");
  EXPECT_EQ(Jobs()[0].state, JobState::Done);
  // Cancelling the question refuses the document.
  win16::modal::Script({{win16::printing::kPrintToFile, win16::IDCANCEL, false, ""}});
  EXPECT_FALSE(aPrinter.StartJob("Not to a file"));
  // A cancelled question leaves the same error as a cancelled job.
  EXPECT_EQ(aPrinter.GetError(), PRINTER_ERROR_ABORT);
}

TEST_F(PrinterTest, AProgramThatQuitsStartsNoDocument) {
  Printer aPrinter;
  // Leaves a quit message waiting, which StartJob must notice before it opens a document.
  win16::PostQuitMessage(0);
  EXPECT_FALSE(aPrinter.StartJob("Too late"));
  EXPECT_FALSE(aPrinter.IsJobActive());
  EXPECT_TRUE(Jobs().empty());
  win16::MSG aMsg;
  // Takes the quit message out again, so that it does not reach whatever pumps messages next.
  while (win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE)) {
  }
}

TEST_F(PrinterTest, StartDocFailureIsAnAbortError) {
  Printer aPrinter;
  // Page 0 stands for the start of the document, so the fault strikes in StartJob before there is
  // any page.
  win16::printing::ScriptFault({win16::SP_ERROR, 0, 0});
  EXPECT_FALSE(aPrinter.StartJob("Refused"));
  EXPECT_EQ(aPrinter.GetError(), PRINTER_ERROR_ABORT);
  EXPECT_FALSE(aPrinter.IsJobActive());
  // The queue printer's failure leaves the parent idle with its error.
  aPrinter.SetQueueMode(1);
  // A fault strikes once and is then used up, so it is scripted again for queue mode. The
  // "Accepted" job below gets through for the same reason.
  win16::printing::ScriptFault({win16::SP_ERROR, 0, 0});
  EXPECT_FALSE(aPrinter.StartJob("Refused"));
  EXPECT_EQ(aPrinter.GetError(), PRINTER_ERROR_ABORT);
  EXPECT_EQ(aPrinter.GetQueuePrinter(), nullptr);
  EXPECT_TRUE(aPrinter.StartJob("Accepted"));
  EXPECT_TRUE(aPrinter.AbortJob());
  // Gives the aborted job time to finish from its timers before the printer is destroyed.
  Run(100);
}

TEST_F(PrinterTest, PrinterDeletedWhileTheAbortProcedurePumpsIsLeftAlone) {
  auto pPrinter = std::make_unique<Printer>();
  Intervention aIntervene;
  Intervention::pDelete = &pPrinter;
  const win16::HWND hWnd = Intervention::Window();
  // The call below needs a pointer of its own, because pPrinter becomes null while EndPage is
  // still running.
  Printer* p = pPrinter.get();
  ASSERT_TRUE(p->StartJob("Gone"));
  ASSERT_TRUE(p->StartPage());
  win16::PostMessage(hWnd, win16::WM_USER, 0, 0);
  // The printer is deleted inside this call. EndPage must not touch its members after the pump,
  // and p must not be used from here on.
  EXPECT_FALSE(p->EndPage());
  EXPECT_EQ(pPrinter, nullptr);
  Run(100);
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0].state, JobState::Aborted);
  win16::DestroyWindow(hWnd);
}

TEST_F(PrinterTest, PrinterDeletedWhileItsQueueIsPrinted) {
  auto pPrinter = std::make_unique<Printer>(kDotMatrixQueue);
  pPrinter->SetQueueMode(1);
  ASSERT_TRUE(pPrinter->StartJob("Orphaned"));
  ASSERT_TRUE(DrawPages(*pPrinter, 1, 3));
  ASSERT_TRUE(pPrinter->EndJob());
  // Long enough for the document to be open and too short for all three pages, so the deletion
  // falls in the middle of the job.
  Run(60);
  pPrinter.reset();
  Run(300);
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0].state, JobState::Aborted);
  // The exact number of pages depends on the timing; fewer than three shows that the job was cut
  // short.
  EXPECT_LT(Jobs()[0].pages.size(), 3u);
}

}  // namespace
}  // namespace printtest
