/*
 * Logs the creation and the end of a named marker object.
 */
#include "tlvdllmarker.h"

#include "tavfrm/suitelog.h"

TlvDllMarker::TlvDllMarker(const char* pName) : aName(pName) {
  LogSuiteCall(("new tlv." + aName).c_str());
}

TlvDllMarker::~TlvDllMarker() { LogSuiteCall(("delete tlv." + aName).c_str()); }
