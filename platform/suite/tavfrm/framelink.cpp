/*
 * Keeps two lists of bare link pointers: one shared list for the windows found by name, and one in
 * each owner for the links attached to it. Registering or attaching first undoes the link's
 * earlier entry, so a link stands at most once in either. The link's destructor leaves both lists,
 * and an owner's destructor detaches what is left.
 */
#include "tavfrm/framelink.h"

#include <algorithm>

namespace {

// The registered links, oldest first.
std::vector<FrameLink*>& Registered() {
  static std::vector<FrameLink*> aLinks;
  return aLinks;
}

}  // namespace

// Detach erases the link from aLinks, so each pass shortens the list and the loop ends.
FrameLinkOwner::~FrameLinkOwner() {
  // A window that outlives its owner no longer points at it.
  while (!aLinks.empty()) aLinks.back()->Detach();
}

FrameLink::~FrameLink() {
  ReleaseFrame();
  Detach();
}

void FrameLink::RegisterFrame(Window& rWindow, const String& rName) {
  ReleaseFrame();
  pFrameWindow = &rWindow;
  aFrameName = rName;
  Registered().push_back(this);
}

void FrameLink::ReleaseFrame() {
  if (!pFrameWindow) return;
  std::vector<FrameLink*>& rLinks = Registered();
  rLinks.erase(std::remove(rLinks.begin(), rLinks.end(), this), rLinks.end());
  pFrameWindow = nullptr;
  aFrameName = String();
}

Window* FrameLink::FindFrameWindow(const String& rName) {
  const std::vector<FrameLink*>& rLinks = Registered();
  // Searched from the newest: with A and then B registered as "_browser", B is found, and A again
  // once B is released.
  for (auto it = rLinks.rbegin(); it != rLinks.rend(); ++it)
    if ((*it)->aFrameName.EqualsIgnoreCase(rName)) return (*it)->pFrameWindow;
  return nullptr;
}

FrameLink* FrameLink::FindLinkOf(const Window* pWindow) {
  if (!pWindow) return nullptr;
  for (FrameLink* p : Registered())
    if (p->pFrameWindow == pWindow) return p;
  return nullptr;
}

void FrameLink::AttachTo(FrameLinkOwner& rOwner) {
  Detach();
  pLinkOwner = &rOwner;
  rOwner.aLinks.push_back(this);
}

void FrameLink::Detach() {
  if (!pLinkOwner) return;
  std::vector<FrameLink*>& rLinks = pLinkOwner->aLinks;
  rLinks.erase(std::remove(rLinks.begin(), rLinks.end(), this), rLinks.end());
  pLinkOwner = nullptr;
}
