// MessageRequestItem: a request put into a cache entry's item set (561: a new message entry
// from the outbox) with its argument items (501: the kind of message, 0 an empty one); the
// entry that answers it puts its answer, a new message entry, into the request. It lives in
// requests only: it has no stream form.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kutils/countedobject.h"
#include "tavfrm/messagecacheentry.h"
#include "tavfrm/unstoreditem.h"

class MessageRequestItem final : public UnstoredItem {
 public:
  explicit MessageRequestItem(uint16_t nNewWhich);
  ~MessageRequestItem() override;

  // Takes a copy of the argument (one of an id replaces the earlier); false when memory runs
  // out.
  [[nodiscard]] bool AddArgument(const PoolItem& rItem);
  const PoolItem* GetArgument(uint16_t nId) const;
  uint16_t GetArgumentCount() const { return static_cast<uint16_t>(aArgs.size()); }

  // The entry that answered the request; null before the answer.
  MessageCacheEntry* GetResult() const { return pResult.Get(); }
  void SetResult(MessageCacheEntry* pEntry) { pResult.Reset(pEntry); }

  static TypeId StaticType();
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override;
  // Equal arguments and the same answer.
  bool Equals(const PoolItem& rItem) const override;
  std::unique_ptr<PoolItem> Clone() const override;

 private:
  std::vector<std::unique_ptr<PoolItem>> aArgs;
  CountedRef<MessageCacheEntry> pResult;
};
