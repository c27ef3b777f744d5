// FolderChain: the folders a cache entry lies in, outermost first, each as its item set (the
// account items 593 to 604 and 9069 to 9072, tavfrm/messageitemids.h). The message windows
// take the account of an answer from the last folder.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "tavfrm/messageitemset.h"

class FolderChain {
 public:
  void Append(MessageItemSet* pFolder) {
    if (pFolder) aFolders.emplace_back(pFolder);
  }
  uint16_t Count() const { return static_cast<uint16_t>(aFolders.size()); }
  bool IsEmpty() const { return aFolders.empty(); }
  // Null past the end.
  MessageItemSet* Get(uint16_t nIndex) const {
    return nIndex < aFolders.size() ? aFolders[nIndex].Get() : nullptr;
  }
  MessageItemSet* GetLast() const { return aFolders.empty() ? nullptr : aFolders.back().Get(); }
  // The text of the item in the last folder; empty when there is no folder or no such item.
  String GetLastText(uint16_t nWhich) const {
    return aFolders.empty() ? String() : aFolders.back()->GetText(nWhich);
  }

 private:
  std::vector<CountedRef<MessageItemSet>> aFolders;
};
