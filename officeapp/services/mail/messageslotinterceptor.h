// MessageSlotInterceptor: takes over framework slots of a message window's dispatcher for the
// message: sending the document sends the message, ".AutoMail" adds a recipient while
// composing, printing goes through the print template, and a save without a file to save
// into becomes a save-as. The document owns it while it is connected to its view.
#pragma once

#include <cstdint>
#include <memory>

#include "tavfrm/slotinterceptor.h"

class OffMessageDoc_Impl;
class OffMessageView_Impl;
class PoolItem;
class Request;

class MessageSlotInterceptor final : public SlotInterceptor {
 public:
  MessageSlotInterceptor(OffMessageDoc_Impl& rNewDocument, OffMessageView_Impl& rNewView)
      : rDocument(rNewDocument), rView(rNewView) {}

  OffMessageView_Impl& GetView() const { return rView; }

  bool Execute(uint16_t nSlot, Request& rRequest) override;
  uint16_t GetState(uint16_t nSlot, std::unique_ptr<PoolItem>& rpState) override;

 private:
  OffMessageDoc_Impl& rDocument;
  OffMessageView_Impl& rView;
};
