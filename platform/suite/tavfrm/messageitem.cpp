/*
 * Carries a message object as a pool item and streams it: Store lets the message write its bytes,
 * Create parses them into a new object. Because Equals compares pointers, an item read back
 * differs from the stored one unless both hold no message.
 */
#include "tavfrm/messageitem.h"

#include <new>
#include <string>

#include "kutils/stream.h"
#include "pellimits.h"
#include "pelmessage.h"

namespace {
// Only its address matters, as the type's identity; the value is not read.
const char cMessageItemType = 0;
}  // namespace

MessageItem::MessageItem(uint16_t nNewWhich, std::shared_ptr<PelMessage> pNewMessage)
    : PoolItem(nNewWhich), pMessage(std::move(pNewMessage)) {}

MessageItem::~MessageItem() = default;

TypeId MessageItem::StaticType() { return &cMessageItemType; }

bool MessageItem::IsA(TypeId aType) const { return aType == StaticType() || PoolItem::IsA(aType); }

bool MessageItem::Equals(const PoolItem& rItem) const {
  // The type test comes first because the cast below relies on it.
  return rItem.GetType() == GetType() &&
         static_cast<const MessageItem&>(rItem).pMessage == pMessage;
}

std::unique_ptr<PoolItem> MessageItem::Clone() const {
  return std::unique_ptr<PoolItem>(new (std::nothrow) MessageItem(*this));
}

std::unique_ptr<PoolItem> MessageItem::Create(Stream& rStream, uint16_t) const {
  uint32_t nLength = 0;
  rStream >> nLength;
  // Both limits are tested before the buffer is allocated, so a damaged length cannot ask for more
  // than the stream still holds.
  if (rStream.IsEof() || nLength > PEL_MAX_MESSAGE || nLength > rStream.Remaining()) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return nullptr;
  }
  std::shared_ptr<PelMessage> pRead;
  if (nLength != 0) {
    std::unique_ptr<uint8_t[]> pBytes(new (std::nothrow) uint8_t[nLength]);
    auto pMessageRead = std::unique_ptr<PelMessage>(new (std::nothrow) PelMessage);
    if (!pBytes || !pMessageRead) {
      rStream.SetError(ERRCODE_IO_NOMEMORY);
      return nullptr;
    }
    rStream.Read(pBytes.get(), nLength);
    const PelStatus e = pMessageRead->ReadBytes(pBytes.get(), nLength);
    if (e != PelStatus::Ok) {
      // Kept apart so that a shortage of memory is not mistaken for a damaged message.
      rStream.SetError(e == PelStatus::NoMemory ? ERRCODE_IO_NOMEMORY : ERRCODE_IO_WRONGFORMAT);
      return nullptr;
    }
    pRead = std::move(pMessageRead);
  }
  return Checked(rStream,
                 std::unique_ptr<PoolItem>(new (std::nothrow) MessageItem(Which(), pRead)));
}

void MessageItem::Store(Stream& rStream, uint16_t) const {
  if (!pMessage) {
    rStream << uint32_t{0};
    return;
  }
  std::string aBytes;
  // The message is composed in memory first, so a refused one puts nothing into the stream, not
  // even a length. The size limit is the one Create applies, so no message is stored that is too
  // long to read back.
  if (pMessage->Write(aBytes) != PelStatus::Ok || aBytes.size() > PEL_MAX_MESSAGE) {
    rStream.SetError(ERRCODE_IO_CANTWRITE);
    return;
  }
  rStream << static_cast<uint32_t>(aBytes.size());
  rStream.Write(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
}

String MessageItem::GetValueText() const {
  return pMessage ? pMessage->GetField(PEL_SUBJECT) : String();
}
