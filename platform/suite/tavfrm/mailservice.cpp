/*
 * Answers questions about the sender from the message manager and its account configuration.
 */
#include "tavfrm/mailservice.h"

#include <vector>

#include "peladdress.h"
#include "pelcharset.h"
#include "pelstatus.h"
#include "tavfrm/messagemanager.h"

MessageFactory* MailService::CreateFactory() const { return rManager.CreateFactory(); }

String MailService::GetSenderAddress() const { return rManager.GetAccounts().GetUserAddress(); }

String MailService::GetAddressText() const {
  std::vector<pel::Mailbox> aBoxes;
  const String aAddress = GetSenderAddress();
  // Only a text that parses to exactly one mailbox gives a domain; an empty address, a list or an
  // empty domain gives "localhost".
  if (pel::ParseMailboxList(pel::View(aAddress), aBoxes) == PelStatus::Ok && aBoxes.size() == 1) {
    const std::string& r = aBoxes[0].aAddress;
    const size_t nAt = r.rfind('@');
    if (nAt != std::string::npos && nAt + 1 < r.size()) return pel::ToString(r.substr(nAt + 1));
  }
  return String("localhost");
}
