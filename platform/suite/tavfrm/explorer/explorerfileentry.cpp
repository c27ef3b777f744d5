/*
 * Ties an explorer entry to a file on disk through a counted file object that holds the path.
 * Paths for new files come from CreateFileObject, which cuts the name down with MakeDosStem;
 * deleting the entry removes the file first.
 */
#include "tavfrm/explorer/explorerfileentry.h"

#include <new>

#include "kutils/filesystem.h"

String ExplorerFileObject::GetDirectory() const {
  const uint16_t n = aPath.SearchBackward('\\');
  return n == STRING_NOTFOUND ? String() : aPath.Copy(0, n);
}

String MakeDosStem(const String& rName) {
  String aStem;
  // Stops at eight characters kept or replaced: "My report.txt" gives "My_repor", and a dot or
  // backslash turns into "_" too.
  for (uint16_t n = 0; n < rName.Len() && aStem.Len() < 8; ++n) {
    const char c = rName.GetStr()[n];
    const bool bKeep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const char aOne[2] = {bKeep ? c : '_', 0};
    aStem.Append(aOne);
  }
  if (aStem.IsEmpty()) aStem = "_";
  return aStem;
}

ExplorerFileObject* CreateFileObject(const String& rDirectory, const String& rName,
                                     const String& rExtension, uint16_t, int16_t, uint16_t) {
  String aPath = rDirectory;
  // Adds the separator only where it is lacking: "C:\DATA" and "C:\DATA\" with "a/b" and "tdb"
  // both give "C:\DATA\a_b.tdb".
  if (!aPath.IsEmpty() && aPath.GetStr()[aPath.Len() - 1] != '\\') aPath += "\\";
  aPath += MakeDosStem(rName);
  if (!rExtension.IsEmpty()) {
    aPath += ".";
    aPath += rExtension;
  }
  return new (std::nothrow) ExplorerFileObject(aPath);
}

ExplorerFileEntry::~ExplorerFileEntry() = default;

ExplorerEntry* ExplorerFileEntry::Create() { return new (std::nothrow) ExplorerFileEntry(); }

ExplorerCreateFunc ExplorerFileEntry::GetKind() const { return &Create; }
bool ExplorerFileEntry::IsKind(ExplorerCreateFunc pKind) const {
  return pKind == &Create || ExplorerEntry::IsKind(pKind);
}

bool ExplorerFileEntry::Delete() {
  if (pFileObject) (void)RemoveFile(pFileObject->GetPath());
  return ExplorerEntry::Delete();
}

void ExplorerFileEntry::AddShortcut(void*) { ++nShortcuts; }
