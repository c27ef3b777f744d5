/*
 * Writes the data to a new file beside the target, syncs it and renames it over the target, so the
 * old content stays until the new is complete. A byte budget can make the writes fail on purpose.
 */
#include "file/replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace jo {

namespace {

uint64_t gnWritesLeft = kNoWriteFailure;

bool WriteAll(int nFd, const uint8_t* pData, size_t nSize) {
  while (nSize != 0) {
    size_t nChunk = nSize;
    if (gnWritesLeft != kNoWriteFailure) {
      if (gnWritesLeft == 0) {
        errno = ENOSPC;
        return false;
      }
      // With 10 bytes left and 16 to write, 10 are written and the next round fails with ENOSPC.
      if (nChunk > gnWritesLeft) nChunk = static_cast<size_t>(gnWritesLeft);
    }
    const ssize_t nDone = ::write(nFd, pData, nChunk);
    if (nDone < 0 && errno == EINTR) continue;
    if (nDone <= 0) return false;
    if (gnWritesLeft != kNoWriteFailure) gnWritesLeft -= static_cast<uint64_t>(nDone);
    pData += nDone;
    nSize -= static_cast<size_t>(nDone);
  }
  return true;
}

// The folder's entry of the renamed file reaches the disk too.
void SyncFolder(const std::filesystem::path& rFolder) {
  const int nFd = ::open(rFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (nFd < 0) return;
  ::fsync(nFd);
  ::close(nFd);
}

}  // namespace

void FailWritesAfter(uint64_t nBytes) { gnWritesLeft = nBytes; }

bool ReplaceFile(const std::filesystem::path& rTarget, const uint8_t* pData, size_t nSize) {
  const std::filesystem::path aFolder = rTarget.parent_path();
  struct stat aOld;
  const bool bExists = ::lstat(rTarget.c_str(), &aOld) == 0;
  // lstat does not follow links, so a symbolic link is refused here, as is a folder.
  if (bExists && !S_ISREG(aOld.st_mode)) return false;
  std::filesystem::path aNew;
  int nFd = -1;
  for (int nTry = 0; nFd < 0 && nTry < 100; ++nTry) {
    // The same folder, because rename cannot cross file systems. O_EXCL refuses a name already
    // taken, and the next number is tried.
    aNew = aFolder / ("." + rTarget.filename().string() + ".new" + std::to_string(nTry));
    nFd = ::open(aNew.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (nFd < 0 && errno != EEXIST) return false;
  }
  if (nFd < 0) return false;
  // The new file keeps the old one's permissions; a file made anew gets what the umask gives.
  bool bOk = (!bExists || ::fchmod(nFd, aOld.st_mode & 07777) == 0) && WriteAll(nFd, pData, nSize) &&
             ::fsync(nFd) == 0;
  // Close comes first in the expression so that it runs even after a failed write.
  bOk = ::close(nFd) == 0 && bOk;
  if (bOk && ::rename(aNew.c_str(), rTarget.c_str()) == 0) {
    // The target is already replaced, so a failed folder sync does not change the answer.
    SyncFolder(aFolder);
    return true;
  }
  ::unlink(aNew.c_str());
  return false;
}

}  // namespace jo
