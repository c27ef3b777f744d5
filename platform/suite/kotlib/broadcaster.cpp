#include "kotlib/broadcaster.h"

#include <algorithm>

#include "kotlib/listener.h"

Broadcaster::~Broadcaster() {
  for (Walk* p = pWalks; p; p = p->pOuter) p->bEnded = true;
  for (Listener* p : aListeners)
    if (p) p->BroadcasterEnded(*this);
}

void Broadcaster::Broadcast(const Hint& rHint) {
  Walk aWalk{false, pWalks};
  pWalks = &aWalk;
  const size_t nListeners = aListeners.size();
  for (size_t n = 0; n < nListeners; ++n) {
    Listener* p = aListeners[n];
    if (!p) continue;
    p->Notify(*this, rHint);
    if (aWalk.bEnded) return;  // the broadcaster is gone: nothing of it may be touched
  }
  pWalks = aWalk.pOuter;
  if (!pWalks) std::erase(aListeners, nullptr);
}

uint16_t Broadcaster::GetListenerCount() const {
  return static_cast<uint16_t>(
      aListeners.size() -
      static_cast<size_t>(std::count(aListeners.begin(), aListeners.end(), nullptr)));
}

void Broadcaster::AddListener(Listener& rListener) { aListeners.push_back(&rListener); }

void Broadcaster::RemoveListener(const Listener& rListener) {
  auto it = std::find(aListeners.begin(), aListeners.end(), &rListener);
  if (it == aListeners.end()) return;
  // A walk under way goes by position: the place stays until it is over.
  if (pWalks)
    *it = nullptr;
  else
    aListeners.erase(it);
}
