/*
 * Keeps the list of user dictionaries in step with their files and with the engine's list of open
 * ones. Entries come from scanning the directory or from AddDictionary, and start inactive. Until
 * LoadUserDictionaries has run, activating an entry only marks it; afterwards it also opens the
 * file and hands its block to the engine. Deactivating saves and closes the object before the
 * engine's list is rebuilt. Entries are addressed by position, so an index is good only until an
 * entry before it is removed. Failures are reported through the service's result.
 */
#include "services/lingu/userdictionarylist.h"

#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/international.h"
#include "services/lingu/linguservice.h"
#include "services/lingu/userdictionaryfile.h"

namespace {

// The extension: the text after the first ".".
String ExtensionOf(const String& rName) {
  // With the first dot deciding, "my.old.dic" has the extension "old.dic" and is not taken for a
  // dictionary.
  const uint16_t nDot = rName.Search('.');
  return nDot == STRING_NOTFOUND ? String() : rName.Copy(nDot + 1u);
}

bool SameName(const String& a, const String& b) {
  return International().Compare(a, b, INTN_COMPARE_IGNORECASE) == COMPARE_EQUAL;
}

}  // namespace

// Saving comes first because it needs the objects still open. Its result is dropped, as there is
// no caller left to tell.
UserDictionaryList::~UserDictionaryList() {
  (void)SaveAll();
  for (UserDictionary& r : aEntries) r.pObject.reset();
}

bool UserDictionaryList::IsDictionaryName(const String& rName) {
  if (rName.IsEmpty() || rName.Len() > MAX_NAME_LENGTH || rName.Search("..") != STRING_NOTFOUND)
    return false;
  // Together with the ban on "..", this leaves a single path component for FileOf to join to the
  // directory.
  for (uint16_t n = 0; n < rName.Len(); ++n) {
    const char c = rName.GetChar(n);
    if (c == ':' || c == '\\' || c == '/') return false;
  }
  return true;
}

String UserDictionaryList::FileOf(const String& rName) const {
  return LinguService::JoinPath(rService.GetDictionaryDirectory(), rName);
}

uint16_t UserDictionaryList::Find(const String& rName) const {
  for (uint16_t n = 0; n < GetCount(); ++n)
    if (SameName(aEntries[n].aName, rName)) return n;
  return USER_DICTIONARY_NONE;
}

// USER_DICTIONARY_NONE may be passed straight from Find: it is never below the 16-bit count, so it
// gives null.
DictionaryObject* UserDictionaryList::GetObject(uint16_t nIndex) const {
  return nIndex < GetCount() ? aEntries[nIndex].pObject.get() : nullptr;
}

bool UserDictionaryList::ReadDictionaryHeader(const String& rFile, uint16_t& rLanguage,
                                              uint8_t& rFlags) {
  uint16_t nSeparator = 0;
  // Finds where the file name starts, so that a dot in a directory is not taken for the extension:
  // "C:\\a.b\\my.dic" is cut to "my.dic".
  for (uint16_t n = 0; n < rFile.Len(); ++n)
    if (rFile.GetChar(n) == '\\' || rFile.GetChar(n) == '/') nSeparator = n + 1u;
  if (!ExtensionOf(rFile.Copy(nSeparator)).EqualsIgnoreCase(String("dic"))) return false;
  FileStream aStream(rFile, STREAM_READ);
  return aStream.IsOpen() && UserDictionaryFile::ReadHeader(aStream, rLanguage, rFlags);
}

void UserDictionaryList::ScanDictionaries() {
  std::vector<DirEntry> aFiles;
  if (!GetFileSystem().List(rService.GetDictionaryDirectory(), String("*.*"), aFiles)) return;
  for (const DirEntry& rFile : aFiles) {
    if (rFile.aStatus.bDirectory || !IsDictionaryName(rFile.aName)) continue;
    uint16_t nLanguage = DICTIONARY_ALL_LANGUAGES;
    uint8_t nFlags = 0;
    // For "dcn" and "dcp" this fails on the extension alone, without opening the file, so their
    // kind comes from the name. A "dic" file without a readable header is passed over.
    if (!ReadDictionaryHeader(FileOf(rFile.aName), nLanguage, nFlags)) {
      nLanguage = DICTIONARY_ALL_LANGUAGES;
      const String aExtension = ExtensionOf(rFile.aName);
      if (aExtension.EqualsIgnoreCase(String("dcn")))
        nFlags = DICTIONARY_NEGATIVE;
      else if (aExtension.EqualsIgnoreCase(String("dcp")))
        nFlags = 0;
      else
        continue;
    }
    // A listed entry keeps its state and its open object, which is why scanning again does no
    // harm.
    if (Find(rFile.aName) != USER_DICTIONARY_NONE) continue;
    UserDictionary aEntry;
    aEntry.aName = rFile.aName;
    aEntry.nLanguage = nLanguage;
    // Only the negative bit is taken over. Bit 0x02 means active in an entry, so copying the byte
    // whole would let a file activate itself: flags of 3 become 1 here.
    aEntry.nFlags = (nFlags & DICTIONARY_NEGATIVE) != 0 ? UserDictionary::NEGATIVE : 0;
    aEntries.push_back(std::move(aEntry));
  }
}

