// MessageList: the list of a folder's messages that a message window walks, with its current
// message: the fifteen operations the message slots ask. A list without a folder, or over an
// empty one, is not available and does nothing. Moving to another message, by a step or by
// deleting, tells the listeners with IdHint 12; the current message is then the one to show.
//
// A folder's message can always be flagged (read, marked); a mailbox's can be deleted, a news
// group's cannot (the server keeps it). A thread is the messages whose reference lists begin
// with the same identifier (a message without references begins its own thread).
#pragma once

#include <cstdint>

#include "kotlib/broadcaster.h"
#include "kutils/countedobject.h"
#include "tavfrm/messagecacheentry.h"

constexpr uint16_t MESSAGE_LIST_HINT_MOVED = 12;

class MessageList : public Broadcaster {
 public:
  // Over the folder's messages (null: none), its first the current one.
  void SetFolder(MessageCacheEntry* pNewFolder);
  MessageCacheEntry* GetFolder() const { return pFolder.Get(); }
  // -1 for none.
  int32_t GetCurrentIndex() const;
  void SetCurrentIndex(int32_t nIndex);
  // The current message's entry; none when there is none.
  CountedRef<MessageCacheEntry> GetCurrent() const;

  bool IsAvailable() const;
  bool HasNext() const;
  bool HasPrevious() const;
  bool IsCurrentDeletable() const;
  bool CurrentHasThread() const;
  bool IsCurrentFlaggable() const;
  bool IsCurrentMarked() const;
  void SetCurrentMarked(bool bMarked);
  bool IsCurrentRead() const;
  void SetCurrentRead(bool bRead);
  void MarkThreadRead() { MarkThread(true); }
  void MarkThreadUnread() { MarkThread(false); }
  // Deletes the current message and moves to the next (bForward) or the previous one, or the
  // other way when there is none; false when nothing was deleted.
  bool DeleteCurrentAndMove(bool bForward);
  bool GoToNext();
  bool GoToPrevious();

 private:
  bool Move(int32_t nIndex);
  String ThreadOf(uint32_t nIndex) const;
  void MarkThread(bool bRead);
  bool SetCurrentFlag(uint16_t nFlag, bool bOn);

  CountedRef<MessageCacheEntry> pFolder;
  int32_t nCurrent = -1;
};
