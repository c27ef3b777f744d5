/*
 * Keeps both sides of a listening relation in step: the listener's list and the broadcaster's
 * change together, whichever side starts, stops or ends.
 */
#include "kotlib/listener.h"

#include <algorithm>

#include "kotlib/broadcaster.h"

Listener::~Listener() { EndListeningAll(); }

bool Listener::StartListening(Broadcaster& rBroadcaster) {
  if (IsListening(rBroadcaster)) return false;
  aBroadcasters.push_back(&rBroadcaster);
  rBroadcaster.AddListener(*this);
  return true;
}

bool Listener::EndListening(Broadcaster& rBroadcaster) {
  auto it = std::find(aBroadcasters.begin(), aBroadcasters.end(), &rBroadcaster);
  if (it == aBroadcasters.end()) return false;
  aBroadcasters.erase(it);
  rBroadcaster.RemoveListener(*this);
  return true;
}

void Listener::EndListeningAll() {
  while (!aBroadcasters.empty()) EndListening(*aBroadcasters.back());
}

bool Listener::IsListening(const Broadcaster& rBroadcaster) const {
  return std::find(aBroadcasters.begin(), aBroadcasters.end(), &rBroadcaster) !=
         aBroadcasters.end();
}

void Listener::Notify(Broadcaster&, const Hint&) {}

// Called from the broadcaster's side, so it only drops the entry here and does not call
// RemoveListener as EndListening does.
void Listener::BroadcasterEnded(const Broadcaster& rBroadcaster) {
  std::erase(aBroadcasters, &rBroadcaster);
}
