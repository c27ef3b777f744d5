/*
 * Logs the context's start and end, and answers a slot by logging its number and marking the
 * request done.
 */
#include "basicdatacontext.h"

#include "tavfrm/request.h"
#include "tavfrm/suitelog.h"

BasicDataContext::BasicDataContext(TlvApplication& rApp) : rApplication(rApp) {
  LogSuiteCall("new tlv.DataContext");
}

BasicDataContext::~BasicDataContext() { LogSuiteCall("delete tlv.DataContext"); }

void BasicDataContext::ExecuteSlot(Request& rRequest) {
  LogSuiteCall("tlv.DatabaseSlot", rRequest.GetSlot());
  rRequest.Done();
}
