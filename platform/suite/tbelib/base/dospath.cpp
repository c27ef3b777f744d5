/*
 * Turns DOS paths into host paths through the running machine's file system, and refuses those
 * that do not lie below its root. A folder resolved into a HostFile gives ListFiles its host path
 * and DosChild the DOS path to put before each name found.
 */
#include "base/dospath.h"

#include <sys/stat.h>
#include <algorithm>

#include "base/textcodec.h"
#include "kernel/dosfilesystem.h"

namespace tbe {

namespace fs = std::filesystem;

bool ResolveDosPath(std::string_view dosPath, HostFile& out) {
  // Cleared first, so a failed call leaves no earlier result behind.
  out = HostFile();
  win16::DosFileSystem* pFiles = win16::DosFileSystem::Current();
  if (pFiles == nullptr || dosPath.empty()) return false;
  win16::DosPath path;
  win16::UINT error = 0;
  if (!pFiles->Resolve(dosPath, path, error)) return false;
  if (!IsInsideRoot(path.host)) return false;
  out.aHost = path.host;
  out.aDos = path.dos;
  out.bExists = path.exists;
  out.bDirectory = path.isDirectory;
  return true;
}

bool IsInsideRoot(const fs::path& host) {
  win16::Machine* pMachine = win16::Machine::Current();
  if (pMachine == nullptr) return false;
  std::error_code ec;
  fs::path root = fs::weakly_canonical(pMachine->Root(), ec);
  if (ec) return false;
  fs::path p = host.lexically_normal();
  // Whole path components are compared: with root /m/c, /m/c/a passes, /m/cd does not, and neither
  // does the root itself.
  auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
  return r == root.end() && q != p.end();
}

std::vector<fs::path> ListFiles(const fs::path& folder, std::string_view ext) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat st;
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    std::string e = it->path().extension().string();
    // The extension comes with its dot, so ext is given without one.
    if (!e.empty() && EqualNoCase(std::string_view(e).substr(1), ext)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string DosChild(const HostFile& folder, const fs::path& file) {
  std::string dos = folder.aDos;
  // A drive's root already ends in a backslash.
  if (dos.empty() || dos.back() != '\\') dos += '\\';
  return dos + Utf8ToAnsi(file.filename().string());
}

}  // namespace tbe
