/*
 * Carries out what a cache entry can do, branching on its kind: a folder works on its index of
 * records, a folder's message reaches its record through its folder, and an outbox message has a
 * record file of its own. Requests arrive through Answer, which makes a new outbox entry or passes
 * a message to MailTransport; Commit writes items to disk and Fetch brings content in. A folder's
 * message is identified by its file number, because places in the index shift when a message is
 * removed. Without a manager, Answer, Commit and Fetch do nothing.
 */
#include "tavfrm/messagecacheentry.h"

#include <cstdio>
#include <new>

#include "kotlib/stringitem.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "pellimits.h"
#include "pelmessage.h"
#include "tavfrm/mailtransport.h"
#include "tavfrm/messagefiles.h"
#include "tavfrm/messageitem.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/messagerequestitem.h"
#include "tavfrm/storedmessagereference.h"

MessageCacheEntry::MessageCacheEntry(MessageManager* pNewManager, MessageEntryKind eNewKind,
                                     const String& rUrl, MessageItemSet* pNewItems)
    : pManager(pNewManager), eKind(eNewKind), aUrl(rUrl), pItems(pNewItems) {
  // The set points back with a plain pointer, so pNewItems must not be null and the destructor has
  // to clear the link: the set is counted and may outlive the entry.
  pItems->pEntry = this;
}

MessageCacheEntry::~MessageCacheEntry() {
  pItems->pEntry = nullptr;
  // Forget keeps the manager from handing out an entry that is being destroyed; the pointer is
  // null once the manager has ended.
  if (pManager != nullptr) pManager->Forget(*this);
}

FolderChain MessageCacheEntry::GetFolderChain() const {
  // A message adds nothing itself: its folder answers the call and appends its own item set, so
  // the chain has one element.
  if (eKind == MessageEntryKind::FolderMessage && pFolder) return pFolder->GetFolderChain();
  FolderChain aChain;
  if (eKind == MessageEntryKind::Folder) aChain.Append(pItems.Get());
  return aChain;
}

CountedRef<MessageCacheEntry> MessageCacheEntry::GetMessage(uint32_t nIndex) const {
  if (eKind != MessageEntryKind::Folder || nIndex >= aIndex.aRecords.size() || !pManager) return {};
  return pManager->GetFolderMessage(const_cast<MessageCacheEntry&>(*this),
                                    aIndex.aRecords[nIndex].nNumber);
}

int32_t MessageCacheEntry::FindMessage(const MessageCacheEntry& rMessage) const {
  // File numbers are unique only within a folder, so the folder must match before numbers are
  // compared.
  if (rMessage.pFolder.Get() != this) return -1;
  for (size_t n = 0; n < aIndex.aRecords.size(); ++n)
    if (aIndex.aRecords[n].nNumber == rMessage.nNumber) return static_cast<int32_t>(n);
  return -1;
}

String MessageCacheEntry::GetMessageText(uint32_t nIndex, uint16_t nWhich) const {
  if (nIndex >= aIndex.aRecords.size()) return String();
  const StringItem* p = aIndex.aRecords[nIndex].pItems->GetItemOf<StringItem>(nWhich, false);
  return p ? p->GetValue() : String();
}

uint16_t MessageCacheEntry::GetMessageFlags(uint32_t nIndex) const {
  return nIndex < aIndex.aRecords.size() ? aIndex.aRecords[nIndex].nFlags : 0;
}

bool MessageCacheEntry::SetMessageFlags(const std::vector<uint32_t>& rIndexes, uint16_t nFlag,
                                        bool bOn) {
  bool bChanged = false;
  // Places past the end are skipped and a repeated place does no harm. With flags 0x0001 and nFlag
  // 0x0002, setting gives 0x0003 and clearing gives 0x0001 again. The index is written once after
  // the loop, and not at all when no flag changed.
  for (uint32_t n : rIndexes) {
    if (n >= aIndex.aRecords.size()) continue;
    uint16_t& r = aIndex.aRecords[n].nFlags;
    const uint16_t nNew =
        bOn ? static_cast<uint16_t>(r | nFlag) : static_cast<uint16_t>(r & ~nFlag);
    bChanged = bChanged || nNew != r;
    r = nNew;
  }
  return !bChanged || SaveIndex() == 0;
}

bool MessageCacheEntry::RemoveMessage(uint32_t nIndex) {
  if (eKind != MessageEntryKind::Folder || nIndex >= aIndex.aRecords.size()) return false;
  // The number is copied first, because after the erase this place belongs to the next record.
  const uint32_t nGone = aIndex.aRecords[nIndex].nNumber;
  aIndex.aRecords.erase(aIndex.aRecords.begin() + nIndex);
  // The index is written before the bytes are deleted. Stopping between the two leaves a file that
  // no record names, rather than a record whose bytes are gone.
  if (SaveIndex() != 0) return false;
  RemoveFile(MessageFiles::NumberedPath(aDirectory, nGone, MessageFiles::kReceived));
  if (pManager) pManager->Record("Remove", aUrl, nGone);
  return true;
}

