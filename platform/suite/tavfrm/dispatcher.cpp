/*
 * Routes a slot number to the code that serves it. Both item-taking Execute calls gather their
 * arguments into a Request, and Dispatch runs it at once or queues it under a key that RunLater
 * looks up. The request then goes to the interceptors, newest first, and after them to the topmost
 * shell with a record for the slot; QueryState walks the same way. Macro calls find a slot first
 * and then call its function directly, past the interceptors and the queue. Shells and
 * interceptors point back at the dispatcher, so list changes update both sides.
 */
#include "tavfrm/dispatcher.h"

#include <algorithm>
#include <new>

#include "app/application.h"
#include "kotlib/itemset.h"
#include "kotlib/itemstate.h"
#include "kotlib/poolitem.h"
#include "kutils/link.h"
#include "kutils/string.h"
#include "tavfrm/calllog.h"
#include "tavfrm/callmode.h"
#include "tavfrm/macroerror.h"
#include "tavfrm/request.h"
#include "tavfrm/shell.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotinterceptor.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotitemtype.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/slotvaluetype.h"

Dispatcher::Dispatcher(const ItemPool& rPool, CallLog* pLog)
    : rItemPool(rPool), pCallLog(pLog), aBindings(*this) {}

Dispatcher::~Dispatcher() {
  // Waiting events hold a link to this object, so they must be removed before it goes. The
  // bindings, declared last, end after this body but before the lists.
  CancelLater();
  for (Shell* p : aShells) std::erase(p->aDispatchers, this);
  for (SlotInterceptor* p : aInterceptors) p->pDispatcher = nullptr;
}

void Dispatcher::Record(const char* pStep, uint32_t nId, uint32_t nValue) const {
  if (pCallLog) pCallLog->Record(pStep, nId, nValue);
}

void Dispatcher::Push(Shell& rShell) {
  auto it = std::find(aShells.begin(), aShells.end(), &rShell);
  // A shell already on the chain has its back pointer, so only its place changes: with A, B, C,
  // pushing A gives B, C, A.
  if (it != aShells.end())
    aShells.erase(it);
  else
    rShell.aDispatchers.push_back(this);
  aShells.push_back(&rShell);
  aBindings.InvalidateAll();
}

void Dispatcher::Pop(Shell& rShell) {
  auto it = std::find(aShells.begin(), aShells.end(), &rShell);
  // Any depth may be popped, not just the top; a shell that is not on the chain leaves the
  // bindings valid.
  if (it == aShells.end()) return;
  aShells.erase(it);
  std::erase(rShell.aDispatchers, this);
  aBindings.InvalidateAll();
}

Shell* Dispatcher::GetShell(uint16_t nLevel) const {
  // The top is the last element: with three shells, level 0 is index 2 and level 2 is index 0.
  return nLevel < aShells.size() ? aShells[aShells.size() - 1 - nLevel] : nullptr;
}

Shell* Dispatcher::FindShell(uint16_t nSlot, const SlotRecord** ppSlot) const {
  for (auto it = aShells.rbegin(); it != aShells.rend(); ++it) {
    if (const SlotRecord* pSlot = (*it)->GetSlot(nSlot)) {
      // Written only on a hit, so the caller's pointer keeps its old value when null is returned.
      if (ppSlot) *ppSlot = pSlot;
      return *it;
    }
  }
  return nullptr;
}

void Dispatcher::RegisterInterceptor(SlotInterceptor& rInterceptor) {
  if (rInterceptor.pDispatcher == this) return;
  // An interceptor belongs to one dispatcher at a time, so it leaves the old one's list before
  // joining this one.
  if (rInterceptor.pDispatcher) rInterceptor.pDispatcher->UnregisterInterceptor(rInterceptor);
  aInterceptors.push_back(&rInterceptor);
  rInterceptor.pDispatcher = this;
  aBindings.InvalidateAll();
}

void Dispatcher::UnregisterInterceptor(SlotInterceptor& rInterceptor) {
  if (rInterceptor.pDispatcher != this) return;
  std::erase(aInterceptors, &rInterceptor);
  rInterceptor.pDispatcher = nullptr;
  aBindings.InvalidateAll();
}

