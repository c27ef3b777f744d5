// A chain of handler links, newest first, run until one of them answers non-zero. The
// accelerators and the menus call their handlers through such chains.
#pragma once

#include "kutils/link.h"

class HandlerChain {
 public:
  HandlerChain() = default;
  HandlerChain(const HandlerChain&) = delete;
  HandlerChain& operator=(const HandlerChain&) = delete;
  ~HandlerChain() { Clear(); }

  // The link becomes the head; false when its node cannot be had.
  bool Push(const Link& rLink);
  // Removes the head and answers it; an empty link when the chain is empty.
  Link Pop();
  void Clear();
  bool IsEmpty() const { return pHead == nullptr; }
  // Calls each set link from the head with pCaller until one answers non-zero: true then,
  // false at the end. A handler may pop its own link while it runs; one that destroys the
  // chain's owner sets *pStop (when given), and the walk ends there.
  bool Run(void* pCaller, const bool* pStop = nullptr) const;

 private:
  struct Node {
    Node* pNext;
    Link aLink;
  };
  Node* pHead = nullptr;
};