bool UserDictionaryList::ChooseDefaultDictionary() {
  ScanDictionaries();
  for (const UserDictionary& r : aEntries)
    if (r.IsActive()) return false;
  // The standard dictionary is preferred. Without it the supplied one is activated if present, and
  // a new standard one is made in addition.
  const uint16_t nStandard = Find(String(STANDARD));
  if (nStandard != USER_DICTIONARY_NONE) {
    ActivateDictionary(nStandard);
    return false;
  }
  const uint16_t nSupplied = Find(String(SUPPLIED));
  if (nSupplied != USER_DICTIONARY_NONE) ActivateDictionary(nSupplied);
  const uint16_t nNew =
      AddDictionary(String(STANDARD), DICTIONARY_ALL_LANGUAGES, false, false, 0);
  if (nNew == USER_DICTIONARY_NONE) return false;
  // AddDictionary lists the entry even when its file could not be made, so it has to be taken out
  // again here.
  if (bCreateFailed) {
    aEntries.erase(aEntries.begin() + nNew);
    return false;
  }
  ActivateDictionary(nNew);
  return true;
}

uint16_t UserDictionaryList::AddDictionary(const String& rName, uint16_t nLanguage,
                                           bool bNegative, bool bDontCreate,
                                           uint16_t nWordCount) {
  if (!IsDictionaryName(rName)) return USER_DICTIONARY_NONE;
  // The known entry is returned untouched: the language, kind and word count passed in are
  // ignored.
  const uint16_t nKnown = Find(rName);
  if (nKnown != USER_DICTIONARY_NONE) return nKnown;
  UserDictionary aEntry;
  aEntry.aName = rName;
  aEntry.nLanguage = nLanguage;
  aEntry.nWordCount = nWordCount;
  aEntry.nFlags = bNegative ? UserDictionary::NEGATIVE : 0;
  // Reset only after the early returns, so a refused or known name leaves the earlier answer
  // standing.
  bCreateFailed = false;
  // A file that is there is the user's, read or not; only a missing one is made.
  const String aFile = FileOf(rName);
  if (!bDontCreate && !FileExists(aFile)) {
    FileStream aStream(aFile, STREAM_WRITE | STREAM_TRUNC);
    if (aStream.IsOpen())
      UserDictionaryFile::WriteHeader(aStream, nLanguage, bNegative ? DICTIONARY_NEGATIVE : 0);
    // Flushed before the error is looked at, so that a failure of buffered writing is noticed. The
    // stream is closed before a half-made file is removed, since an open file may refuse deletion.
    aStream.Flush();
    bCreateFailed = !aStream.IsOpen() || aStream.HasError();
    aStream.Close();
    if (bCreateFailed) {
      (void)RemoveFile(aFile);
      rService.SetResult(LINGU_RESULT_ERROR, 0xFFFF);
    }
  }
  aEntries.push_back(std::move(aEntry));
  return static_cast<uint16_t>(aEntries.size() - 1);
}

void UserDictionaryList::OpenEntry(UserDictionary& rEntry) {
  rEntry.pObject = DictionaryObject::Open(FileOf(rEntry.aName), rEntry.IsNegative(),
                                          rEntry.nLanguage, rService.GetShared());
  if (rEntry.pObject == nullptr) {
    rService.SetResult(LINGU_RESULT_ERROR, 0xFFFF);
    return;
  }
  // From here on the opened object is the authority: its count, language and kind replace what the
  // entry was listed with.
  const DictionaryObject& r = *rEntry.pObject;
  if (r.GetLastResult() == LINGU_RESULT_ERROR)
    rService.SetResult(LINGU_RESULT_ERROR, r.GetErrorDetail());
  rEntry.nWordCount = r.GetWordCount();
  rEntry.nLanguage = r.GetLanguage();
  // Replaces the negative bit and leaves the active one: flags of 3 become 2 when the object turns
  // out not to be negative.
  rEntry.nFlags = static_cast<uint8_t>((rEntry.nFlags & ~UserDictionary::NEGATIVE) |
                                       (r.IsNegative() ? UserDictionary::NEGATIVE : 0));
}

