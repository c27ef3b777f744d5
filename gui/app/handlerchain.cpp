/*
 * Keeps links in a stack of heap nodes and walks it from the newest to the oldest until a handler
 * answers or the stop flag is raised.
 */
#include "app/handlerchain.h"

#include <new>

bool HandlerChain::Push(const Link& rLink) {
  Node* pNode = new (std::nothrow) Node{pHead, rLink};
  if (!pNode) return false;
  pHead = pNode;
  return true;
}

Link HandlerChain::Pop() {
  Node* pNode = pHead;
  if (!pNode) return Link();
  pHead = pNode->pNext;
  Link aLink = pNode->aLink;
  delete pNode;
  return aLink;
}

void HandlerChain::Clear() {
  while (pHead) Pop();
}

bool HandlerChain::Run(void* pCaller, const bool* pStop) const {
  for (const Node* pNode = pHead; pNode;) {
    // Read before the call: the handler may pop its own node.
    const Link aLink = pNode->aLink;
    // The node after the running one must survive the call, as its address is already held.
    const Node* pNext = pNode->pNext;
    if (aLink.IsSet() && aLink.Call(pCaller) != 0) return true;
    if (pStop && *pStop) return true;
    pNode = pNext;
  }
  return false;
}
