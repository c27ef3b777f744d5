/*
 * Logs an object's making and its end under the kind it keeps.
 */
#include "qimlib/qimobject.h"

#include "tavfrm/suitelog.h"

QimObject::QimObject(const char* pKind) : aKind(pKind) {
  LogSuiteCall(("new qim." + aKind).c_str());
}

QimObject::~QimObject() { LogSuiteCall(("delete qim." + aKind).c_str()); }
