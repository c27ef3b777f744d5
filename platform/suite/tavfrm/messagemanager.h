// MessageManager: the application's message cache, shared by reference count while a caller
// works with it. It makes the cache entries (one per location while referenced), keeps them
// in its folder (a DOS path) and moves them over the configured accounts' servers, hands out
// message factories, the mail service and the message list, and keeps the cache parts that
// the message windows put into it.
//
// Locations (".cache:" in front is taken off):
//   ""                      a loose entry of its own (NewEntry)
//   "out:///~"              the outbox
//   "out:///N"              a message of the outbox (file OUTBOX\N.MSG of the cache folder)
//   "pop3://USER@HOST/"     the mailbox of the POP3 account of that user and host
//   "pop3://USER@HOST/N"    a message it received
//   "news://HOST/GROUP"     a group of the NNTP account of that name or host
//   "news://HOST/GROUP/N"   an article it received
// A folder keeps its index and the bytes of its messages, as they came, in a directory of its
// own ("F" and seven hexadecimal digits); the outbox its records in OUTBOX, what was sent in
// SENT. Nothing received is run or opened: it is kept, and read as a message when asked for.
//
// The calls are recorded in the call log given (steps "Entry", "NewMessage", "Commit",
// "Send", "Sent", "Fill", "Fetch", "Remove"), with the location or the account as the text.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "tavfrm/mailaccounts.h"
#include "tavfrm/mailservice.h"
#include "tavfrm/messagecacheentry.h"
#include "tavfrm/messagelist.h"

class CallLog;
class ConfigManager;
class MessageCachePart;
class MessageFactory;
class Stream;

class MessageManager : public CountedObject {
 public:
  // Over the cache folder (made when first needed) and the configuration of the accounts
  // (null: none); the log, when given, records the calls.
  MessageManager(const String& rCacheFolder, ConfigManager* pConfig, CallLog* pLog = nullptr);

  const String& GetCacheFolder() const { return aFolder; }
  MailAccounts& GetAccounts() { return aAccounts; }
  MailService& GetMailService() { return aService; }
  MessageList& GetMessageList() { return aList; }
  CallLog* GetLog() const { return pCallLog; }

  // The entry of a location (see above), made when none is alive; none for a location the
  // cache cannot hold (a folder of no configured account, a message it does not have), or
  // when memory runs out. A folder's message is fetched as it is made.
  CountedRef<MessageCacheEntry> GetEntry(const String& rUrl);
  // A new loose entry, with an empty location; none when memory runs out.
  CountedRef<MessageCacheEntry> NewEntry();
  // A new factory of message objects, not yet referenced; null when memory runs out.
  MessageFactory* CreateFactory() const;

  // The cache parts of the message windows, found by their location (the newest of a
  // location answers).
  const MessageCachePart* FindPart(const String& rUrl) const;
  // A new stream over a part's bytes, at position 0; null for no such part.
  std::unique_ptr<Stream> OpenPart(const String& rUrl) const;

  // The directory of the outbox, of the copies sent, and of a folder's location.
  String GetOutboxDirectory() const;
  String GetSentDirectory() const;
  // Made (with the folders above it) when missing; false when it cannot be.
  [[nodiscard]] static bool MakeDirectories(const String& rDirectory);

  void Record(const char* pStep, const String& rText, uint32_t nValue = 0) const;
  // A file number of the outbox and of the copies sent that no file and no entry has.
  uint32_t NextNumber();

 protected:
  // Entries still alive are left inert: they keep their items and reach nothing.
  ~MessageManager() override;

 private:
  friend class MessageCacheEntry;
  friend class MessageCachePart;

  MessageCacheEntry* Find(const String& rUrl) const;
  CountedRef<MessageCacheEntry> Make(MessageEntryKind eKind, const String& rUrl);
  CountedRef<MessageCacheEntry> GetOutboxMessage(uint32_t nNumber, bool bNew);
  CountedRef<MessageCacheEntry> GetFolder(const String& rUrl, const MailAccount& rAccount);
  CountedRef<MessageCacheEntry> GetFolderMessage(MessageCacheEntry& rFolder, uint32_t nNumber);
  // The outbox's answer to a new-message request.
  CountedRef<MessageCacheEntry> NewOutboxMessage();
  void Forget(const MessageCacheEntry& rEntry);
  void AddPart(MessageCachePart& rPart);
  void RemovePart(const MessageCachePart& rPart);
  String FolderDirectory(const String& rUrl, uint32_t nProbe) const;

  String aFolder;
  MailAccounts aAccounts;
  CallLog* pCallLog;
  MailService aService;
  std::vector<MessageCacheEntry*> aEntries;  // those alive with a location
  std::vector<MessageCachePart*> aParts;     // oldest first
  uint32_t nNextOutbox = 0;                  // 0: not counted yet
  MessageList aList;                         // last: it holds entries
};
