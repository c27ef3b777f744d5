/*
 * Keeps the bookmarks through a single reader, ForEach, which lists the folder, sorts the files,
 * opens each as an INI file and passes its URL and title to a visitor. Adding, looking up, listing
 * and removing are all visitors over it, and returning false ends the walk. The URL reaches them
 * converted, the title as it stands in the file; so a title from outside goes through ForFile
 * before it is compared, and titles go through FromFile on their way out.
 */
#include "core/tbxbookmarks.h"

#include <algorithm>
#include <vector>

#include "app/iniconfig.h"
#include "core/tbxfullpath.h"
#include "kutils/filesystem.h"
#include "kutils/shortname.h"

namespace {

constexpr const char* kGroup = "InternetShortcut";
constexpr const char* kUrlKey = "URL";
constexpr const char* kTitleKey = "Title";
constexpr const char* kDatabasePath = "explorer/database/";
// The length of kDatabasePath; the two must be changed together.
constexpr uint16_t kDatabasePathLen = 18;

// Values go into the file in the system's set and come out of it in the Windows set.
String ForFile(const String& rText) {
  String a = rText;
  a.Convert(CHARSET_SYSTEM, CHARSET_ANSI);
  // A line break in a value would start a line of its own in the file.
  for (uint16_t n = 0; n < a.Len(); ++n)
    if (static_cast<unsigned char>(a.GetChar(n)) < 0x20) a.SetChar(n, ' ');
  return a;
}

String FromFile(const String& rText) {
  String a = rText;
  a.Convert(CHARSET_ANSI, CHARSET_SYSTEM);
  return a;
}

// The database file a URL names, or empty for a URL of something else.
String DatabaseFileOf(const Url& rUrl) {
  if (rUrl.GetProtocol() != URL_PROTOCOL_PRIVATE) return String();
  const String& rPath = rUrl.GetPath();
  // For explorer/database/C:\DATA\SHOP.PMB the result is C:\DATA\SHOP.PMB. A path of just the 18
  // characters names no file and gives an empty string too.
  if (rPath.Len() <= kDatabasePathLen || !rPath.Copy(0, kDatabasePathLen).Equals(kDatabasePath))
    return String();
  return rPath.Copy(kDatabasePathLen);
}

bool HasDatabaseExtension(const String& rFile) {
  const uint16_t nDot = rFile.SearchBackward('.');
  const uint16_t nSep = rFile.SearchBackward('\\');
  // A dot before the last backslash belongs to a folder: in C:\A.PMB\SHOP the dot is at 4 and the
  // backslash at 8, so the file has no extension.
  if (nDot == STRING_NOTFOUND || (nSep != STRING_NOTFOUND && nSep > nDot)) return false;
  return rFile.Copy(static_cast<uint16_t>(nDot + 1)).EqualsIgnoreCase("pmb");
}

bool IsExistingFile(const String& rFile) {
  FileStatus aStatus;
  return GetFileStatus(rFile, aStatus) && !aStatus.bDirectory;
}

}  // namespace

Url TbxBookmarks::GetDatabaseUrl(const String& rFile) {
  String aPath(kDatabasePath);
  aPath += rFile;
  return Url(URL_PROTOCOL_PRIVATE, aPath);
}

bool TbxBookmarks::IsSameUrl(const Url& rA, const Url& rB) {
  const String aFileA = DatabaseFileOf(rA);
  const String aFileB = DatabaseFileOf(rB);
  // File names are compared only when both URLs name a database and their marks agree; other pairs
  // must be equal as URLs.
  if (aFileA.IsEmpty() || aFileB.IsEmpty() || rA.GetMark() != rB.GetMark()) return rA == rB;
  if (aFileA.EqualsIgnoreCase(aFileB)) return true;
  const String aFullA = TbxGetFullPath(aFileA);
  // An empty full path means that it could not be found out. Without this test two such files
  // would count as the same.
  return !aFullA.IsEmpty() && aFullA.EqualsIgnoreCase(TbxGetFullPath(aFileB));
}

