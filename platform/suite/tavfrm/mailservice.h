// MailService: the framework's mail service as the message windows ask it: a factory of
// message objects, the address text that names this sender in the identifiers it makes (the
// domain of the user's address), and the user's own sender address.
#pragma once

#include "kutils/string.h"

class MessageFactory;
class MessageManager;

class MailService {
 public:
  explicit MailService(MessageManager& rNewManager) : rManager(rNewManager) {}

  // A new factory, not yet referenced; null when memory runs out.
  MessageFactory* CreateFactory() const;
  // The part of the user's address after its "@" ("localhost" when there is none).
  String GetAddressText() const;
  // The user's address from the configuration; empty when none is set.
  String GetSenderAddress() const;

 private:
  MessageManager& rManager;
};
