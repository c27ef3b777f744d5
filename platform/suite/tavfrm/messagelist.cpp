/*
 * Keeps a position in one folder's messages and answers what can be done at that position. The
 * queries go through GetCurrentIndex, which fits the stored nCurrent to the folder's present
 * count, so a folder that shrank does not leave it out of range. Steps and deletions go through
 * Move, which stores the new index before it tells the listeners; SetFolder and SetCurrentIndex
 * change the position silently.
 */
#include "tavfrm/messagelist.h"

#include <vector>

#include "tavfrm/idhint.h"
#include "tavfrm/messagefolderindex.h"
#include "tavfrm/messageitemids.h"

// An entry of another kind counts as no folder. Over an empty folder nCurrent starts at -1 and
// stays there if messages arrive later, until SetFolder or SetCurrentIndex picks one.
void MessageList::SetFolder(MessageCacheEntry* pNewFolder) {
  pFolder.Reset(pNewFolder && pNewFolder->GetKind() == MessageEntryKind::Folder ? pNewFolder
                                                                                : nullptr);
  nCurrent = IsAvailable() ? 0 : -1;
}

bool MessageList::IsAvailable() const { return pFolder && pFolder->GetMessageCount() != 0; }

int32_t MessageList::GetCurrentIndex() const {
  if (!IsAvailable()) return -1;
  const auto nCount = static_cast<int32_t>(pFolder->GetMessageCount());
  // With nCurrent 4 and three messages left this gives 2, the last one; nCurrent itself stays 4.
  return nCurrent < 0 ? -1 : nCurrent < nCount ? nCurrent : nCount - 1;
}

void MessageList::SetCurrentIndex(int32_t nIndex) {
  if (IsAvailable() && nIndex >= 0 && nIndex < static_cast<int32_t>(pFolder->GetMessageCount()))
    nCurrent = nIndex;
}

CountedRef<MessageCacheEntry> MessageList::GetCurrent() const {
  const int32_t n = GetCurrentIndex();
  return n < 0 ? CountedRef<MessageCacheEntry>() : pFolder->GetMessage(static_cast<uint32_t>(n));
}

bool MessageList::HasNext() const {
  const int32_t n = GetCurrentIndex();
  return n >= 0 && n + 1 < static_cast<int32_t>(pFolder->GetMessageCount());
}

bool MessageList::HasPrevious() const { return GetCurrentIndex() > 0; }

bool MessageList::IsCurrentDeletable() const {
  return GetCurrentIndex() >= 0 && pFolder->IsMailbox();
}

bool MessageList::IsCurrentFlaggable() const { return GetCurrentIndex() >= 0; }

// Needs a folder and an index in range, which the callers establish through GetCurrentIndex.
String MessageList::ThreadOf(uint32_t nIndex) const {
  const String aReferences = pFolder->GetMessageText(nIndex, MESSAGE_ITEM_REFERENCES);
  // References "<a> <b>" give "a", the same as a message without references whose identifier is
  // "<a>", so a reply and the thread's first message match.
  String aFirst = aReferences.GetToken(0, ' ');
  if (aFirst.IsEmpty()) aFirst = pFolder->GetMessageText(nIndex, MESSAGE_ITEM_ID);
  // An identifier with or without its angle brackets is the same.
  aFirst.EraseLeadingChars('<').EraseTrailingChars('>');
  return aFirst;
}

bool MessageList::CurrentHasThread() const {
  const int32_t nAt = GetCurrentIndex();
  if (nAt < 0) return false;
  const String aThread = ThreadOf(static_cast<uint32_t>(nAt));
  // Without this, messages with neither references nor identifier would all pass for one thread.
  if (aThread.IsEmpty()) return false;
  for (uint32_t n = 0; n < pFolder->GetMessageCount(); ++n)
    if (n != static_cast<uint32_t>(nAt) && ThreadOf(n) == aThread) return true;
  return false;
}

bool MessageList::IsCurrentMarked() const {
  const int32_t n = GetCurrentIndex();
  return n >= 0 && (pFolder->GetMessageFlags(static_cast<uint32_t>(n)) & FOLDER_MESSAGE_MARKED);
}

bool MessageList::IsCurrentRead() const {
  const int32_t n = GetCurrentIndex();
  return n >= 0 && (pFolder->GetMessageFlags(static_cast<uint32_t>(n)) & FOLDER_MESSAGE_READ);
}

bool MessageList::SetCurrentFlag(uint16_t nFlag, bool bOn) {
  const int32_t n = GetCurrentIndex();
  return n >= 0 && pFolder->SetMessageFlags({static_cast<uint32_t>(n)}, nFlag, bOn);
}

void MessageList::SetCurrentMarked(bool bMarked) { SetCurrentFlag(FOLDER_MESSAGE_MARKED, bMarked); }

void MessageList::SetCurrentRead(bool bRead) { SetCurrentFlag(FOLDER_MESSAGE_READ, bRead); }

void MessageList::MarkThread(bool bRead) {
  const int32_t nAt = GetCurrentIndex();
  if (nAt < 0) return;
  const String aThread = ThreadOf(static_cast<uint32_t>(nAt));
  std::vector<uint32_t> aIndexes{static_cast<uint32_t>(nAt)};
  // An empty thread name skips the scan, so just the current message is marked.
  for (uint32_t n = 0; !aThread.IsEmpty() && n < pFolder->GetMessageCount(); ++n)
    if (n != static_cast<uint32_t>(nAt) && ThreadOf(n) == aThread) aIndexes.push_back(n);
  pFolder->SetMessageFlags(aIndexes, FOLDER_MESSAGE_READ, bRead);
}

bool MessageList::Move(int32_t nIndex) {
  if (!IsAvailable() || nIndex < 0 || nIndex >= static_cast<int32_t>(pFolder->GetMessageCount()))
    return false;
  nCurrent = nIndex;
  Broadcast(IdHint(MESSAGE_LIST_HINT_MOVED));
  return true;
}

bool MessageList::GoToNext() { return HasNext() && Move(GetCurrentIndex() + 1); }

bool MessageList::GoToPrevious() { return HasPrevious() && Move(GetCurrentIndex() - 1); }

bool MessageList::DeleteCurrentAndMove(bool bForward) {
  if (!IsCurrentDeletable()) return false;
  const int32_t nAt = GetCurrentIndex();
  // Both are asked before the removal, which changes the count and positions they depend on.
  const bool bNext = HasNext();
  const bool bPrevious = HasPrevious();
  if (!pFolder->RemoveMessage(static_cast<uint32_t>(nAt))) return false;
  // The message behind the deleted one now stands at its place.
  if (bNext && (bForward || !bPrevious)) {
    Move(nAt);
  } else if (bPrevious) {
    // With index 2 of 0 to 2 deleted, forward finds no next message and ends here at index 1.
    Move(nAt - 1);
  } else {
    // Nothing is left to show, so no hint is sent.
    nCurrent = -1;
  }
  return true;
}
