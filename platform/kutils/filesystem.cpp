/*
 * Gives the library its file operations through a replaceable provider, with one for the host's
 * own paths as the default. The free functions at the end ask GetFileSystem for the current
 * provider on each call, so a provider set by SetFileSystem takes effect at once. The host
 * provider first turns each name into a host string with ToHostName, and a name refused there
 * fails the operation before any system call is made. Answers travel back through StatusOf and
 * FromHostName, which fit sizes and names to the library's narrower types.
 */
#include "kutils/filesystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "kutils/stream.h"

FileSystemProvider::~FileSystemProvider() = default;

namespace {

// A name with a zero byte inside would name another file than the one asked for.
bool ToHostName(const String& rName, std::string& rOut) {
  rOut.assign(rName.GetStr(), rName.Len());
  return !rOut.empty() && rOut.find('\0') == std::string::npos;
}

String FromHostName(const std::string& r) {
  // The length is passed as 16 bits, so a longer name is cut at STRING_MAXLEN rather than wrapping
  // round to a wrong length.
  return String(r.c_str(),
                static_cast<uint16_t>(r.size() > STRING_MAXLEN ? STRING_MAXLEN : r.size()));
}

// Times in UTC, so that no answer depends on the zone the host is set to.
FileStatus StatusOf(const struct stat& rStat) {
  FileStatus aStatus;
  // Only regular files have a size here; a directory gives 0. A file of 5 GB answers 0xFFFFFFFF,
  // the largest value the field takes.
  aStatus.nSize = !S_ISREG(rStat.st_mode) ? 0
                  : static_cast<uint64_t>(rStat.st_size) > 0xFFFFFFFFu
                      ? 0xFFFFFFFFu
                      : static_cast<uint32_t>(rStat.st_size);
  aStatus.bDirectory = S_ISDIR(rStat.st_mode);
  // This looks at the owner's write bit alone, so it does not say whether this process may write
  // the file.
  aStatus.bReadOnly = (rStat.st_mode & S_IWUSR) == 0;
  std::tm aTm{};
  const time_t nTime = rStat.st_mtime;
  if (::gmtime_r(&nTime, &aTm) != nullptr) {
    aStatus.aDate = Date(static_cast<uint16_t>(aTm.tm_mday), static_cast<uint16_t>(aTm.tm_mon + 1),
                         static_cast<uint16_t>(aTm.tm_year + 1900));
    aStatus.aTime = Time(static_cast<uint16_t>(aTm.tm_hour), static_cast<uint16_t>(aTm.tm_min),
                         static_cast<uint16_t>(aTm.tm_sec));
  }
  return aStatus;
}

// The host's own paths, as the library took them before a platform installs its own.
class HostFileSystem final : public FileSystemProvider {
 public:
  int Open(const String& rName, uint16_t nMode, uint32_t& rError) override {
    std::string aName;
    if (!ToHostName(rName, aName)) {
      rError = ERRCODE_IO_NOTEXISTS;
      return -1;
    }
    int nFlags = O_CLOEXEC;
    const bool bRead = (nMode & STREAM_READ) != 0;
    const bool bWrite = (nMode & STREAM_WRITE) != 0;
    if (bRead && bWrite)
      nFlags |= O_RDWR | O_CREAT;
    else if (bWrite)
      nFlags |= O_WRONLY | O_CREAT;
    else
      nFlags |= O_RDONLY;
    // Truncation is tied to writing, because O_TRUNC together with O_RDONLY has no defined result
    // in POSIX.
    if (bWrite && (nMode & STREAM_TRUNC)) nFlags |= O_TRUNC;
    const int nFd = ::open(aName.c_str(), nFlags, 0666);
    // ENOTDIR means that a part of the path is not a folder, so the file cannot exist either.
    // Other causes, even a lack of free descriptors, come out as access denied.
    if (nFd < 0)
      rError = errno == ENOENT || errno == ENOTDIR ? ERRCODE_IO_NOTEXISTS : ERRCODE_IO_ACCESSDENIED;
    return nFd;
  }

