/*
 * Carries a request's arguments and, later, its answer. Arguments are owned copies with at most
 * one for each id, a rule AddArgument keeps and Equals relies on; the answer is a shared
 * reference.
 */
#include "tavfrm/messagerequestitem.h"

#include <new>

namespace {
const char cMessageRequestItemType = 0;
}  // namespace

MessageRequestItem::MessageRequestItem(uint16_t nNewWhich) : UnstoredItem(nNewWhich) {}

MessageRequestItem::~MessageRequestItem() = default;

TypeId MessageRequestItem::StaticType() { return &cMessageRequestItemType; }

bool MessageRequestItem::IsA(TypeId aType) const {
  return aType == StaticType() || UnstoredItem::IsA(aType);
}

bool MessageRequestItem::AddArgument(const PoolItem& rItem) {
  // Copied before the search, so a failed copy leaves the earlier argument in place.
  std::unique_ptr<PoolItem> pCopy = rItem.Clone();
  if (!pCopy) return false;
  for (auto& p : aArgs) {
    if (p->Which() == rItem.Which()) {
      p = std::move(pCopy);
      return true;
    }
  }
  aArgs.push_back(std::move(pCopy));
  return true;
}

const PoolItem* MessageRequestItem::GetArgument(uint16_t nId) const {
  for (const auto& p : aArgs)
    if (p->Which() == nId) return p.get();
  return nullptr;
}

bool MessageRequestItem::Equals(const PoolItem& rItem) const {
  if (rItem.GetType() != GetType()) return false;
  const auto& r = static_cast<const MessageRequestItem&>(rItem);
  // With equal counts and unique ids, one direction of comparison is enough and order does not
  // matter: 501, 502 equals 502, 501.
  if (r.pResult.Get() != pResult.Get() || r.aArgs.size() != aArgs.size()) return false;
  for (const auto& p : aArgs) {
    const PoolItem* pOther = r.GetArgument(p->Which());
    if (pOther == nullptr || *pOther != *p) return false;
  }
  return true;
}

std::unique_ptr<PoolItem> MessageRequestItem::Clone() const {
  std::unique_ptr<MessageRequestItem> pCopy(new (std::nothrow) MessageRequestItem(Which()));
  if (!pCopy) return nullptr;
  // An argument that cannot be copied ends the whole copy, so no partial request gets out.
  for (const auto& p : aArgs)
    if (!pCopy->AddArgument(*p)) return nullptr;
  pCopy->pResult = pResult;
  return pCopy;
}