std::unique_ptr<ItemSet> Dispatcher::MakeArgs(std::span<const PoolItem* const> aItems) const {
  std::vector<WhichRange> aRanges;
  for (const PoolItem* p : aItems) {
    if (!p) break;
    aRanges.push_back(WhichRange{p->Which(), p->Which()});
  }
  std::unique_ptr<ItemSet> pSet(new (std::nothrow) ItemSet(rItemPool, aRanges));
  if (!pSet) return nullptr;
  for (const PoolItem* p : aItems) {
    // Must stop at the same null as the loop above, or Put would meet an item whose id no range
    // covers.
    if (!p) break;
    if (!pSet->Put(*p)) return nullptr;
  }
  return pSet;
}

std::unique_ptr<PoolItem> Dispatcher::Execute(uint16_t nSlot, uint16_t nCallMode,
                                              std::initializer_list<const PoolItem*> aArgs) {
  Record("Execute", nSlot, nCallMode);
  std::unique_ptr<ItemSet> pArgs;
  // No arguments, or a null in first place, gives the request a null set rather than an empty one.
  if (aArgs.size() != 0 && *aArgs.begin()) {
    pArgs = MakeArgs(std::span<const PoolItem* const>(aArgs.begin(), aArgs.size()));
    if (!pArgs) return nullptr;
  }
  std::unique_ptr<Request> pRequest(new (std::nothrow) Request(nSlot, nCallMode, std::move(pArgs)));
  return pRequest ? Dispatch(std::move(pRequest)) : nullptr;
}

std::unique_ptr<PoolItem> Dispatcher::Execute(uint16_t nSlot, uint16_t nCallMode,
                                              const ItemSet* pArgs) {
  Record("Execute", nSlot, nCallMode);
  std::unique_ptr<ItemSet> pCopy;
  if (pArgs) {
    // A queued request can outlive the caller's set, so it gets its own copy.
    pCopy = pArgs->Clone();
    if (!pCopy) return nullptr;
  }
  std::unique_ptr<Request> pRequest(new (std::nothrow) Request(nSlot, nCallMode, std::move(pCopy)));
  return pRequest ? Dispatch(std::move(pRequest)) : nullptr;
}

std::unique_ptr<PoolItem> Dispatcher::Dispatch(std::unique_ptr<Request> pRequest) {
  if (!IsCallLater(pRequest->GetCallMode())) {
    Execute(*pRequest);
    return pRequest->TakeReturnValue();
  }
  // The event carries a key and not a pointer into aLater, whose entries move when the vector
  // grows or loses one.
  const int32_t nKey = nNextKey++;
  UserEvent* pEvent = Application::PostUserEventLink(
      Link::Create<&Dispatcher::RunLater>(this), nKey);
  if (!pEvent) return nullptr;
  Record("Queued", pRequest->GetSlot(), pRequest->GetCallMode());
  aLater.push_back(Later{nKey, std::move(pRequest), pEvent});
  return nullptr;
}

void Dispatcher::CancelLater() {
  for (Later& r : aLater) Application::RemoveUserEvent(r.pEvent);
  aLater.clear();
}

int32_t Dispatcher::RunLater(void* pKey) {
  const auto nKey = static_cast<int32_t>(reinterpret_cast<intptr_t>(pKey));
  auto it = std::find_if(aLater.begin(), aLater.end(),
                         [nKey](const Later& r) { return r.nKey == nKey; });
  if (it == aLater.end()) return 0;
  // Taken out before it runs, because the slot may queue further calls or cancel the waiting ones,
  // and either changes aLater.
  std::unique_ptr<Request> pRequest = std::move(it->pRequest);
  aLater.erase(it);  // delivered: the library frees the event
  Execute(*pRequest);
  return 0;
}

