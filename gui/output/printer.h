// Printer: the output device of a printer queue of the system. An application draws on it
// page by page inside a print job, which runs in one of two modes:
// - direct: a document is open on the printer's DC, drawing goes to the device, pages are
//   started and ended with the system's page calls;
// - queue (queue mode above 0): drawing is only recorded, each page becomes a metafile handed
//   to QueuePage, and a second printer on the same queue, the queue printer, prints the queued
//   pages in the background, one per timer tick. A job named PRINTER_PREVIEW_JOB only records.
// The printer's settings live in its job setup and in its setting fields; the traffic with the
// printer driver that keeps them in step is in printer_setup_sys.cpp.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/link.h"
#include "kutils/string.h"
#include "output/gdimetafile.h"
#include "output/jobsetup.h"
#include "output/outputdevice.h"

class List;
class PrintTimer;
class PenCache;
class BrushCache;
class FontCache;

// The job name of a preview run: pages are recorded and queued, nothing is printed.
constexpr const char* PRINTER_PREVIEW_JOB = "XXX_KENVIRA_PREVIEW_XXX";

// nError: the job was aborted or its document could not be started; a printer error.
constexpr uint32_t PRINTER_ERROR_ABORT = 283;
constexpr uint32_t PRINTER_ERROR_GENERAL = 525;

enum PaperFormat : uint16_t {
  PAPER_A3 = 0,
  PAPER_A4 = 1,
  PAPER_A5 = 2,
  PAPER_B4 = 3,
  PAPER_B5 = 4,
  PAPER_LETTER = 5,
  PAPER_LEGAL = 6,
  PAPER_TABLOID = 7,
  PAPER_USER = 8,  // the size in aPaperSizePixel
};

enum PrinterSupport : uint16_t {
  SUPPORT_ORIENTATION = 0,
  SUPPORT_QUALITY = 1,
  SUPPORT_PAPERBIN = 2,
  SUPPORT_PAPERSIZE = 3,
  SUPPORT_PAPER = 4,
};

// A queued page: its number, the job setup to apply before it is printed (a setting changed
// while the job was recorded), and its drawing. Made by StartPage, freed by whoever takes it
// from the queue.
struct QueuedPage {
  uint16_t nPage = 0;
  std::unique_ptr<JobSetup> pJobSetup;
  GDIMetaFile aMtf;
};

// The entry that marks the end of a job in the page queue.
inline QueuedPage* PrintEndMark() { return reinterpret_cast<QueuedPage*>(~uintptr_t{0}); }

class Printer : public OutputDevice, public PrinterDeviceOwner {
 public:
  // The system's default printer.
  Printer();
  // The queue of that name; the default printer when no queue has it.
  explicit Printer(const String& rQueueName);
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  // Aborts a running job and gives up the queue, timers, caches and DC.
  ~Printer() override;

  Size GetOutputSizePixel() const override { return aOutputSizePixel; }
  // The default appends the page (or the end mark) to the page queue, which owns it then.
  virtual void QueuePage(QueuedPage* pPage);
  // Each default calls its link with the printer and answers what it answers (0 without one).
  virtual int32_t Error();
  virtual int32_t StartPrint();
  virtual int32_t EndPrint();
  virtual int32_t PrintPage();
  // Ignored while a job is active or a document is open; 0 is direct mode.
  virtual void SetQueueMode(uint16_t nMode);

  // Refused while a job is active, a document is open or its end is pending.
  [[nodiscard]] bool StartJob(const String& rJobName);
  // False without an active job, or when the document's end cannot be started.
  bool EndJob();
  bool AbortJob();
  bool StartPage();
  bool EndPage();

  void SetPrintToFile(bool bToFile) { bPrintToFile = bToFile ? 1 : 0; }
  bool IsPrintToFile() const { return bPrintToFile != 0; }

  void SetErrorHdl(const Link& rLink) { aErrorHdl = rLink; }
  void SetStartPrintHdl(const Link& rLink) { aStartPrintHdl = rLink; }
  void SetEndPrintHdl(const Link& rLink) { aEndPrintHdl = rLink; }
  void SetPrintPageHdl(const Link& rLink) { aPrintPageHdl = rLink; }

