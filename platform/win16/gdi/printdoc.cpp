// Documents on printer DCs: their start with the output chosen, pages and bands, the abort
// procedure, the spooler's faults, and the end or cancel of a job. The driver's printer
// language turns each finished page into the bytes sent to the port or written to the file.
#include <strings.h>

#include <cstring>

#include "gdi/gdistate.h"
#include "gdi/printstate.h"
#include "win16/kernel.h"
#include "win16/modal.h"

namespace win16::gdi {

namespace {

using printing::JobState;
using printing::PrintJob;

JobState StateFor(INT code) {
  return code == SP_APPABORT || code == SP_USERABORT ? JobState::Aborted : JobState::Failed;
}

// A port is a device name with its colon ("LPT1:"); anything else is a file.
bool IsPort(const std::string& output) {
  return output.size() > 2 && output.back() == ':' &&
         output.find_first_of("\\/.") == std::string::npos;
}

bool Send(PrintState& s, PrinterDc& p, const std::string& bytes) {
  if (bytes.empty()) return true;
  if (p.file == HFILE_ERROR) {
    s.jobs[p.job].portData += bytes;
    return true;
  }
  const auto size = static_cast<LONG>(bytes.size());
  return _hwrite(p.file, bytes.data(), size) == size;
}

// Ends the document without printing the rest: the file goes, the job keeps what it printed.
void EndJob(HDC hdc, PrinterDc& p, JobState state, INT code) {
  PrintState* s = Printing();
  if (s == nullptr || !p.docOpen) return;
  PrintJob& job = s->jobs[p.job];
  if (p.file != HFILE_ERROR) {
    _lclose(p.file);
    p.file = HFILE_ERROR;
    if (state != JobState::Done) {
      OFSTRUCT ofs;
      OpenFile(job.output.c_str(), &ofs, OF_DELETE);
    }
  }
  job.state = state;
  job.error = code;
  p.docOpen = false;
  p.terminated = state != JobState::Done && code != 0;
  p.inPage = false;
  p.pageSentByBands = false;
  p.band = -1;
  p.bands.clear();
  MakePage(p.dev, false, p.bits, p.page);
  // The DC may be gone already: this runs from DeleteDC and after abort procedures.
  if (Dc* dc = FindDc(hdc); dc != nullptr && dc->ext.get() == &p) dc->visRect.reset();
}

INT Terminate(HDC hdc, PrinterDc& p, INT code) {
  EndJob(hdc, p, StateFor(code), code);
  return code;
}

enum class AbortAnswer { Go, Cancel, Gone };

// Asks the abort procedure. It runs the application's messages, which may end the document
// or delete the DC; the data is kept alive by `p` and checked afterwards.
AbortAnswer AskAbortProc(HDC hdc, const std::shared_ptr<PrinterDc>& p, INT code) {
  if (p->abortProc == nullptr) return AbortAnswer::Go;
  const size_t job = p->job;
  const BOOL go = p->abortProc(hdc, code);
  if (!p->docOpen || p->job != job) return AbortAnswer::Gone;
  return go ? AbortAnswer::Go : AbortAnswer::Cancel;
}

// The answer as the calls report it: cancelled jobs end here.
INT AbortResult(HDC hdc, PrinterDc& p, AbortAnswer answer) {
  if (answer == AbortAnswer::Gone) return SP_ERROR;
  return Terminate(hdc, p, SP_APPABORT);
}

// The spooler's scripted fault for the page about to be finished, if one strikes: 0 when
// printing goes on, else the call's result.
INT Fault(HDC hdc, const std::shared_ptr<PrinterDc>& p, PrintState& s, INT page) {
  std::optional<printing::PrintFault> fault = TakeFault(s, page);
  if (!fault) return 0;
  if (fault->code != SP_OUTOFDISK || fault->waits <= 0 || p->abortProc == nullptr)
    return Terminate(hdc, *p, fault->code);
  // The job waits for disk space, asking the abort procedure each time.
  for (INT i = 0; i < fault->waits; ++i) {
    const AbortAnswer answer = AskAbortProc(hdc, p, SP_OUTOFDISK);
    if (answer != AbortAnswer::Go) return AbortResult(hdc, *p, answer);
  }
  return 0;
}

printing::PrintedPage Record(const PrinterDc& p, INT number) {
  printing::PrintedPage page;
  page.number = number;
  page.width = p.page.width;
  page.height = p.page.height;
  page.bitCount = p.page.bitCount;
  page.stride = p.page.stride;
  page.bits.assign(p.page.bits, p.page.bits + static_cast<size_t>(p.page.stride) *
                                                  static_cast<size_t>(p.page.height));
  page.paperWidth = p.dev.paperWidth;
  page.paperHeight = p.dev.paperHeight;
  page.offsetX = p.dev.offsetX;
  page.offsetY = p.dev.offsetY;
  page.dpiX = p.dev.dpiX;
  page.dpiY = p.dev.dpiY;
  page.copies = p.copies;
  page.bands = p.bands;
  return page;
}

// The page is done: the abort procedure is asked (unless the caller did), a fault may strike,
// then the page goes out and a fresh one starts.
INT FinishPage(HDC hdc, bool askAbort) {
  std::shared_ptr<PrinterDc> p = SharedPrinterOf(hdc);
  PrintState* s = Printing();
  if (p == nullptr || s == nullptr || !p->docOpen) return SP_ERROR;
  if (askAbort) {
    const AbortAnswer answer = AskAbortProc(hdc, p, 0);
    if (answer != AbortAnswer::Go) return AbortResult(hdc, *p, answer);
  }
  const INT number = static_cast<INT>(p->pages + 1);
  if (INT failed = Fault(hdc, p, *s, number); failed != 0) return failed;
  std::string bytes;
  p->dev.language->page(p->dev, p->page, number, p->copies, bytes);
  if (!Send(*s, *p, bytes)) return Terminate(hdc, *p, SP_OUTOFDISK);
  s->jobs[p->job].pages.push_back(Record(*p, number));
  p->pages = number;
  ClearPage(p->page);
  p->inPage = false;
  p->band = -1;
  p->bands.clear();
  if (Dc* dc = FindDc(hdc)) dc->visRect.reset();
  return 1;
}

// Band n of the page in device pixels; empty after the last one.
RECT BandRect(const PrinterDevice& d, int band) {
  const int32_t rows = d.bandHeight > 0 ? d.bandHeight : d.height;
  const int64_t top = static_cast<int64_t>(band) * rows;
  if (top >= d.height) return RECT{};
  const int64_t bottom = std::min<int64_t>(top + rows, d.height);
  return RECT{0, static_cast<INT>(top), static_cast<INT>(d.width), static_cast<INT>(bottom)};
}

// The printer DC of an open document, or null.
PrinterDc* DocumentOf(HDC hdc) {
  Dc* dc = FindDc(hdc);
  PrinterDc* p = dc != nullptr && dc->kind == DcKind::Device ? PrinterOf(*dc) : nullptr;
  return p != nullptr && p->docOpen ? p : nullptr;
}

// The output file of "FILE:", asked of the user.
INT AskOutputFile(std::string& file) {
  modal::Question q;
  q.kind = printing::kPrintToFile;
  q.title = "Print To File";
  q.text = "Output File Name:";
  modal::Answer a;
  if (!modal::Take(q, &a)) return SP_ERROR;
  if (a.byInput || (a.result != IDOK && a.result != IDCANCEL)) {
    modal::Refuse("the print-to-file question takes IDOK with a file name, or IDCANCEL");
    return SP_ERROR;
  }
  if (a.result == IDCANCEL) return SP_USERABORT;
  if (a.text.empty()) return SP_ERROR;
  file = a.text;
  return 1;
}

}  // namespace

INT OpenDocument(HDC hdc, const std::string& name, LPCSTR output) {
  Dc* dc = FindDc(hdc);
  PrinterDc* p = dc != nullptr && dc->kind == DcKind::Device ? PrinterOf(*dc) : nullptr;
  PrintState* s = Printing();
  if (p == nullptr || s == nullptr || p->docOpen) return SP_ERROR;
  PrintJob job;
  job.id = s->nextJobId;
  s->nextJobId = static_cast<INT>(s->nextJobId == 0x7FFF ? 1 : s->nextJobId + 1);
  job.document = name;
  job.driver = p->driver;
  job.device = p->device;
  job.port = p->port;
  job.output = output != nullptr && *output != '\0' ? output : p->port;
  s->jobs.push_back(std::move(job));
  p->job = s->jobs.size() - 1;
  p->terminated = false;
  PrintJob& record = s->jobs.back();
  auto fail = [&](INT code) {
    record.state = StateFor(code);
    record.error = code;
    return code;
  };
  if (std::optional<printing::PrintFault> fault = TakeFault(*s, 0)) return fail(fault->code);
  if (record.output.empty()) return fail(SP_ERROR);
  if (strcasecmp(record.output.c_str(), "FILE:") == 0) {
    std::string file;
    if (INT asked = AskOutputFile(file); asked <= 0) return fail(asked);
    record.output = file;
  }
  if (!IsPort(record.output)) {
    p->file = _lcreat(record.output.c_str(), 0);
    if (p->file == HFILE_ERROR) return fail(SP_ERROR);
    record.toFile = true;
  }
  p->docOpen = true;
  p->pages = 0;
  p->copies = p->dev.copies;
  if (!MakePage(p->dev, true, p->bits, p->page)) return Terminate(hdc, *p, SP_OUTOFMEMORY);
  std::string bytes;
  p->dev.language->startDoc(p->dev, name, bytes);
  if (!Send(*s, *p, bytes)) return Terminate(hdc, *p, SP_OUTOFDISK);
  record.state = JobState::Printing;
  return record.id;
}

INT CloseDocument(HDC hdc) {
  PrinterDc* p = DocumentOf(hdc);
  if (p == nullptr) return SP_ERROR;
  // A page started and not ended is ended with the document.
  if ((p->inPage && !p->pageSentByBands) || p->band >= 0) {
    if (INT result = FinishPage(hdc, true); result < 0) return result;
    if ((p = DocumentOf(hdc)) == nullptr) return SP_ERROR;
  }
  PrintState* s = Printing();
  std::string bytes;
  p->dev.language->endDoc(p->dev, p->pages, bytes);
  if (!Send(*s, *p, bytes)) return Terminate(hdc, *p, SP_OUTOFDISK);
  EndJob(hdc, *p, JobState::Done, 0);
  return 1;
}

INT CancelDocument(HDC hdc) {
  Dc* dc = FindDc(hdc);
  PrinterDc* p = dc != nullptr && dc->kind == DcKind::Device ? PrinterOf(*dc) : nullptr;
  if (p == nullptr) return SP_ERROR;
  if (p->docOpen) {
    EndJob(hdc, *p, JobState::Aborted, 0);
    return 1;
  }
  // After GDI ended the job itself there is nothing left to abort.
  if (!p->terminated) return SP_ERROR;
  p->terminated = false;
  return 1;
}

INT EndOfPage(HDC hdc) {
  PrinterDc* p = DocumentOf(hdc);
  if (p == nullptr) return SP_ERROR;
  if (p->pageSentByBands) {
    p->pageSentByBands = false;
    p->inPage = false;
    return 1;
  }
  return FinishPage(hdc, true);
}

INT NextBand(HDC hdc, RECT* band) {
  std::shared_ptr<PrinterDc> p = SharedPrinterOf(hdc);
  if (DocumentOf(hdc) == nullptr || band == nullptr) return SP_ERROR;
  if (p->band < 0) {
    p->pageSentByBands = false;
    p->bands.clear();
  } else {
    // The band before has gone out.
    const AbortAnswer answer = AskAbortProc(hdc, p, 0);
    if (answer != AbortAnswer::Go) return AbortResult(hdc, *p, answer);
  }
  ++p->band;
  const RECT next = BandRect(p->dev, p->band);
  if (next.right <= next.left || next.bottom <= next.top) {
    *band = RECT{};
    const INT result = FinishPage(hdc, false);
    if (result > 0) p->pageSentByBands = true;
    return result;
  }
  p->bands.push_back(next);
  if (Dc* dc = FindDc(hdc)) dc->visRect = next;
  *band = next;
  return 1;
}

}  // namespace win16::gdi

namespace win16 {

using namespace gdi;

INT StartDoc(HDC hdc, const DOCINFO* lpdi) {
  LogCall("StartDoc", {hdc});
  if (lpdi == nullptr) return SP_ERROR;
  return OpenDocument(hdc, lpdi->lpszDocName != nullptr ? lpdi->lpszDocName : "", lpdi->lpszOutput);
}

INT EndDoc(HDC hdc) {
  LogCall("EndDoc", {hdc});
  return CloseDocument(hdc);
}

INT AbortDoc(HDC hdc) {
  LogCall("AbortDoc", {hdc});
  return CancelDocument(hdc);
}

INT StartPage(HDC hdc) {
  LogCall("StartPage", {hdc});
  PrinterDc* p = DocumentOf(hdc);
  if (p == nullptr) return SP_ERROR;
  p->inPage = true;
  p->pageSentByBands = false;
  return 1;
}

INT EndPage(HDC hdc) {
  LogCall("EndPage", {hdc});
  return EndOfPage(hdc);
}

}  // namespace win16
