#include "koxlib/autocorrectlist.h"

#include <algorithm>

#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/viewshell.h"

AutoCorrectList::AutoCorrectList(const String& rFileName) : aFileName(rFileName) {
  if (aFileName.IsEmpty() || !FileExists(aFileName)) return;
  FileStream aFile(aFileName, STREAM_READ);
  if (!aFile.HasError() && !AutoCorrectFile::Read(aFile, aContent)) aContent = {};
}

AutoCorrectList::~AutoCorrectList() = default;

void AutoCorrectList::SetFlags(uint32_t nMask, bool bOn) {
  nFlags = bOn ? nFlags | nMask : nFlags & ~nMask;
}

const AutoCorrectEntry* AutoCorrectList::Find(const String& rWord) const {
  const auto& r = aContent.aEntries;
  const auto it = std::lower_bound(r.begin(), r.end(), rWord,
                                   [](const AutoCorrectEntry& e, const String& w) { return e.aWord < w; });
  return it != r.end() && it->aWord == rWord ? &*it : nullptr;
}

bool AutoCorrectList::Put(const String& rWord, const String& rReplacement, bool bTextOnly) {
  if (!AutoCorrectFile::IsValidWord(rWord) || !AutoCorrectFile::IsValidReplacement(rReplacement))
    return false;
  auto& r = aContent.aEntries;
  const auto it = std::lower_bound(r.begin(), r.end(), rWord,
                                   [](const AutoCorrectEntry& e, const String& w) { return e.aWord < w; });
  if (it != r.end() && it->aWord == rWord) {
    it->aReplacement = rReplacement;
    it->bTextOnly = bTextOnly;
  } else {
    if (r.size() >= AutoCorrectFile::MAX_ENTRIES) return false;
    r.insert(it, AutoCorrectEntry{rWord, rReplacement, bTextOnly});
  }
  return Save();
}

bool AutoCorrectList::PutText(const String& rWord, const String& rReplacement) {
  return Put(rWord, rReplacement, true);
}

bool AutoCorrectList::PutFormatted(const String& rWord, DocumentShell* pDocument) {
  const String aSelection = SelectionOf(pDocument);
  return !aSelection.IsEmpty() && Put(rWord, aSelection, true);
}

bool AutoCorrectList::Delete(const String& rWord) {
  auto& r = aContent.aEntries;
  const auto it = std::find_if(r.begin(), r.end(),
                               [&](const AutoCorrectEntry& e) { return e.aWord == rWord; });
  if (it == r.end()) return false;
  r.erase(it);
  return Save();
}

const AutoCorrectWordList* AutoCorrectList::GetWordList(uint16_t nList) const {
  return nList == 1 || nList == 2 ? &aContent.aLists[nList - 1] : nullptr;
}

AutoCorrectWordList* AutoCorrectList::ChangeWordList(uint16_t nList) {
  return nList == 1 || nList == 2 ? &aContent.aLists[nList - 1] : nullptr;
}

bool AutoCorrectList::Save() {
  if (aFileName.IsEmpty()) return false;
  // The list's folder is made when it is missing (a new user's).
  const uint16_t nSlash = aFileName.SearchBackward('\\');
  if (nSlash != STRING_NOTFOUND && nSlash > 2 && !MakeDirectories(aFileName.Copy(0, nSlash)))
    return false;
  FileStream aFile(aFileName, STREAM_WRITE | STREAM_TRUNC);
  if (aFile.HasError() || !AutoCorrectFile::Write(aFile, aContent)) return false;
  aFile.Close();
  return !aFile.HasError();
}

String AutoCorrectList::SelectionOf(DocumentShell* pDocument) {
  ViewShell* pView = ViewShell::Current();
  if (!pDocument || !pView || pView->GetFrame().GetDocument() != pDocument) return String();
  return pView->GetSelectionText(true);
}
