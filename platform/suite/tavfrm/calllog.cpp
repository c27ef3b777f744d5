/*
 * Appends entries in call order while switched on, and hands out one step's entries as copies,
 * which a later Clear does not touch.
 */
#include "tavfrm/calllog.h"

void CallLog::Record(const char* pStep, uint32_t nId, uint32_t nValue) {
  if (bEnabled) aCalls.push_back(LoggedCall(pStep, nId, nValue));
}

void CallLog::RecordText(const char* pStep, std::string aText, uint32_t nValue) {
  if (bEnabled) aCalls.push_back(LoggedCall(pStep, 0, nValue, std::move(aText)));
}

std::vector<LoggedCall> CallLog::GetCalls(const char* pStep) const {
  std::vector<LoggedCall> aFound;
  for (const LoggedCall& r : aCalls)
    if (r.aStep == pStep) aFound.push_back(r);
  return aFound;
}