bool Dispatcher::Execute(Request& rRequest) {
  const uint16_t nSlot = rRequest.GetSlot();
  // The newest interceptor first; one may unregister itself (or others) while it runs.
  const std::vector<SlotInterceptor*> aAsked(aInterceptors.rbegin(), aInterceptors.rend());
  for (SlotInterceptor* p : aAsked) {
    // Unregistering clears pDispatcher, so an entry dropped during the walk is passed over; one
    // registered during the walk is not in the copy and waits for the next request.
    if (p->pDispatcher != this) continue;
    if (p->Execute(nSlot, rRequest)) {
      Record("Intercepted", nSlot, rRequest.GetCallMode());
      return true;
    }
  }
  const SlotRecord* pSlot = nullptr;
  Shell* pShell = FindShell(nSlot, &pSlot);
  if (!pShell) {
    Record("NotFound", nSlot, rRequest.GetCallMode());
    return false;
  }
  Record("Run", nSlot, rRequest.GetCallMode());
  pShell->ExecuteSlot(rRequest);
  // True says that a shell was found and called, not that the slot achieved anything.
  return true;
}

uint16_t Dispatcher::QueryState(uint16_t nSlot, std::unique_ptr<PoolItem>& rpState) {
  rpState.reset();
  const std::vector<SlotInterceptor*> aAsked(aInterceptors.rbegin(), aInterceptors.rend());
  for (SlotInterceptor* p : aAsked) {
    if (p->pDispatcher != this) continue;
    const uint16_t nState = p->GetState(nSlot, rpState);
    // Unknown leaves the question to the next in line; any other state ends the search, and only a
    // set state keeps its item.
    if (nState != ITEM_STATE_UNKNOWN) {
      if (nState != ITEM_STATE_SET) rpState.reset();
      Record("InterceptedState", nSlot, nState);
      return nState;
    }
    rpState.reset();
  }
  Shell* pShell = FindShell(nSlot);
  if (!pShell) {
    Record("State", nSlot, ITEM_STATE_UNKNOWN);
    return ITEM_STATE_UNKNOWN;
  }
  ItemSet aState(rItemPool, {{nSlot, nSlot}});
  pShell->GetSlotState(nSlot, aState);
  const PoolItem* pItem = nullptr;
  uint16_t nState = ITEM_STATE_DEFAULT;
  switch (aState.GetItemState(nSlot, &pItem)) {
    case ITEM_STATE_SET:
      rpState = pItem->Clone();
      // If the clone fails the state falls back to default, so a set state from a shell comes with
      // an item.
      nState = rpState ? ITEM_STATE_SET : ITEM_STATE_DEFAULT;
      break;
    case ITEM_STATE_DISABLED:
      nState = ITEM_STATE_DISABLED;
      break;
    // A shell does serve the slot, so a state it left untouched counts as default and not as
    // unknown.
    default:
      break;
  }
  Record("State", nSlot, nState);
  return nState;
}

bool Dispatcher::FindMacroSlot(const SlotInterface& rInterface, Shell* pShell,
                               const String& rName, MacroSlot& rFound) {
  const SlotValueMember* pMember = nullptr;
  const SlotRecord* pSlot = rInterface.FindMacroSlot(rName, pMember);
  if (!pSlot) return false;
  // The name may lead to a member of the slot's value; it is kept so that CallMacroSlot can put
  // its id in the request.
  rFound = MacroSlot{pShell, pSlot, pMember};
  return true;
}

bool Dispatcher::FindMacroSlot(const SlotInterface& rInterface, Shell* pShell, uint16_t nSlot,
                               MacroSlot& rFound) {
  const SlotRecord* pSlot = rInterface.GetSlot(nSlot);
  if (!pSlot) return false;
  rFound = MacroSlot{pShell, pSlot, nullptr};
  return true;
}

bool Dispatcher::FindMacroSlot(const String& rName, MacroSlot& rFound) const {
  for (auto it = aShells.rbegin(); it != aShells.rend(); ++it) {
    const SlotInterface* pInterface = (*it)->GetInterface();
    // A shell without an interface has no names to search and is passed over.
    if (pInterface && FindMacroSlot(*pInterface, *it, rName, rFound)) return true;
  }
  return false;
}

