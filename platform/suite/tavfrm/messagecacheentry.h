// MessageCacheEntry: one entry of the framework's message cache, shared by reference count:
// a message with its item set (tavfrm/messageitemids.h), the outbox that makes new messages,
// or a folder that its account's server fills. The message manager makes the entries, one per
// location while it is referenced (tavfrm/messagemanager.h tells the locations).
//
//   Loose          a message of its own (read from a file); its items are kept nowhere
//   Outbox         ".cache:out:///~": answers a new-message request (561) with a new entry
//   OutboxMessage  "out:///N": written, committed into the outbox's folder, sent with 562
//   Folder         "pop3://USER@HOST/", "news://HOST/GROUP": filled by Fetch over POP3 or NNTP
//   FolderMessage  a message a folder received, kept as its bytes came; Fetch reads the object
//
// What the entry asks of servers goes through the configured accounts alone; its last
// result tells how a send, a fill or a fetch ended.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "tavfrm/folderchain.h"
#include "tavfrm/mailtransferresult.h"
#include "tavfrm/messagefolderindex.h"
#include "tavfrm/messageitemset.h"

class MessageManager;
class MessageRequestItem;
class PoolItem;

enum class MessageEntryKind : uint8_t { Loose, Outbox, OutboxMessage, Folder, FolderMessage };

class MessageCacheEntry : public CountedObject {
 public:
  const String& GetUrl() const { return aUrl; }
  MessageEntryKind GetKind() const { return eKind; }
  bool IsMessage() const {
    return eKind != MessageEntryKind::Outbox && eKind != MessageEntryKind::Folder;
  }
  MessageItemSet& GetItemSet() const { return *pItems; }
  // The directory that keeps a folder's or the outbox's files; empty for other entries.
  const String& GetDirectory() const { return aDirectory; }
  // Null once the manager ended (the entry then keeps its items and does nothing more).
  MessageManager* GetManager() const { return pManager; }

  // The folder of a folder's message (held as long as the message is); null for others.
  MessageCacheEntry* GetFolder() const { return pFolder.Get(); }
  // The folders the entry lies in, outermost first: a folder's message lies in its folder, a
  // folder in itself; other entries in none.
  FolderChain GetFolderChain() const;

  const MailTransferResult& GetLastResult() const { return aResult; }

  // A folder's messages, in the order they came; the entry of one is made when asked for (null
  // past the end, or when memory runs out).
  uint32_t GetMessageCount() const { return static_cast<uint32_t>(aIndex.aRecords.size()); }
  CountedRef<MessageCacheEntry> GetMessage(uint32_t nIndex) const;
  // The place of a message of this folder; -1 for none.
  int32_t FindMessage(const MessageCacheEntry& rMessage) const;
  // What a folder's index keeps of its messages, without making their entries: a string
  // item's text, the flags (FOLDER_MESSAGE_READ, FOLDER_MESSAGE_MARKED).
  String GetMessageText(uint32_t nIndex, uint16_t nWhich) const;
  uint16_t GetMessageFlags(uint32_t nIndex) const;
  // Sets or clears the flags of the messages at the places given; false when the index cannot
  // be written (the flags are set all the same).
  bool SetMessageFlags(const std::vector<uint32_t>& rIndexes, uint16_t nFlag, bool bOn);
  // Takes the message at the place out of the folder and deletes its bytes; false past the
  // end or when the index cannot be written.
  [[nodiscard]] bool RemoveMessage(uint32_t nIndex);
  // A folder of a mailbox (its messages may be deleted), not of a news group.
  bool IsMailbox() const;

  // A folder asks its account's server for what it lacks; a folder's message reads its object
  // from the bytes the folder kept; an outbox message reads its record again. The item set
  // then tells its listeners (527 when a message object came, and hint 11). False when it
  // failed (the last result tells why).
  [[nodiscard]] bool Fetch();

  // The flags of a folder's message, kept in its folder's index.
  bool IsRead() const { return (GetFlags() & FOLDER_MESSAGE_READ) != 0; }
  bool IsMarked() const { return (GetFlags() & FOLDER_MESSAGE_MARKED) != 0; }
  // False when the folder's index cannot be written (the flag is set all the same).
  bool SetRead(bool bRead) { return SetFlag(FOLDER_MESSAGE_READ, bRead); }
  bool SetMarked(bool bMarked) { return SetFlag(FOLDER_MESSAGE_MARKED, bMarked); }
  // A message that was handed to every target it names.
  bool IsSent() const { return (nState & kSent) != 0; }

  // A folder's message is taken out of its folder, and its kept bytes deleted; an outbox
  // message is taken out of the outbox. False for other entries.
  [[nodiscard]] bool Remove();

 private:
  friend class MessageManager;
  friend class MessageItemSet;
  friend class MailTransport;

  static constexpr uint16_t kSent = 0x0001;

  MessageCacheEntry(MessageManager* pNewManager, MessageEntryKind eNewKind, const String& rUrl,
                    MessageItemSet* pNewItems);
  ~MessageCacheEntry() override;

  // The set's requests: 561 to the outbox, 562 to a message.
  const PoolItem* Answer(const PoolItem& rRequest);
  uint32_t Commit();
  uint32_t StoreRecord();
  [[nodiscard]] bool ReadRecord();
  [[nodiscard]] bool FetchMessage();
  // A folder: its index into its directory; the index read, its messages made.
  uint32_t SaveIndex();
  [[nodiscard]] bool LoadIndex();
  String GetFilePath(const char* pExtension) const;
  FolderIndexRecord* FindRecord() const;
  uint16_t GetFlags() const;
  bool SetFlag(uint16_t nFlag, bool bOn);

  MessageManager* pManager;
  MessageEntryKind eKind;
  String aUrl;
  CountedRef<MessageItemSet> pItems;
  MailTransferResult aResult;
  std::unique_ptr<MessageRequestItem> pAnswered;

  // A message's place: the file number in its folder or the outbox, and its folder.
  uint32_t nNumber = 0;
  CountedRef<MessageCacheEntry> pFolder;
  // An outbox message's sending: the state and the targets it was handed to.
  uint16_t nState = 0;
  std::vector<String> aSentTo;

  // A folder (and the outbox): its directory; a folder its account and its index.
  String aDirectory;
  String aAccount;
  MessageFolderIndex aIndex;
};