  bool CreateNew(String& rName, bool& rExists) override {
    rExists = false;
    std::string aName;
    if (!ToHostName(rName, aName)) return false;
    // O_EXCL makes the test for the name and the creation one step, so two callers cannot both
    // succeed in making the same file.
    const int nFd = ::open(aName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (nFd < 0) {
      // Lets the caller tell a name already taken, where another name may work, from a failure
      // such as a missing folder.
      rExists = errno == EEXIST;
      return false;
    }
    // The umask may only take bits away; the mode is meant to be exactly this.
    ::fchmod(nFd, 0600);
    ::close(nFd);
    return true;
  }

  bool GetStatus(const String& rName, FileStatus& rStatus) override {
    std::string aName;
    struct stat aStat {};
    // stat follows symbolic links: the answer describes the target, and a link whose target is
    // gone counts as missing.
    if (!ToHostName(rName, aName) || ::stat(aName.c_str(), &aStat) != 0) return false;
    rStatus = StatusOf(aStat);
    return true;
  }

  bool Remove(const String& rName) override {
    std::string aName;
    return ToHostName(rName, aName) && ::unlink(aName.c_str()) == 0;
  }

  bool Rename(const String& rOld, const String& rNew) override {
    std::string aOld, aNew;
    // RENAME_NOREPLACE makes the call fail when the new name exists; a plain rename would silently
    // replace that file.
    return ToHostName(rOld, aOld) && ToHostName(rNew, aNew) &&
           ::renameat2(AT_FDCWD, aOld.c_str(), AT_FDCWD, aNew.c_str(), RENAME_NOREPLACE) == 0;
  }

  bool MakeDirectory(const String& rName) override {
    std::string aName;
    return ToHostName(rName, aName) && ::mkdir(aName.c_str(), 0777) == 0;
  }

  bool RemoveDirectory(const String& rName) override {
    std::string aName;
    return ToHostName(rName, aName) && ::rmdir(aName.c_str()) == 0;
  }

  bool List(const String& rFolder, const String& rPattern,
            std::vector<DirEntry>& rEntries) override {
    rEntries.clear();
    std::string aFolder, aPattern;
    if (!ToHostName(rFolder, aFolder) || !ToHostName(rPattern, aPattern)) return false;
    DIR* pDir = ::opendir(aFolder.c_str());
    if (!pDir) return false;
    std::vector<std::string> aNames;
    while (const dirent* pEntry = ::readdir(pDir)) {
      const std::string aName = pEntry->d_name;
      // Without FNM_PERIOD, "*" also matches names that begin with a dot. FNM_NOESCAPE makes a
      // backslash in the pattern an ordinary character.
      if (aName != "." && aName != ".." &&
          ::fnmatch(aPattern.c_str(), aName.c_str(), FNM_NOESCAPE) == 0)
        aNames.push_back(aName);
    }
    ::closedir(pDir);
    // readdir gives names in no set order. Sorting by byte value makes the list repeatable, with
    // "B" before "a".
    std::sort(aNames.begin(), aNames.end());
    for (const std::string& rName : aNames) {
      struct stat aStat {};
      // An entry removed since it was read, or a link without a target, is left out and does not
      // fail the whole list.
      if (::fstatat(AT_FDCWD, (aFolder + "/" + rName).c_str(), &aStat, 0) != 0) continue;
      rEntries.push_back(DirEntry{FromHostName(rName), StatusOf(aStat)});
    }
    return true;
  }

  String GetTempDirectory() override {
    const char* pEnv = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. Trailing separators are then dropped, so "/var/tmp/"
    // becomes "/var/tmp", while "/" alone stays.
    std::string a = pEnv && *pEnv ? pEnv : "/tmp";
    while (a.size() > 1 && a.back() == '/') a.pop_back();
    return FromHostName(a);
  }

  char GetSeparator() const override { return '/'; }
  bool HasShortNames() const override { return false; }
};

// Built on first use, so it is ready even for a call made while other static objects are being
// constructed.
HostFileSystem& HostProvider() {
  static HostFileSystem aHost;
  return aHost;
}

// Null stands for the host provider. The pointer is not owned: an installed provider has to live
// until another one, or null, takes its place.
FileSystemProvider* pCurrentProvider = nullptr;

}  // namespace

FileSystemProvider& GetFileSystem() {
  return pCurrentProvider ? *pCurrentProvider : HostProvider();
}

void SetFileSystem(FileSystemProvider* pProvider) { pCurrentProvider = pProvider; }

bool FileExists(const String& rName) {
  FileStatus aStatus;
  return GetFileSystem().GetStatus(rName, aStatus);
}

bool GetFileStatus(const String& rName, FileStatus& rStatus) {
  return GetFileSystem().GetStatus(rName, rStatus);
}

bool RemoveFile(const String& rName) { return GetFileSystem().Remove(rName); }

bool RenameFile(const String& rOld, const String& rNew) {
  return GetFileSystem().Rename(rOld, rNew);
}

bool MakeDirectory(const String& rName) { return GetFileSystem().MakeDirectory(rName); }

bool RemoveDirectory(const String& rName) { return GetFileSystem().RemoveDirectory(rName); }

bool MakeDirectories(const String& rFolder) {
  const char cSep = GetFileSystem().GetSeparator();
  FileStatus aStatus;
  // Starting at 1 passes over a leading separator. For "/a/b" the loop makes "/a" at n = 2, and
  // "/a/b" itself is made after the loop.
  for (uint16_t n = 1; n < rFolder.Len(); ++n) {
    // Each folder on the way, not a drive ("C:") nor an empty name between two separators.
    const char cBefore = rFolder.GetChar(static_cast<uint16_t>(n - 1));
    if (rFolder.GetChar(n) != cSep || cBefore == ':' || cBefore == cSep) continue;
    const String aPart = rFolder.Copy(0, n);
    if (!GetFileStatus(aPart, aStatus) && !MakeDirectory(aPart)) return false;
  }
  // The result is not looked at, because the status asked for next decides: a folder made by
  // someone else in the meantime is a success, and a plain file of that name is a failure.
  if (!GetFileStatus(rFolder, aStatus)) MakeDirectory(rFolder);
  return GetFileStatus(rFolder, aStatus) && aStatus.bDirectory;
}

bool ListDirectory(const String& rFolder, const String& rPattern, std::vector<DirEntry>& rEntries) {
  return GetFileSystem().List(rFolder, rPattern, rEntries);
}