bool MessageCacheEntry::IsMailbox() const {
  return eKind == MessageEntryKind::Folder && aUrl.CompareIgnoreCase("pop3:", 5) == COMPARE_EQUAL;
}

// Points into the folder's vector, so the result must not be kept across anything that adds or
// removes records. It is null once the message was taken out of its folder, even if the entry is
// still referenced; GetFlags then gives 0 and Commit reports ERRCODE_IO_NOTEXISTS.
FolderIndexRecord* MessageCacheEntry::FindRecord() const {
  if (eKind != MessageEntryKind::FolderMessage || !pFolder) return nullptr;
  for (FolderIndexRecord& r : pFolder->aIndex.aRecords)
    if (r.nNumber == nNumber) return &r;
  return nullptr;
}

uint16_t MessageCacheEntry::GetFlags() const {
  const FolderIndexRecord* p = FindRecord();
  return p ? p->nFlags : 0;
}

bool MessageCacheEntry::SetFlag(uint16_t nFlag, bool bOn) {
  // Entries without a folder get -1 here and so answer false.
  const int32_t nAt = pFolder ? pFolder->FindMessage(*this) : -1;
  return nAt >= 0 && pFolder->SetMessageFlags({static_cast<uint32_t>(nAt)}, nFlag, bOn);
}

bool MessageCacheEntry::Remove() {
  if (eKind == MessageEntryKind::FolderMessage) {
    const int32_t nAt = pFolder ? pFolder->FindMessage(*this) : -1;
    return nAt >= 0 && pFolder->RemoveMessage(static_cast<uint32_t>(nAt));
  }
  if (eKind != MessageEntryKind::OutboxMessage || !pManager) return false;
  const String aPath = GetFilePath(MessageFiles::kRecord);
  // An outbox message that was never committed has no record file, and removing it still succeeds.
  if (FileExists(aPath) && !RemoveFile(aPath)) return false;
  pManager->Record("Remove", aUrl, nNumber);
  return true;
}

String MessageCacheEntry::GetFilePath(const char* pExtension) const {
  // A folder's message uses its folder's directory; an outbox message uses the one set on itself.
  if (eKind == MessageEntryKind::FolderMessage && pFolder)
    return MessageFiles::NumberedPath(pFolder->aDirectory, nNumber, pExtension);
  return MessageFiles::NumberedPath(aDirectory, nNumber, pExtension);
}

const PoolItem* MessageCacheEntry::Answer(const PoolItem& rRequest) {
  if (rRequest.Which() == MESSAGE_ITEM_NEW_MESSAGE) {
    const auto* pRequest = rRequest.IsA(MessageRequestItem::StaticType())
                               ? static_cast<const MessageRequestItem*>(&rRequest)
                               : nullptr;
    if (eKind != MessageEntryKind::Outbox || pRequest == nullptr || !pManager) return nullptr;
    CountedRef<MessageCacheEntry> pNew = pManager->NewOutboxMessage();
    if (!pNew) return nullptr;
    std::unique_ptr<PoolItem> pCopy = pRequest->Clone();
    if (!pCopy) return nullptr;
    // The entry owns the answered copy, so the pointer returned below lasts only until the next
    // new-message request is answered or the entry goes. The cast relies on Clone returning the
    // type checked above.
    pAnswered.reset(static_cast<MessageRequestItem*>(pCopy.release()));
    pAnswered->SetResult(pNew.Get());
    return pAnswered.get();
  }
  // Sending: a message is handed to the transport, a folder or the outbox is not.
  if (!IsMessage() || !pManager) return nullptr;
  // A null answer stands for a failed send; aResult holds the details.
  if (!MailTransport::Send(*pManager, *this)) return nullptr;
  // The set keeps the request as the mark that the message went.
  return pItems->Keep(rRequest);
}

uint32_t MessageCacheEntry::Commit() {
  if (!pManager) return 0;
  uint32_t nError = 0;
  if (eKind == MessageEntryKind::OutboxMessage) {
    nError = StoreRecord();
  } else if (eKind == MessageEntryKind::FolderMessage) {
    FolderIndexRecord* pRecord = FindRecord();
    if (pRecord == nullptr) return ERRCODE_IO_NOTEXISTS;
    // The record is emptied first, or items the entry has since dropped would linger in the index.
    // The whole index is then written, not just this record.
    pRecord->pItems->ClearItem();
    nError =
        pRecord->pItems->Put(pItems->GetItemSet()) ? pFolder->SaveIndex() : ERRCODE_IO_NOMEMORY;
  }
  pManager->Record("Commit", aUrl, nError);
  return nError;
}

