// MessageItem: the item that carries a message object (a mail or news message of the message
// library). Copies of the item share the object. Written as a 32-bit length and the message's
// RFC 5322 bytes (0: no message); a reader takes at most a message's largest size.
#pragma once

#include <cstdint>
#include <memory>

#include "kotlib/poolitem.h"

class PelMessage;

class MessageItem final : public PoolItem {
 public:
  explicit MessageItem(uint16_t nNewWhich, std::shared_ptr<PelMessage> pNewMessage = nullptr);
  ~MessageItem() override;

  PelMessage* GetMessage() const { return pMessage.get(); }
  const std::shared_ptr<PelMessage>& GetShared() const { return pMessage; }

  static TypeId StaticType();
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override;
  // The same object.
  bool Equals(const PoolItem& rItem) const override;
  std::unique_ptr<PoolItem> Clone() const override;
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nVersion) const override;
  // A message that the writer refuses sets the stream's error (ERRCODE_IO_CANTWRITE).
  void Store(Stream& rStream, uint16_t nVersion) const override;
  String GetValueText() const override;

 private:
  std::shared_ptr<PelMessage> pMessage;
};
