// The mail side's tests run on the framework's fixture with the application's message cache
// and configuration: accounts are written into the configuration as a user would set them,
// servers are started by the tests on the loopback address, and the cache's files are read
// back through the machine's DOS paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frameworkfixture.h"
#include "kutils/countedobject.h"
#include "peltest.h"
#include "tavfrm/mailaccounts.h"
#include "tavfrm/messagecacheentry.h"

class ConfigStore;
class MessageManager;
class PelMessage;

// The tests' own scripts by their full paths.
std::string MailScript(const std::string& rName);

class MailTest : public FrameworkTest {
 protected:
  void SetUp() override;

  MessageManager& Manager() { return *pManager; }
  ConfigStore& Config() { return *pConfig; }

  // An account of the transport on 127.0.0.1 and the port, written into the configuration.
  void AddAccount(const char* pName, MailProtocol eProtocol, uint16_t nPort,
                  const char* pUser = "");
  // A new message entry of the outbox, through the outbox's new-message request.
  CountedRef<MessageCacheEntry> NewOutboxMessage();
  // Puts the texts (which id, text) and a text body into the entry's items.
  static void Fill(MessageCacheEntry& rEntry,
                   const std::vector<std::pair<uint16_t, std::string>>& rTexts,
                   const std::string& rBody);
  // Puts item 562; true when the set kept it (the send was accepted everywhere).
  static bool Send(MessageCacheEntry& rEntry);

  // A file of the machine by its DOS path, as bytes; empty when there is none.
  static std::string ReadDosFile(const String& rPath);
  static bool DosFileExists(const String& rPath);
  // What the mail side recorded in the application's call log: "STEP TEXT VALUE" lines.
  std::vector<std::string> Recorded(const char* pStep);

  peltest::TempFolder aHost;

 private:
  MessageManager* pManager = nullptr;
  ConfigStore* pConfig = nullptr;
};

std::string Std(const String& r);
