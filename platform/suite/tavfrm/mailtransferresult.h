// MailTransferResult: what the last send, fill or fetch of a cache entry came to: the
// transport's answer, the target it concerned (an account, a server), the server's last reply
// line, and whether the cache could keep what came or went.
#pragma once

#include <string>

#include "kutils/string.h"
#include "pelstatus.h"
#include "peltransport.h"

struct MailTransferResult {
  PelTransportStatus eStatus = PelTransportStatus::Ok;
  // What the message library refused in the message itself (a header, an address).
  PelStatus eMessage = PelStatus::Ok;
  String aTarget;
  std::string aReply;
  // What the cache says of itself: why nothing was tried, or what it could not keep.
  std::string aNote;
  // The copy of what was sent or received was kept.
  bool bStored = true;
  // Messages a fill added.
  uint32_t nAdded = 0;

  bool IsOk() const { return eStatus == PelTransportStatus::Ok && eMessage == PelStatus::Ok; }
};