void TbxBookmarks::ForEach(const std::function<bool(const Entry&)>& rVisit) {
  std::vector<DirEntry> aEntries;
  if (aFolder.IsEmpty() || !ListDirectory(aFolder, "*.url", aEntries)) return;
  // The order matters to GetDatabaseFile, which takes the first match; a stable sort keeps names
  // that differ only in letter case as they were listed.
  std::stable_sort(aEntries.begin(), aEntries.end(), [](const DirEntry& a, const DirEntry& b) {
    return a.aName.CompareIgnoreCase(b.aName) == COMPARE_LESS;
  });
  String aPrefix = aFolder;
  // The folder is not empty here, as checked above, so there is a last character to look at.
  if (aPrefix.GetChar(aPrefix.Len() - 1) != '\\') aPrefix += '\\';
  for (const DirEntry& r : aEntries) {
    if (r.aStatus.bDirectory) continue;
    Entry aEntry;
    aEntry.aFile = aPrefix + r.aName;
    IniConfig aBookmark(aEntry.aFile);
    aBookmark.SetGroup(kGroup);
    const String aText = aBookmark.ReadKey(kUrlKey);
    if (aText.IsEmpty()) continue;
    aEntry.aUrl = Url(FromFile(aText));
    aEntry.aTitle = aBookmark.ReadKey(kTitleKey);
    if (!rVisit(aEntry)) return;
  }
}

void TbxBookmarks::Add(const String& rFile, const String& rTitle) {
  FileStatus aStatus;
  if (aFolder.IsEmpty() || !GetFileStatus(aFolder, aStatus) || !aStatus.bDirectory) return;
  const Url aTarget = GetDatabaseUrl(rFile);
  const String aTitle = ForFile(rTitle);
  bool bThere = false;
  ForEach([&](const Entry& r) {
    // The walk ends at the first match, so a later bookmark cannot set the result back to false.
    bThere = IsSameUrl(r.aUrl, aTarget) && r.aTitle == aTitle;
    return !bThere;
  });
  if (bThere) return;
  const String aName = MakeUniqueShortName(aFolder, rTitle, "url");
  if (aName.IsEmpty()) return;
  IniConfig aBookmark(aName);
  aBookmark.SetGroup(kGroup);
  aBookmark.WriteKey(kUrlKey, ForFile(aTarget.GetText()));
  aBookmark.WriteKey(kTitleKey, aTitle);
}

String TbxBookmarks::GetDatabaseNames() {
  String aNames;
  ForEach([&](const Entry& r) {
    const String aFile = DatabaseFileOf(r.aUrl);
    if (HasDatabaseExtension(aFile) && IsExistingFile(aFile)) {
      aNames += r.aTitle;
      aNames += ';';
    }
    return true;
  });
  // Each title was added with a ";" after it: "Shop;Stock;" becomes "Shop;Stock".
  aNames.EraseTrailingChars(';');
  return FromFile(aNames);
}

String TbxBookmarks::GetDatabaseFile(const String& rName) {
  const String aName = ForFile(rName);
  String aFound;
  ForEach([&](const Entry& r) {
    const String aFile = DatabaseFileOf(r.aUrl);
    if (!HasDatabaseExtension(aFile) || !r.aTitle.Equals(aName)) return true;
    aFound = TbxGetFullPath(aFile);
    // Without a full path, the name from the URL is returned as it is.
    if (aFound.IsEmpty()) aFound = aFile;
    return false;
  });
  return aFound;
}

void TbxBookmarks::Remove(const String& rFile) {
  const Url aTarget = GetDatabaseUrl(rFile);
  // The names are collected first and the files deleted after the walk, because during a visit
  // ForEach still has an IniConfig on the bookmark.
  std::vector<String> aDoomed;
  ForEach([&](const Entry& r) {
    if (IsSameUrl(r.aUrl, aTarget)) aDoomed.push_back(r.aFile);
    return true;
  });
  for (const String& r : aDoomed) RemoveFile(r);
}
