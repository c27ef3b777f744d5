// What the message view asks of the panes of its window: the header pane (the compose window
// of "mail-header") and the attachment pane (of "mail-attach"). The windows that show the
// panes implement these; the view holds them without owning them.
#pragma once

#include <cstdint>

#include "kutils/date.h"
#include "kutils/string.h"
#include "kutils/time.h"

class MessageItemSet;
class Window;

class MessageHeaderPane {
 public:
  virtual ~MessageHeaderPane();
  virtual bool IsModified() const = 0;
  virtual String GetSubjectText() const = 0;
  virtual String GetSenderText() const = 0;
  virtual void GetSendTime(Date& rDate, Time& rTime) const = 0;
  virtual String GetToText() const = 0;

  // The pane follows the set (none: no message).
  virtual void SetDocumentItemSet(MessageItemSet* pSet) = 0;
  // Writes the header fields into the set.
  virtual void StoreToItemSet(MessageItemSet& rSet) = 0;
  // Every recipient line has a server to go to.
  virtual bool CanSend() const = 0;
  virtual uint16_t GetRecipientCount() const = 0;
  // Adds the addresses as To lines.
  virtual void AddToAddresses(const String& rText) = 0;
  // Gives the focus to the subject field; its text.
  virtual String FocusSubject() = 0;
  // The window the view's questions are asked over.
  virtual Window* GetDialogParent() = 0;
};

class MessageAttachPane {
 public:
  virtual ~MessageAttachPane();
  virtual bool IsModified() const = 0;
  // The Newsgroups text of the message being shown.
  virtual String GetNewsgroupsText() const = 0;

  virtual void SetDocumentItemSet(MessageItemSet* pSet) = 0;
  // Builds the outgoing message of the body and the attachments into the set.
  virtual void BuildOutgoing(MessageItemSet& rSet) = 0;
  virtual void AttachFile(const String& rFileName) = 0;
  // True when a broadcast of a framework frame was remembered; the memory is cleared.
  virtual bool TakeNotifiedFrame() = 0;
  virtual Window* GetDialogParent() = 0;
};
