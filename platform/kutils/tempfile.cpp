#include "kutils/tempfile.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "kutils/filesystem.h"

namespace {

std::string& Directory() {
  static std::string aDirectory;
  return aDirectory;
}

// Counted per process; the process id keeps two programs apart, the exclusive creation does
// the rest.
unsigned gSerial = 0;

constexpr int kMaxTries = 10000;

// The unique part of a name. Short names leave it nRoom characters: hex digits of the serial,
// so that it wraps only after 16^nRoom names.
std::string UniquePart(bool bShortNames, size_t nRoom) {
  char aUnique[32];
  if (!bShortNames) {
    std::snprintf(aUnique, sizeof aUnique, "kn%x_%x", static_cast<unsigned>(getpid()), gSerial++);
    return aUnique;
  }
  const int nDigits = static_cast<int>(nRoom < 8 ? nRoom : 8);
  std::snprintf(aUnique, sizeof aUnique, "%0*X", nDigits,
                nDigits == 8 ? gSerial : gSerial & ((1u << (4 * nDigits)) - 1));
  ++gSerial;
  return aUnique;
}

// The room the unique part has in a short name: eight characters before the dot, three after.
size_t ShortRoom(const std::string& rHead, const std::string& rTail) {
  const size_t nDot = rHead.find('.');
  if (nDot != std::string::npos) {
    const size_t nUsed = rHead.size() - nDot - 1 + rTail.size();
    return nUsed < 3 ? 3 - nUsed : 0;
  }
  const size_t nUsed = rHead.size() + rTail.substr(0, rTail.find('.')).size();
  return nUsed < 8 ? 8 - nUsed : 0;
}

}  // namespace

void SetTempDirectory(const String& rDirectory) {
  Directory().assign(rDirectory.GetStr(), rDirectory.Len());
}

String GetTempDirectory() {
  std::string a = Directory();
  if (a.empty()) return GetFileSystem().GetTempDirectory();
  // A drive's root keeps its separator ("C:\\").
  const char cSep = GetFileSystem().GetSeparator();
  while (a.size() > 1 && a.back() == cSep && a[a.size() - 2] != ':') a.pop_back();
  return String(a.c_str(),
                static_cast<uint16_t>(a.size() > STRING_MAXLEN ? STRING_MAXLEN : a.size()));
}

namespace {

// A new name from the pattern that Make (file or folder) could create; empty when none.
template <class MakeFunc>
String CreateUnique(const String& rPattern, MakeFunc Make) {
  FileSystemProvider& rFiles = GetFileSystem();
  const String aDir = GetTempDirectory();
  if (aDir.IsEmpty()) return String();
  std::string aPattern(rPattern.GetStr(), rPattern.Len());
  if (aPattern.empty()) aPattern = "*.tmp";
  // A pattern names a file in the folder, never a way out of it.
  if (aPattern.find_first_of("/\\:") != std::string::npos ||
      aPattern.find('\0') != std::string::npos)
    return String();
  size_t nStar = aPattern.find('*');
  if (nStar == std::string::npos) {
    nStar = aPattern.size();
    aPattern += '*';
  }
  const std::string aHead = aPattern.substr(0, nStar);
  const std::string aTail = aPattern.substr(nStar + 1);
  const bool bShort = rFiles.HasShortNames();
  const size_t nRoom = bShort ? ShortRoom(aHead, aTail) : 0;
  if (bShort && nRoom == 0) return String();
  std::string aFolder(aDir.GetStr(), aDir.Len());
  if (aFolder.back() != rFiles.GetSeparator()) aFolder += rFiles.GetSeparator();
  // Gives up after many names that all exist, rather than looping for ever.
  for (int nTry = 0; nTry < kMaxTries; ++nTry) {
    const std::string aName = aFolder + aHead + UniquePart(bShort, nRoom) + aTail;
    if (aName.size() > STRING_MAXLEN) return String();
    String aFile(aName.c_str(), static_cast<uint16_t>(aName.size()));
    bool bExists = false;
    if (Make(rFiles, aFile, bExists)) return aFile;
    if (!bExists) return String();
  }
  return String();
}

}  // namespace

String CreateTempFile(const String& rPattern) {
  return CreateUnique(rPattern, [](FileSystemProvider& rFiles, String& rName, bool& rExists) {
    return rFiles.CreateNew(rName, rExists);
  });
}

String CreateTempDirectory(const String& rPattern) {
  return CreateUnique(rPattern, [](FileSystemProvider& rFiles, String& rName, bool& rExists) {
    if (rFiles.MakeDirectory(rName)) return true;
    FileStatus aStatus;
    rExists = rFiles.GetStatus(rName, aStatus);
    return false;
  });
}
