/*
 * Draws a text on pages through a job object that owns itself. Print makes it and Run does the
 * drawing; after a success the object lives on until the printer reports the end, when EndPrintHdl
 * posts the call to DeleteHdl that frees it.
 */
#include "quilletprintjob.h"

#include <algorithm>
#include <new>

#include "app/application.h"
#include "kutils/link.h"
#include "output/printer.h"

QuilletPrintJob::QuilletPrintJob() : pPrinter(new (std::nothrow) Printer) {}

QuilletPrintJob::~QuilletPrintJob() = default;

bool QuilletPrintJob::Print(const String& rTitle, const std::string& rText) {
  auto* pJob = new (std::nothrow) QuilletPrintJob;
  if (!pJob || !pJob->pPrinter) {
    delete pJob;
    return false;
  }
  if (pJob->Run(rTitle, rText)) return true;
  delete pJob;
  return false;
}

bool QuilletPrintJob::Run(const String& rTitle, const std::string& rText) {
  Printer& rPrinter = *pPrinter;
  rPrinter.SetEndPrintHdl(Link::Create<&QuilletPrintJob::EndPrintHdl>(this));
  if (!rPrinter.StartJob(rTitle)) return false;
  const int32_t nPageHeight = rPrinter.GetOutputSizePixel().Height();
  const int32_t nLineHeight = std::max<int32_t>(1, rPrinter.GetTextSize(String("X")).Height());
  bool bPrinted = rPrinter.StartPage();
  int32_t nY = 0;
  // With <= an empty text, or what follows a closing line break, still counts as one empty line.
  for (size_t nPos = 0; bPrinted && nPos <= rText.size();) {
    size_t nEnd = rText.find('\n', nPos);
    if (nEnd == std::string::npos) nEnd = rText.size();
    // On a page of 100 with lines of 30, the fourth line would reach 120 and so opens a new page.
    // The nY test keeps a line taller than the page from leaving an empty one before it.
    if (nY + nLineHeight > nPageHeight && nY > 0) {
      bPrinted = rPrinter.EndPage() && rPrinter.StartPage();
      nY = 0;
    }
    // A line longer than a text can hold prints as far as it can.
    const size_t nLen = std::min<size_t>(nEnd - nPos, 0xFFF0);
    rPrinter.DrawText(Point(0, nY), String(rText.substr(nPos, nLen).c_str()));
    nY += nLineHeight;
    nPos = nEnd + 1;
  }
  // EndPage stands first so that it is called even after a failure.
  bPrinted = rPrinter.EndPage() && bPrinted;
  if (!bPrinted) {
    (void)rPrinter.AbortJob();
    return false;
  }
  return rPrinter.EndJob();
}

int32_t QuilletPrintJob::EndPrintHdl(Printer*) {
  // Not inside the printer's own call: the job goes from the queue.
  if (!Application::PostUserEventLink(Link::Create<&QuilletPrintJob::DeleteHdl>(this), 0))
    return 0;
  return 1;
}

int32_t QuilletPrintJob::DeleteHdl(void*) {
  delete this;
  return 0;
}
