/*
 * Drives the framework's explorer: shows its window with a folder as a root, expands or selects an
 * entry found by its path, and runs a command of the selected entry's menu. The lookups build on
 * each other, from the explorer to its window and its entries, and each gives the reason when its
 * own part is missing. RunExplorerStep has to show the window before the other steps can work, and
 * RunMenuStep acts on whatever entry is selected by then.
 */
#include "explorersteps.h"

#include <new>

#include "tavfrm/explorer/explorerfileentry.h"
#include "tavfrm/explorer/explorerfolder.h"
#include "tavfrm/explorer/explorerwindow.h"
#include "tavfrm/explorer/frameworkexplorer.h"
#include "tavfrm/frameworkapplication.h"

namespace {

FrameworkExplorer* Explorer(std::string& rWhy) {
  FrameworkExplorer* p = FrameworkExplorer::Get();
  if (!p) rWhy = "the step needs the application framework's explorer, which this run has not";
  return p;
}

ExplorerWindow* ShownWindow(std::string& rWhy) {
  FrameworkExplorer* p = Explorer(rWhy);
  if (p && !p->GetWindow()) rWhy = "the explorer is not shown (\"explorer FOLDER\" first)";
  return p ? p->GetWindow() : nullptr;
}

ExplorerEntry* Entry(const std::string& rPath, std::string& rWhy) {
  FrameworkExplorer* p = Explorer(rWhy);
  ExplorerEntry* pEntry = p ? p->FindByPath(String(rPath.c_str())) : nullptr;
  // Without an explorer the reason is already set, so p is tested again to keep it.
  if (p && !pEntry) rWhy = "the explorer shows no entry \"" + rPath + "\"";
  return pEntry;
}

}  // namespace

bool RunExplorerStep(const std::string& rFolder, std::string& rWhy) {
  FrameworkExplorer* pExplorer = Explorer(rWhy);
  if (!pExplorer) return false;
  const String aFolder(rFolder.c_str());
  bool bRoot = false;
  // The kind is tested before the cast, since a root may be some other entry. Case does not count:
  // "c:\data" finds the root "C:\DATA", and no second one is added.
  for (uint16_t n = 0; n < pExplorer->GetRootCount(); ++n)
    if (ExplorerEntry* p = pExplorer->GetRoot(n); p && p->IsKind(&ExplorerFileEntry::Create))
      bRoot = bRoot || static_cast<ExplorerFileEntry*>(p)->GetFilePath().EqualsIgnoreCase(aFolder);
  if (!bRoot) {
    CountedRef<ExplorerFolder> pFolder(static_cast<ExplorerFolder*>(ExplorerFolder::Create()));
    // A null pFile stands for a missing folder as well as a missing file object, so one test
    // covers both.
    ExplorerFileObject* pFile = pFolder ? new (std::nothrow) ExplorerFileObject(aFolder) : nullptr;
    if (!pFile) {
      rWhy = "out of memory";
      return false;
    }
    pFolder->SetFileObject(pFile);
    // The root is named by the last part of the path: "C:\DATA\SHOP" shows as "SHOP", and a path
    // without a backslash is shown whole.
    const uint16_t nSep = aFolder.SearchBackward('\\');
    pFolder->SetName(nSep == STRING_NOTFOUND ? aFolder : aFolder.Copy(static_cast<uint16_t>(nSep + 1)));
    pFolder->SetInitialised();
    pExplorer->AddRoot(pFolder.Get());
  }
  if (!pExplorer->ShowWindow()) {
    rWhy = "the explorer's window could not be made";
    return false;
  }
  return true;
}

bool RunExpandStep(const std::string& rPath, std::string& rWhy) {
  ExplorerWindow* pWindow = ShownWindow(rWhy);
  ExplorerEntry* pEntry = pWindow ? Entry(rPath, rWhy) : nullptr;
  if (pEntry && !pWindow->SelectRow(*pEntry)) rWhy = "the explorer shows no entry \"" + rPath + "\"";
  return pEntry && pWindow->Expand(*pEntry);
}

bool RunSelectStep(const std::string& rPath, std::string& rWhy) {
  ExplorerWindow* pWindow = ShownWindow(rWhy);
  ExplorerEntry* pEntry = pWindow ? Entry(rPath, rWhy) : nullptr;
  if (!pEntry) return false;
  if (!pWindow->SelectRow(*pEntry)) {
    rWhy = "the explorer shows no entry \"" + rPath + "\"";
    return false;
  }
  return true;
}

bool RunMenuStep(uint16_t nId, std::string& rWhy) {
  ExplorerWindow* pWindow = ShownWindow(rWhy);
  if (!pWindow) return false;
  if (!pWindow->GetSelectedEntry()) {
    rWhy = "no entry of the explorer is selected";
    return false;
  }
  // Only a negative result counts as a failure; 0 is a success.
  if (pWindow->RunCommand(nId) < 0) {
    rWhy = "the selected entry's menu has no item " + std::to_string(nId) + " that can be chosen";
    return false;
  }
  return true;
}