bool Dispatcher::FindMacroSlot(uint16_t nSlot, MacroSlot& rFound) const {
  const SlotRecord* pSlot = nullptr;
  Shell* pShell = FindShell(nSlot, &pSlot);
  if (!pShell) return false;
  rFound = MacroSlot{pShell, pSlot, nullptr};
  return true;
}

uint32_t Dispatcher::CallMacroSlot(const MacroSlot& rSlot, std::span<const PoolItem* const> aArgs,
                                   std::unique_ptr<PoolItem>& rpResult) {
  rpResult.reset();
  if (!rSlot.pSlot) return MACRO_ERROR_NOT_FOUND;
  const SlotRecord& r = *rSlot.pSlot;
  if (!r.pExecFunc) return MACRO_ERROR_NOT_CALLABLE;
  // The formal arguments, or the slot's own value for a property set.
  const SlotArgument aValueArgument{r.pType, r.pName, r.nSlotId};
  std::span<const SlotArgument> aFormal(r.pFirstArgument, r.pFirstArgument ? r.nArgumentCount : 0);
  // Leaves room for exactly one value, so a second one is refused by the size check below.
  if (aFormal.empty()) aFormal = std::span<const SlotArgument>(&aValueArgument, 1);
  if (aArgs.size() > aFormal.size()) return MACRO_ERROR_BAD_ARGUMENT;

  std::vector<WhichRange> aRanges;
  for (const SlotArgument& rArg : aFormal)
    aRanges.push_back(WhichRange{rArg.nArgumentId, rArg.nArgumentId});
  // Covers all formal arguments, so the function gets a set even when no value was passed.
  std::unique_ptr<ItemSet> pArgs(new (std::nothrow) ItemSet(rItemPool, aRanges));
  if (!pArgs) return MACRO_ERROR_NO_MEMORY;
  for (size_t n = 0; n < aArgs.size(); ++n) {
    if (!aArgs[n]) continue;  // left out
    // Position ties a value to its argument: with {null, x}, n = 0 is skipped and x goes under the
    // second argument's id.
    const SlotArgument& rArg = aFormal[n];
    const SlotItemType* pType = rArg.pType ? rArg.pType->pItemType : nullptr;
    if (!pType) return MACRO_ERROR_BAD_ARGUMENT;
    // The value becomes an item of the argument's own type; if that fails, the call ends before
    // the slot's function has run.
    std::unique_ptr<PoolItem> pItem = pType->MakeItem(rArg.nArgumentId, *aArgs[n]);
    if (!pItem) return MACRO_ERROR_BAD_ARGUMENT;
    if (!pArgs->Put(std::move(pItem))) return MACRO_ERROR_NO_MEMORY;
  }
  Request aRequest(r.nSlotId, CALLMODE_NOW | CALLMODE_API, std::move(pArgs));
  aRequest.SetMemberId(rSlot.pMember ? rSlot.pMember->nMemberId : 0);
  Record("Macro", r.nSlotId, aRequest.GetMemberId());
  r.pExecFunc(rSlot.pShell, aRequest);
  rpResult = aRequest.TakeReturnValue();
  return MACRO_ERROR_NONE;
}

uint32_t Dispatcher::GetMacroSlotValue(const MacroSlot& rSlot,
                                       std::unique_ptr<PoolItem>& rpResult) {
  rpResult.reset();
  if (!rSlot.pSlot) return MACRO_ERROR_NOT_FOUND;
  const SlotRecord& r = *rSlot.pSlot;
  Record("MacroState", r.nSlotId, rSlot.pMember ? rSlot.pMember->nMemberId : 0);
  // Without a state function there is no value to read, which counts as success with a null
  // result.
  if (!r.pStateFunc) return MACRO_ERROR_NONE;
  ItemSet aState(rItemPool, {{r.nSlotId, r.nSlotId}});
  r.pStateFunc(rSlot.pShell, aState);
  if (const PoolItem* p = aState.GetItem(r.nSlotId, false)) {
    // The state set ends with this method, so the caller needs a copy of its own.
    rpResult = p->Clone();
    if (!rpResult) return MACRO_ERROR_NO_MEMORY;
  }
  return MACRO_ERROR_NONE;
}
