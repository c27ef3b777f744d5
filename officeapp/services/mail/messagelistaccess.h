// MessageListAccess: the fifteen operations of a folder's message list that the message slots
// ask (the framework's list, tavfrm/messagelist.h). The view asks the framework's list unless
// another was given (a recording one, say).
#pragma once

class MessageListAccess {
 public:
  virtual ~MessageListAccess();
  virtual bool IsAvailable() = 0;
  virtual bool HasNext() = 0;
  virtual bool HasPrevious() = 0;
  virtual bool IsCurrentDeletable() = 0;
  virtual bool CurrentHasThread() = 0;
  virtual bool IsCurrentFlaggable() = 0;
  virtual bool IsCurrentMarked() = 0;
  virtual void SetCurrentMarked(bool bMarked) = 0;
  virtual bool IsCurrentRead() = 0;
  virtual void SetCurrentRead(bool bRead) = 0;
  virtual void MarkThreadRead() = 0;
  virtual void MarkThreadUnread() = 0;
  virtual void DeleteCurrentAndMove(bool bForward) = 0;
  virtual void GoToNext() = 0;
  virtual void GoToPrevious() = 0;
};

// The list of the application's message cache; without one, a list that is not available.
MessageListAccess& GetFrameworkMessageList();