  const String& GetPrinterName() const { return aPrinterName; }
  const String& GetJobName() const { return aJobName; }
  const JobSetup& GetJobSetup() const { return aJobSetup; }
  uint32_t GetError() const { return nError; }
  uint16_t GetCurPage() const { return nCurPage; }
  uint16_t GetCurPrintPage() const { return nPrintPage; }
  uint16_t GetQueueMode() const { return nQueueMode; }
  bool IsJobActive() const { return bJobActive != 0; }
  bool IsPrinting() const { return bPrintRunning != 0; }
  bool IsDefaultPrinter() const { return bDefaultPrinter != 0; }
  // The queue printer of a queue-mode job, null otherwise.
  Printer* GetQueuePrinter() const { return pQueuePrinter; }
  // The pages waiting in the queue (end marks included).
  uint32_t GetQueuedCount() const;
  QueuedPage* GetQueuedPage(uint32_t n) const;

  // ---- Settings and the driver (printer_setup_sys.cpp) ----
  // The driver's setup dialog; true when the user confirmed and the settings were applied.
  bool Setup();
  // Taken when the record's device and driver are this printer's and its version and size are
  // those of the current record; then applied.
  bool SetJobSetup(const JobSetup& rJobSetup);
  bool SetCopyCount(uint16_t nCount, bool bCollate);
  uint16_t GetCopyCount() const { return nCopyCount; }
  bool IsCollate() const { return bCollate != 0; }
  bool IsDriverCopies() const { return bDriverCopies != 0; }
  // Each answers true when the value is in place; a value the driver refuses leaves the old.
  bool SetQuality(uint16_t nQuality);
  bool SetOrientation(bool bLandscape);
  bool SetPaperBin(uint16_t nBin);
  bool SetPaper(PaperFormat ePaper);
  // In the printer's logical units.
  bool SetPaperSizePixel(const Size& rSize);
  uint16_t GetQuality() const { return nQuality; }
  bool IsLandscape() const { return bLandscape != 0; }
  uint16_t GetPaperBinCount() const { return nBinCount; }
  uint16_t GetPaperBin() const { return nPaperBin; }
  PaperFormat GetPaper() const { return static_cast<PaperFormat>(ePaper); }
  const Size& GetPaperSizePixel() const { return aPaperSizePixel; }
  const Point& GetPageOffsetPixel() const { return aPageOffset; }
  String GetPaperBinName(uint16_t nBin);
  bool HasSupport(PrinterSupport eSupport, bool bJobActive = false);
  // Takes over the other printer's queue, job setup, default flag and print-to-file flag;
  // false when its queue does not exist (nothing of another driver is applied then).
  bool SetPrinterProps(const Printer& rPrinter);
  // Movable global blocks for the print dialogs (0 when none can be made).
  uint16_t CreateDevNames() const;
  uint16_t CreateDevMode() const;
  // Takes the print dialogs' blocks (and frees them): the queue they name, its defaults and the
  // settings of the DEVMODE block. False when the queue they name does not exist.
  bool SetFromDialogData(uint16_t hDevNames, uint16_t hDevMode);

  // What the device asks of the printer.
  const String& GetDriverName() const override { return aDriverName; }
  const String& GetDeviceName() const override { return aDeviceName; }
  const String& GetPortName() const override { return aPortName; }
  const void* GetDriverData() const override { return aJobSetup.GetDriverData(); }
  bool IsPrintJobRunning() const override { return bPrintRunning && !nQueueMode; }
  PenCache* GetPenCache() const override { return pPenCache.get(); }
  BrushCache* GetBrushCache() const override { return pBrushCache.get(); }
  FontCache* GetFontCache() const override { return pFontCache.get(); }

  // The system calls it while printing (printer_sys.cpp).
  static int16_t AbortProc(uint16_t hDC, int16_t nCode);

 protected:
  // Takes entry n out of the page queue and frees it.
  void DropQueuedPage(uint32_t n);

 private:
  friend class PrinterTrash;
  // Set on the stack of every call that may pump messages: the destructor marks it, so that
  // the call returns without touching the printer once a message handler deleted it.
  struct PumpGuard {
    explicit PumpGuard(Printer& rPrinter);
    ~PumpGuard();
    Printer* pPrinter;
    PumpGuard* pOuter;
    bool bGone = false;
  };

  void Construct();
  void ChooseQueue(const String& rQueueName);
  void ResetJobFields();
  void ClearQueue();
  void FreePage(QueuedPage* pPage);

