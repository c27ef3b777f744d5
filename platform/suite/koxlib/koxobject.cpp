#include "koxlib/koxobject.h"

#include "tavfrm/suitelog.h"

KoxObject::KoxObject(const char* pKind) : aKind(pKind) {
  LogSuiteCall(("new kox." + aKind).c_str());
}

KoxObject::~KoxObject() { LogSuiteCall(("delete kox." + aKind).c_str()); }