void UserDictionaryList::ClearWordCache() { rService.GetShared().GetWordCache().Clear(); }

void UserDictionaryList::RebuildEngineList() {
  EngineDictionaryList& rList = rService.GetShared().GetDictionaryList();
  rList.Clear();
  // Follows the order of the entries and stops at the first block the engine's list refuses; open
  // entries after it are not handed over.
  for (UserDictionary& r : aEntries)
    if (r.IsActive() && r.pObject != nullptr && !rList.Append(r.pObject->GetBlockData())) break;
}

void UserDictionaryList::ActivateDictionary(uint16_t nIndex) {
  if (nIndex >= GetCount() || aEntries[nIndex].IsActive()) return;
  UserDictionary& r = aEntries[nIndex];
  rService.SetFlags(rService.GetFlags() | LINGU_DICTIONARY_LIST_CHANGED);
  r.nFlags |= UserDictionary::ACTIVE;
  // A negative dictionary can make words wrong that were cached before, so the cache is emptied.
  // Other dictionaries leave it as it is.
  if (r.IsNegative()) ClearWordCache();
  // Before loading, the mark is enough: LoadUserDictionaries opens every marked entry later.
  if ((rService.GetFlags() & LINGU_DICTIONARIES_LOADED) == 0) return;
  if (r.pObject == nullptr) OpenEntry(r);
  // When opening failed the entry stays active without an object, and RebuildEngineList skips it.
  if (r.pObject != nullptr) (void)rService.GetShared().GetDictionaryList().Append(r.pObject->GetBlockData());
}

void UserDictionaryList::DeactivateDictionary(uint16_t nIndex) {
  if (nIndex >= GetCount()) return;
  UserDictionary& r = aEntries[nIndex];
  // Cleared for either kind, since answers cached with this dictionary's help may no longer hold.
  ClearWordCache();
  if (r.pObject != nullptr) {
    if (!r.pObject->Save()) rService.SetResult(LINGU_RESULT_ERROR, 0xFFFF);
    // Taken before the object goes, so that the closed entry still shows its latest count.
    r.nWordCount = r.pObject->GetWordCount();
    r.pObject.reset();
  }
  if (r.IsActive()) {
    // The entry is still marked active at this point; it drops out of the engine's list because
    // its object is already null.
    RebuildEngineList();
    rService.SetFlags(rService.GetFlags() | LINGU_DICTIONARY_LIST_CHANGED);
  }
  r.nFlags &= static_cast<uint8_t>(~UserDictionary::ACTIVE);
}

bool UserDictionaryList::DeleteDictionary(uint16_t nIndex) {
  if (nIndex >= GetCount()) return false;
  // Saves and closes the file before it is deleted.
  if (aEntries[nIndex].IsActive()) DeactivateDictionary(nIndex);
  const String aFile = FileOf(aEntries[nIndex].aName);
  // The entry goes even if the deletion below fails, and the indexes after it move down by one.
  // The path was taken beforehand because it needs the entry's name.
  aEntries.erase(aEntries.begin() + nIndex);
  return RemoveFile(aFile);
}

void UserDictionaryList::Clear() {
  while (!aEntries.empty()) {
    // Working from the end lets each removal leave the other indexes as they are.
    DeactivateDictionary(static_cast<uint16_t>(GetCount() - 1u));
    aEntries.pop_back();
  }
}

bool UserDictionaryList::SaveAll() {
  bool bAll = true;
  // Goes on after a failure, so that one file that cannot be written does not keep the others from
  // being saved.
  for (UserDictionary& r : aEntries)
    if (r.pObject != nullptr && !r.pObject->Save()) bAll = false;
  return bAll;
}

void UserDictionaryList::LoadUserDictionaries() {
  if ((rService.GetFlags() & LINGU_DICTIONARIES_LOADED) != 0) return;
  (void)ChooseDefaultDictionary();
  for (UserDictionary& r : aEntries)
    if (r.IsActive() && r.pObject == nullptr) OpenEntry(r);
  RebuildEngineList();
  // Set last, so that activating the default dictionary above only marks it; the loop then opens
  // it and the rebuild hands it over once.
  rService.SetFlags(rService.GetFlags() | LINGU_DICTIONARIES_LOADED);
}
