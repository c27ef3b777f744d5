// Request: one call of a slot as its execute function sees it: the slot id, the member asked
// for (a structured value's member, 0 for none), the argument items, how it was called, and what
// the handler gives back: the return value and the mark that the request is done.
#pragma once

#include <cstdint>
#include <memory>

#include "kotlib/itemset.h"
#include "tavfrm/callmode.h"

class PoolItem;

class Request {
 public:
  // pArgs null: a call without arguments.
  Request(uint16_t nSlot, uint16_t nCallMode, std::unique_ptr<ItemSet> pArgs = nullptr);
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;
  ~Request();

  uint16_t GetSlot() const { return nSlotId; }
  uint16_t GetMemberId() const { return nMemberId; }
  void SetMemberId(uint16_t nId) { nMemberId = nId; }
  uint16_t GetCallMode() const { return nMode; }
  bool IsKeyboardCall() const { return (nMode & CALLMODE_KEYBOARD) != 0; }
  // A program's or a macro's call: the framework shows nothing for it.
  bool IsApiCall() const { return (nMode & CALLMODE_API) != 0; }

  // Null for a call without arguments.
  const ItemSet* GetArgs() const { return pArgItems.get(); }
  // The argument put under the id; null when there is none (defaults do not count).
  const PoolItem* GetArg(uint16_t nWhich) const;
  template <class T>
  const T* GetArgOf(uint16_t nWhich) const {
    const PoolItem* p = GetArg(nWhich);
    return p && p->IsA(T::StaticType()) ? static_cast<const T*>(p) : nullptr;
  }

  // A copy of the item (false when memory runs out), or the item itself.
  [[nodiscard]] bool SetReturnValue(const PoolItem& rItem);
  void SetReturnValue(std::unique_ptr<PoolItem> pItem) { pReturn = std::move(pItem); }
  const PoolItem* GetReturnValue() const { return pReturn.get(); }
  std::unique_ptr<PoolItem> TakeReturnValue() { return std::move(pReturn); }

  // The handler finished with the request.
  void Done() { bDone = true; }
  bool IsDone() const { return bDone; }

 private:
  uint16_t nSlotId;
  uint16_t nMemberId = 0;
  uint16_t nMode;
  bool bDone = false;
  std::unique_ptr<ItemSet> pArgItems;
  std::unique_ptr<PoolItem> pReturn;
};
