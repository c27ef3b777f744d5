// QuilletPrintJob: a word-processor text printed on the default printer, line by line and
// page by page. The job outlives the document that started it: the printer ends its document
// from a timer after the last page, and the job goes once the printer says it has ended.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kutils/string.h"

class Printer;

class QuilletPrintJob {
 public:
  // Prints the text under the title; false when the job could not start or a page failed
  // (the job is then gone already).
  [[nodiscard]] static bool Print(const String& rTitle, const std::string& rText);

 private:
  QuilletPrintJob();
  ~QuilletPrintJob();
  bool Run(const String& rTitle, const std::string& rText);
  int32_t EndPrintHdl(Printer* pPrinter);
  int32_t DeleteHdl(void*);

  std::unique_ptr<Printer> pPrinter;
};
