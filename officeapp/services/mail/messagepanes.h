// What the message view asks of the panes of its window: the header pane (the compose window
// of "mail-header") and the attachment pane (of "mail-attach"). The windows that show the
// panes implement these; the view holds them without owning them.
#pragma once

#include "kutils/date.h"
#include "kutils/string.h"
#include "kutils/time.h"

class MessageHeaderPane {
 public:
  virtual ~MessageHeaderPane();
  virtual bool IsModified() const = 0;
  virtual String GetSubjectText() const = 0;
  virtual String GetSenderText() const = 0;
  virtual void GetSendTime(Date& rDate, Time& rTime) const = 0;
  virtual String GetToText() const = 0;
};

class MessageAttachPane {
 public:
  virtual ~MessageAttachPane();
  virtual bool IsModified() const = 0;
  // The Newsgroups text of the message being shown.
  virtual String GetNewsgroupsText() const = 0;
};
