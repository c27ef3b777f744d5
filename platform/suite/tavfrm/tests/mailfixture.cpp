/*
 * Builds mail entries for the tests and reads back what the mail side left in files and in the
 * call log. A test stores an account, takes a new entry from the outbox, fills it and sends it.
 * Filling and sending both work by putting items into the entry's item set, where a null answer
 * means refusal. The two managers belong to the application; the fixture only borrows them, so
 * they are usable from SetUp until TearDown.
 */
#include "mailfixture.h"

#include <memory>

#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "pelmessage.h"
#include "tavfrm/configstore.h"
#include "tavfrm/messageitem.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/messagerequestitem.h"
#include "tavfrm/voiditem.h"

std::string MailScript(const std::string& rName) { return TAVFRM_TEST_SCRIPTS "/" + rName; }

std::string Std(const String& r) { return std::string(r.GetStr(), r.Len()); }

void MailTest::SetUp() {
  FrameworkTest::SetUp();
  pConfig = App().GetConfigManager();
  ASSERT_NE(pConfig, nullptr);
  pManager = App().GetMessageManager();
  ASSERT_NE(pManager, nullptr);
}

// Storing a name again replaces its settings, which lets a test move an account to another
// server's port.
void MailTest::AddAccount(const char* pName, MailProtocol eProtocol, uint16_t nPort,
                          const char* pUser) {
  MailAccount aAccount;
  aAccount.aName = pName;
  aAccount.eProtocol = eProtocol;
  aAccount.aHost = "127.0.0.1";
  aAccount.nPort = nPort;
  aAccount.aUser = pUser;
  aAccount.nTimeoutMs = 10000;
  ASSERT_TRUE(Manager().GetAccounts().Store(aAccount)) << pName;
}

CountedRef<MessageCacheEntry> MailTest::NewOutboxMessage() {
  CountedRef<MessageCacheEntry> pOutbox = Manager().GetEntry(".cache:out:///~");
  if (!pOutbox) return {};
  MessageRequestItem aRequest(MESSAGE_ITEM_NEW_MESSAGE);
  if (!aRequest.AddArgument(UInt16Item(MESSAGE_ITEM_NEW_KIND, 0))) return {};
  // The answer to the request is itself a request item, whose result is the new entry. When the
  // put is refused the cast yields null, and the caller gets an empty reference.
  const PoolItem* pAnswer = pOutbox->GetItemSet().Put(aRequest);
  const auto* pRequest = dynamic_cast<const MessageRequestItem*>(pAnswer);
  return pRequest ? CountedRef<MessageCacheEntry>(pRequest->GetResult())
                  : CountedRef<MessageCacheEntry>();
}

void MailTest::Fill(MessageCacheEntry& rEntry,
                    const std::vector<std::pair<uint16_t, std::string>>& rTexts,
                    const std::string& rBody) {
  MessageItemSet& rItems = rEntry.GetItemSet();
  for (const auto& [nWhich, rText] : rTexts)
    ASSERT_NE(rItems.Put(StringItem(nWhich, String(rText.c_str()))), nullptr) << nWhich;
  auto pMessage = std::make_shared<PelMessage>();
  pMessage->SetField(PEL_CONTENT_TYPE, "text/plain; charset=ISO-8859-1");
  auto pBody = std::make_unique<MemoryStream>(512, 64);
  pBody->Write(rBody.data(), static_cast<uint32_t>(rBody.size()));
  // Writing left the position at the end; the body has to be read from its first byte.
  pBody->Seek(0);
  pMessage->SetBodyStream(std::move(pBody));
  ASSERT_NE(rItems.Put(MessageItem(MESSAGE_ITEM_MESSAGE, pMessage)), nullptr);
}

bool MailTest::Send(MessageCacheEntry& rEntry) {
  return rEntry.GetItemSet().Put(VoidItem(MESSAGE_ITEM_SEND)) != nullptr;
}

std::string MailTest::ReadDosFile(const String& rPath) {
  FileStream aFile(rPath, STREAM_READ);
  if (aFile.HasError()) return std::string();
  // Seeking to the end returns the size. An empty file and a missing one both give an empty
  // string, so DosFileExists is needed to tell them apart.
  const uint32_t nSize = aFile.Seek(STREAM_SEEK_TO_END);
  aFile.Seek(0);
  std::string aBytes(nSize, '\0');
  aFile.Read(aBytes.data(), nSize);
  return aBytes;
}

bool MailTest::DosFileExists(const String& rPath) { return FileExists(rPath); }

// A send that succeeded reads "Send smtp:work 0", one refused by the news server "Send nntp:usenet
// 4".
std::vector<std::string> MailTest::Recorded(const char* pStep) {
  std::vector<std::string> aLines;
  for (const LoggedCall& r : Log().GetCalls(pStep))
    aLines.push_back(r.aStep + " " + r.aText + " " + std::to_string(r.nValue));
  return aLines;
}