  // Direct mode (printer_sys.cpp).
  int16_t SystemStartPage();
  int16_t SystemEndPage();
  bool StartDocument();
  bool EndDocument();
  int32_t EndJobTimeout(PrintTimer* pTimer);
  int32_t QueueTick(PrintTimer* pTimer);
  void PrintQueuedPage(std::unique_ptr<QueuedPage> pPage, PumpGuard& rGuard);
  // Handles up to 20 waiting messages; false when the printer went meanwhile.
  bool PumpMessages(PumpGuard& rGuard);
  // A page call or a band failed with an SP_ code: the job ends, as aborted or as an error.
  bool PageFailed(int16_t nResult);
  void LeaveJobTable();
  // The open document leaves the task's count (once).
  void UncountDocument();
  void FinishDocumentNow();

  // The queue printer's links to its parent.
  int32_t QueueStartHdl(Printer* pQueue);
  int32_t QueuePageHdl(Printer* pQueue);
  int32_t QueueEndHdl(Printer* pQueue);
  int32_t QueueErrorHdl(Printer* pQueue);
  void DetachQueuePrinter();

  // The driver (printer_setup_sys.cpp).
  bool MakeDefaultJobSetup();
  bool ApplyJobSetup(bool bDialog);
  void WriteSettings();
  void ReadSettings();
  void RereadResolution();
  bool IsBusy() const { return bJobActive || bPrintRunning; }
  // Stores the settings, applies them and, in a queue job, lets the next page carry them; the
  // old values come back when the driver refuses.
  template <class Change>
  bool CommitSetting(Change aChange);

  std::unique_ptr<PenCache> pPenCache;
  std::unique_ptr<BrushCache> pBrushCache;
  std::unique_ptr<FontCache> pFontCache;
  int16_t nJobId = 0;
  uint8_t bBanding = 0;
  uint8_t bAborted = 0;
  uint8_t bInAbortProc = 0;
  uint8_t bInBandPump = 0;
  uint8_t bPrintToFile = 0;
  uint8_t bDocumentCounted = 0;
  std::unique_ptr<PrintTimer> pEndJobTimer;
  std::unique_ptr<PrintTimer> pQueueTimer;
  std::unique_ptr<List> pPageQueue;
  QueuedPage* pCurPage = nullptr;
  std::unique_ptr<JobSetup> pPageJobSetup;
  Printer* pQueuePrinter = nullptr;
  Printer* pQueueParent = nullptr;
  uint32_t nError = 0;
  String aPrinterName;
  String aDeviceName;
  String aPortName;
  String aDriverName;
  String aJobName;
  JobSetup aJobSetup;
  Point aPageOffset;
  Size aOutputSizePixel;
  Size aPaperSizePixel;
  uint16_t ePaper = PAPER_USER;
  uint16_t nQuality = 0;
  uint16_t bLandscape = 0;
  uint16_t nBinCount = 0;
  uint16_t nPaperBin = 0;
  uint16_t nQueueMode = 0;
  uint16_t nCurPage = 0;
  uint16_t nPrintPage = 0;
  uint16_t nCopyCount = 1;
  uint8_t bCollate = 0;
  uint8_t bInQueuePage = 0;
  uint8_t bIsQueuePrinter = 0;
  uint8_t bJobActive = 0;
  uint8_t bPrintRunning = 0;
  uint8_t bDefaultPrinter = 0;
  uint8_t bDriverCopies = 0;
  Link aErrorHdl;
  Link aStartPrintHdl;
  Link aEndPrintHdl;
  Link aPrintPageHdl;
  PumpGuard* pGuards = nullptr;
};

// The queue printers whose end ran inside their own callbacks: they are deleted from a later
// message, never inside the callback that ended them.
class PrinterTrash {
 public:
  PrinterTrash();
  // Deletes every printer still waiting.
  ~PrinterTrash();
  PrinterTrash(const PrinterTrash&) = delete;
  PrinterTrash& operator=(const PrinterTrash&) = delete;

  // Deletes the printer from a later message.
  static void DeleteLater(Printer* pPrinter);
  // The printers waiting.
  uint32_t GetCount() const;

 private:
  int32_t Empty(PrintTimer* pTimer);

  std::unique_ptr<List> pPrinters;
  std::unique_ptr<PrintTimer> pTimer;
};
