#include "kutils/tempfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string& Directory() {
  static std::string aDirectory;
  return aDirectory;
}

// Counted per process; the process id keeps two programs apart, O_EXCL does the rest.
unsigned gSerial = 0;

}  // namespace

void SetTempDirectory(const String& rDirectory) {
  Directory().assign(rDirectory.GetStr(), rDirectory.Len());
}

String GetTempDirectory() {
  std::string a = Directory();
  if (a.empty()) {
    const char* pEnv = std::getenv("TMPDIR");
    a = pEnv && *pEnv ? pEnv : "/tmp";
  }
  while (a.size() > 1 && a.back() == '/') a.pop_back();
  return String(a.c_str(),
                static_cast<uint16_t>(a.size() > STRING_MAXLEN ? STRING_MAXLEN : a.size()));
}

String CreateTempFile(const String& rPattern) {
  String aDir = GetTempDirectory();
  std::string aPattern(rPattern.GetStr(), rPattern.Len());
  if (aPattern.empty()) aPattern = "*.tmp";
  // A pattern names a file in the folder, never a way out of it.
  if (aPattern.find('/') != std::string::npos) return String();
  size_t nStar = aPattern.find('*');
  if (nStar == std::string::npos) {
    nStar = aPattern.size();
    aPattern += '*';
  }
  // Gives up after many names that all exist, rather than looping for ever.
  for (int nTry = 0; nTry < 10000; ++nTry) {
    char aUnique[32];
    std::snprintf(aUnique, sizeof aUnique, "kn%x_%x", static_cast<unsigned>(getpid()), gSerial++);
    std::string aName = std::string(aDir.GetStr(), aDir.Len()) + "/" + aPattern.substr(0, nStar) +
                        aUnique + aPattern.substr(nStar + 1);
    if (aName.size() > STRING_MAXLEN) return String();
    int fd = open(aName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // The umask may only take bits away; the mode is meant to be exactly this.
      fchmod(fd, 0600);
      close(fd);
      return String(aName.c_str(), static_cast<uint16_t>(aName.size()));
    }
    if (errno != EEXIST) return String();
  }
  return String();
}
