// MessageFactory: what the message windows make new message objects with (a message, a part of
// a multipart). Shared by reference count: whoever takes it releases it when done.
#pragma once

#include <memory>

#include "kutils/countedobject.h"

class PelMessage;

class MessageFactory : public CountedObject {
 public:
  // A new empty message object; null when memory runs out.
  std::unique_ptr<PelMessage> CreateMessage() const;
};
