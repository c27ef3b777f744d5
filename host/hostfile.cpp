/*
 * Reads a whole regular file into memory through POSIX calls, up to a byte limit. The size is
 * tested twice, once from fstat before reading and again as each chunk arrives. Failures leave
 * their reason in rWhy and rBytes empty, so a partial read never reaches the caller.
 */
#include "hostfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string Limit(std::uintmax_t n) {
  // Only whole megabytes print as MB: 1048576 gives "1 MB", but 1572864 gives "1536 KB".
  if (n >= (1u << 20) && n % (1u << 20) == 0) return std::to_string(n >> 20) + " MB";
  return std::to_string(n >> 10) + " KB";
}

}  // namespace

bool ReadHostFile(const std::filesystem::path& rPath, std::uintmax_t nLimit,
                  std::vector<uint8_t>& rBytes, std::string& rWhy) {
  rBytes.clear();
  const int nFd = ::open(rPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (nFd < 0) {
    rWhy = errno == ENOENT ? std::string("no such file") : std::strerror(errno);
    return false;
  }
  // Zeroed so that after a failed fstat the mode is 0 and the reason becomes "not a file".
  struct stat aStat {};
  if (::fstat(nFd, &aStat) != 0 || !S_ISREG(aStat.st_mode)) {
    rWhy = S_ISDIR(aStat.st_mode) ? "a folder, not a file" : "not a file";
    ::close(nFd);
    return false;
  }
  if (static_cast<std::uintmax_t>(aStat.st_size) > nLimit) {
    rWhy = "larger than " + Limit(nLimit);
    ::close(nFd);
    return false;
  }
  // Read to the end rather than to the size seen, in case the file changes meanwhile.
  uint8_t aChunk[65536];
  for (;;) {
    const ssize_t n = ::read(nFd, aChunk, sizeof aChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      rWhy = std::strerror(errno);
      break;
    }
    if (n == 0) {
      ::close(nFd);
      return true;
    }
    if (rBytes.size() + static_cast<size_t>(n) > nLimit) {
      rWhy = "larger than " + Limit(nLimit);
      break;
    }
    rBytes.insert(rBytes.end(), aChunk, aChunk + n);
  }
  ::close(nFd);
  rBytes.clear();
  return false;
}
