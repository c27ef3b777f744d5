/*
 * Turns the files of a folder into child entries, using the explorer's file type registry to
 * choose the kind of each. Subfolders, names without a dot and unregistered extensions are passed
 * over.
 */
#include "tavfrm/explorer/explorerfolder.h"

#include <new>
#include <vector>

#include "kutils/filesystem.h"
#include "tavfrm/explorer/frameworkexplorer.h"

ExplorerFolder::~ExplorerFolder() = default;

ExplorerEntry* ExplorerFolder::Create() { return new (std::nothrow) ExplorerFolder(); }

ExplorerCreateFunc ExplorerFolder::GetKind() const { return &Create; }
bool ExplorerFolder::IsKind(ExplorerCreateFunc pKind) const {
  return pKind == &Create || ExplorerFileEntry::IsKind(pKind);
}

void ExplorerFolder::FillChildren(uint16_t nFlag) {
  // Marks the folder filled before anything can return early, so an empty or unreadable folder is
  // not listed again at each expansion.
  ExplorerEntry::FillChildren(nFlag);
  FrameworkExplorer* pExplorer = FrameworkExplorer::Get();
  const String aDir = GetFilePath();
  std::vector<DirEntry> aFiles;
  if (!pExplorer || aDir.IsEmpty() || !GetFileSystem().List(aDir, String("*.*"), aFiles)) return;
  for (const DirEntry& r : aFiles) {
    if (r.aStatus.bDirectory) continue;
    // The last dot divides the name: "sales.tdb" has it at 5, giving the extension "tdb" and the
    // entry name "sales".
    const uint16_t nDot = r.aName.SearchBackward('.');
    if (nDot == STRING_NOTFOUND) continue;
    ExplorerCreateFunc pCreate = pExplorer->FindFileType(r.aName.Copy(nDot + 1));
    if (!pCreate) continue;
    CountedRef<ExplorerEntry> pEntry(pCreate());
    // The static_cast below relies on this check, since a registered function may make an entry of
    // another kind.
    if (!pEntry || !pEntry->IsKind(&ExplorerFileEntry::Create)) continue;
    auto* pFileEntry = static_cast<ExplorerFileEntry*>(pEntry.Get());
    String aPath = aDir;
    aPath += "\\";
    aPath += r.aName;
    pFileEntry->SetFileObject(new (std::nothrow) ExplorerFileObject(aPath));
    pFileEntry->SetName(r.aName.Copy(0, nDot));
    pFileEntry->SetInitialised();
    InsertChild(pFileEntry, 0, -1, -1, static_cast<uint16_t>(nFlag & 0xFF));
  }
}
