// LogSuiteCall: what the suite's other libraries record of their objects and entries (made,
// called, ended) goes into the application's call log, so that tests read one order of the
// framework's steps and theirs. Nothing is recorded without a framework application, or while
// its log is off.
#pragma once

#include <cstdint>

#include "tavfrm/frameworkapplication.h"

inline void LogSuiteCall(const char* pStep, uint32_t nId = 0, uint32_t nValue = 0) {
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetCallLog().Record(pStep, nId, nValue);
}
