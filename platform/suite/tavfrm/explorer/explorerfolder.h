// ExplorerFolder: the framework's folder kind, an entry over a DOS folder. Filled, it lists
// the folder's files whose extension has a file type registered with the explorer and makes
// for each an entry of that type's kind, holding the file's object and named after the file's
// stem, and initialised.
#pragma once

#include "tavfrm/explorer/explorerfileentry.h"

class ExplorerFolder : public ExplorerFileEntry {
 public:
  ExplorerFolder() : ExplorerFileEntry(0) { SetFrameworkFlag(ENTRY_EXPANDABLE); }
  ExplorerCreateFunc GetKind() const override;
  bool IsKind(ExplorerCreateFunc pKind) const override;
  void FillChildren(uint16_t nFlag) override;
  // The folder's kind (exported: other modules name it as the parent of their kinds).
  static ExplorerEntry* Create();

 protected:
  ~ExplorerFolder() override;
};
