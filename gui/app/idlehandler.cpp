/*
 * Runs registered links from a repeating timer whose handler, IdlePass, counts the entries down
 * and calls those that reach zero. A pass cut short by a waiting message keeps its place in
 * nIdlePos, and the next one resumes there. Insert starts the timer when it isn't running, and
 * Remove stops it with the last entry.
 */
#include "app/idlehandler.h"

#include <cstddef>
#include <new>

#include "app/application.h"

namespace {
constexpr uint32_t kIdleTimeout = 350;
}

IdleHandler::IdleHandler() {
  aIdleTimer.SetTimeout(kIdleTimeout);
  aIdleTimer.SetTimeoutHdl(Link::Create<&IdleHandler::IdlePass>(this));
}

bool IdleHandler::Insert(const Link& rLink, uint16_t nPriority) {
  if (nPriority == 0) return false;
  // The new entry takes the place of the last one of the same or a higher priority, or goes
  // to the end when there is none.
  std::size_t nPos = aEntries.size();
  for (std::size_t n = 0; n < aEntries.size(); ++n) {
    if (aEntries[n].aLink == rLink) return false;
    if (aEntries[n].nPriority >= nPriority) nPos = n;
  }
  try {
    aEntries.insert(aEntries.begin() + static_cast<std::ptrdiff_t>(nPos),
                    Entry{nPriority, nPriority, rLink});
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!aIdleTimer.IsActive()) aIdleTimer.Start();
  return true;
}

void IdleHandler::Remove(const Link& rLink) {
  for (auto it = aEntries.begin(); it != aEntries.end(); ++it)
    if (it->aLink == rLink) {
      aEntries.erase(it);
      break;
    }
  // Erasing shifts the entries, so the walk starts over; those already called have a fresh count
  // and aren't called twice in the pass.
  nIdlePos = 0;
  if (aEntries.empty()) aIdleTimer.Stop();
}

void IdleHandler::InputSeen() {
  if (aIdleTimer.IsActive()) Restart();
}

void IdleHandler::Restart() {
  aIdleTimer.Stop();
  aIdleTimer.Start();
}

int32_t IdleHandler::IdlePass(Timer*) {
  if (bInIdle) return 0;
  if (IsMessageWaiting()) {
    Restart();
    return 0;
  }
  bInIdle = 1;
  for (Entry& r : aEntries)
    if (r.nCountDown) --r.nCountDown;
  Application* pApplication = Application::GetApplication();
  bool bInterrupted = false;
  while (nIdlePos < aEntries.size()) {
    if (IsMessageWaiting()) {
      Restart();
      bInterrupted = true;
      break;
    }
    Entry& r = aEntries[nIdlePos++];
    if (r.nCountDown == 0) {
      // Reset before the call, since r may dangle once the handler inserts or removes. With
      // uninterrupted passes a priority of 3 means a call on every third one.
      r.nCountDown = r.nPriority;
      // A copy: the handler may remove itself or others.
      const Link aLink = r.aLink;
      aLink.Call(pApplication);
    }
  }
  if (!bInterrupted && nIdlePos >= aEntries.size()) nIdlePos = 0;
  bInIdle = 0;
  return 0;
}
