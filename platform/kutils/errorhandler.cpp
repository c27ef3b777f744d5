#include "kutils/errorhandler.h"

namespace {

// One process, one task at a time handing errors: the state is the library's own.
ErrorHandler::Reporter pCurrent = nullptr;
uint32_t nLast = 0;

}  // namespace

void ErrorHandler::HandleError(uint32_t nCode) {
  if (nCode == 0) return;
  nLast = nCode;
  if (pCurrent) pCurrent(nCode);
}

ErrorHandler::Reporter ErrorHandler::SetReporter(Reporter pReporter) {
  const Reporter pOld = pCurrent;
  pCurrent = pReporter;
  return pOld;
}

uint32_t ErrorHandler::GetLastError() { return nLast; }
void ErrorHandler::ResetLastError() { nLast = 0; }
