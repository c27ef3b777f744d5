/*
 * Answers state queries from a cache and turns invalidations into calls to the bound listeners. An
 * invalidation drops the cached state and, if the slot is bound, lists it in aChanged; Update then
 * swaps that list out, asks each state again through QueryState and passes it on. The posted event
 * and the closing bracket both end in Update, so pUpdateEvent and nUpdateLevel decide only when it
 * runs.
 */
#include "tavfrm/bindings.h"

#include <algorithm>

#include "app/application.h"
#include "kotlib/poolitem.h"
#include "kutils/link.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/shell.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/statusbinding.h"
#include "tavfrm/statuslistener.h"

Bindings::Bindings(Dispatcher& rDispatcher) : rOwner(rDispatcher) {}

// A pending event would call into the freed object, and a binding may outlive this one, so both
// ties are cut.
Bindings::~Bindings() {
  if (pUpdateEvent) Application::RemoveUserEvent(pUpdateEvent);
  for (StatusBinding* p : aBindings) p->pBindings = nullptr;
}

uint16_t Bindings::QueryState(uint16_t nSlot, const PoolItem** ppState) {
  auto it = aCache.find(nSlot);
  if (it == aCache.end()) {
    Entry aEntry;
    // A slot without a state item is cached too, so it is not asked again until invalidated.
    aEntry.nState = rOwner.QueryState(nSlot, aEntry.pState);
    it = aCache.emplace(nSlot, std::move(aEntry)).first;
  }
  if (ppState) *ppState = it->second.pState.get();
  return it->second.nState;
}

bool Bindings::IsCached(uint16_t nSlot) const { return aCache.count(nSlot) != 0; }

bool Bindings::IsBound(uint16_t nSlot) const {
  return std::any_of(aBindings.begin(), aBindings.end(),
                     [nSlot](const StatusBinding* p) { return p->nSlotId == nSlot; });
}

void Bindings::MarkChanged(uint16_t nSlot) {
  // An unbound slot has nobody to tell; dropping its cached state is enough.
  if (!IsBound(nSlot)) return;
  if (std::find(aChanged.begin(), aChanged.end(), nSlot) == aChanged.end())
    aChanged.push_back(nSlot);
  ScheduleUpdate();
}

void Bindings::Invalidate(uint16_t nSlot) {
  aCache.erase(nSlot);
  MarkChanged(nSlot);
}

void Bindings::InvalidateAll() {
  aCache.clear();
  for (const StatusBinding* p : aBindings) MarkChanged(p->nSlotId);
}

void Bindings::InvalidateShell(const Shell& rShell) {
  const SlotInterface* pInterface = rShell.GetInterface();
  if (!pInterface) return;
  // The slots are collected first because Invalidate erases from the map walked here. A slot that
  // is both cached and bound comes twice but is marked once.
  std::vector<uint16_t> aSlots;
  for (const auto& r : aCache)
    if (pInterface->GetSlot(r.first)) aSlots.push_back(r.first);
  for (const StatusBinding* p : aBindings)
    if (pInterface->GetSlot(p->nSlotId)) aSlots.push_back(p->nSlotId);
  for (uint16_t nSlot : aSlots) Invalidate(nSlot);
}

void Bindings::ScheduleUpdate() {
  if (nUpdateLevel != 0 || pUpdateEvent) return;
  // Without a message loop to post to, the listeners hear at the next Update.
  pUpdateEvent = Application::PostUserEventLink(Link::Create<&Bindings::UpdateLater>(this), 0);
}

int32_t Bindings::UpdateLater(void*) {
  pUpdateEvent = nullptr;  // delivered: the library frees it
  Update();
  return 0;
}

void Bindings::LeaveUpdate() {
  // A leave without an enter is ignored, so the level cannot wrap below zero.
  if (nUpdateLevel == 0) return;
  if (--nUpdateLevel == 0 && !aChanged.empty()) Update();
}

void Bindings::Update() {
  if (pUpdateEvent) {
    Application::RemoveUserEvent(pUpdateEvent);
    pUpdateEvent = nullptr;
  }
  // A listener may bind, unbind or invalidate while it hears: take the list of changes first,
  // hand each listener a state of its own, and skip bindings that went meanwhile.
  std::vector<uint16_t> aSlots;
  aSlots.swap(aChanged);
  for (uint16_t nSlot : aSlots) {
    const PoolItem* pCached = nullptr;
    const uint16_t nState = QueryState(nSlot, &pCached);
    std::unique_ptr<PoolItem> pState = pCached ? pCached->Clone() : nullptr;
    std::vector<StatusBinding*> aTold;
    // The search starts afresh after each call, since a listener may change aBindings; aTold keeps
    // each from hearing twice.
    for (;;) {
      auto it = std::find_if(aBindings.begin(), aBindings.end(), [&](StatusBinding* p) {
        return p->nSlotId == nSlot && std::find(aTold.begin(), aTold.end(), p) == aTold.end();
      });
      if (it == aBindings.end()) break;
      aTold.push_back(*it);
      (*it)->rTarget.SlotStateChanged(nSlot, nState, pState.get());
    }
  }
}

void Bindings::RegisterInterceptor(SlotInterceptor& rInterceptor) {
  rOwner.RegisterInterceptor(rInterceptor);
}

void Bindings::UnregisterInterceptor(SlotInterceptor& rInterceptor) {
  rOwner.UnregisterInterceptor(rInterceptor);
}

void Bindings::Bind(StatusBinding& rBinding) {
  aBindings.push_back(&rBinding);
  // This must follow the push, as MarkChanged skips unbound slots; it gives the new listener its
  // first state.
  MarkChanged(rBinding.nSlotId);
}

void Bindings::Unbind(StatusBinding& rBinding) {
  std::erase(aBindings, &rBinding);
  rBinding.pBindings = nullptr;
  // The mark stays while another binding of the slot still has to hear.
  if (!IsBound(rBinding.nSlotId)) std::erase(aChanged, rBinding.nSlotId);
}