uint32_t MessageCacheEntry::StoreRecord() {
  if (!MessageManager::MakeDirectories(aDirectory)) return ERRCODE_IO_CANTWRITE;
  StoredMessageReference aRecord;
  aRecord.aLocation = aUrl;
  aRecord.nState = nState;
  // Keeping the targets with the items lets a message read back later still know who already took
  // it, so that a repeated send can pass them over.
  aRecord.aSentTo = aSentTo;
  if (!aRecord.SetItems(pItems->GetItemSet())) return ERRCODE_IO_NOMEMORY;
  return MessageFiles::Replace(GetFilePath(MessageFiles::kRecord),
                               [&](Stream& r) { return aRecord.Write(r); });
}

bool MessageCacheEntry::ReadRecord() {
  FileStream aFile(GetFilePath(MessageFiles::kRecord), STREAM_READ);
  StoredMessageReference aRecord;
  if (aFile.HasError() || !aRecord.Read(aFile)) return false;
  // State and targets are taken over before the items, so they are already replaced if the item
  // set then refuses its items.
  nState = aRecord.nState;
  aSentTo = aRecord.aSentTo;
  return pItems->Replace(aRecord.GetItems());
}

bool MessageCacheEntry::FetchMessage() {
  std::string aBytes;
  const uint32_t nError =
      MessageFiles::ReadAll(GetFilePath(MessageFiles::kReceived), PEL_MAX_MESSAGE, aBytes);
  // Reset before either outcome is noted, so nothing from an earlier send or fetch remains. A
  // failed read shows in bStored and aNote, a message that cannot be parsed in eMessage.
  aResult = MailTransferResult();
  if (nError != 0) {
    aResult.bStored = false;
    aResult.aNote = "the kept message cannot be read";
    return false;
  }
  std::shared_ptr<PelMessage> pMessage(new (std::nothrow) PelMessage);
  if (!pMessage) return false;
  aResult.eMessage = pMessage->ReadBytes(reinterpret_cast<const uint8_t*>(aBytes.data()),
                                         static_cast<uint32_t>(aBytes.size()));
  if (aResult.eMessage != PelStatus::Ok) return false;
  return pItems->Put(MessageItem(MESSAGE_ITEM_MESSAGE, std::move(pMessage))) != nullptr;
}

bool MessageCacheEntry::Fetch() {
  if (!pManager) return false;
  // Listeners told below may release the last outside reference; this one keeps the entry alive
  // until the function returns.
  CountedRef<MessageCacheEntry> aHold(this);
  bool bOk = true;
  switch (eKind) {
    case MessageEntryKind::Folder: bOk = MailTransport::Fill(*pManager, *this); break;
    case MessageEntryKind::FolderMessage: bOk = FetchMessage(); break;
    case MessageEntryKind::OutboxMessage:
      // No record file means the message was not committed yet: its items stay as they are and the
      // fetch counts as done.
      bOk = !FileExists(GetFilePath(MessageFiles::kRecord)) || ReadRecord();
      break;
    default: break;
  }
  pManager->Record("Fetch", aUrl, bOk ? 1 : 0);
  // Listeners are told after a failure as well, so they must not take the hint as proof that
  // something came.
  pItems->BroadcastFetched();
  return bOk;
}

uint32_t MessageCacheEntry::SaveIndex() {
  if (eKind != MessageEntryKind::Folder) return 0;
  if (!MessageManager::MakeDirectories(aDirectory)) return ERRCODE_IO_CANTWRITE;
  // Writes aIndex as it stands, so its aLocation must already equal aUrl, or LoadIndex will refuse
  // the file.
  return MessageFiles::Replace(MessageFiles::IndexPath(aDirectory),
                               [&](Stream& r) { return aIndex.Write(r); });
}

bool MessageCacheEntry::LoadIndex() {
  const String aPath = MessageFiles::IndexPath(aDirectory);
  // A folder without an index file is simply new: it loads successfully and keeps the index it
  // has.
  if (!FileExists(aPath)) return true;
  FileStream aFile(aPath, STREAM_READ);
  // Reading into a local index leaves aIndex untouched when the file is damaged or belongs to
  // another location.
  MessageFolderIndex aRead;
  if (aFile.HasError() || !aRead.Read(aFile) || aRead.aLocation != aUrl) return false;
  aIndex = std::move(aRead);
  return true;
}
