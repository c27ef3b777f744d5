/*
 * Maps DOS paths onto host folders, one per drive letter under the machine's root, and serves the
 * files both through DOS handles and through the utility library's provider. Resolve is the common
 * gate: it normalizes a path, finds its host counterpart and fills the DosPath that Open, List and
 * the provider work from. Search tries several folders and then the module files. Open, Read,
 * Write, Seek and Close share files_, which ties a DOS handle to a host descriptor with its access
 * and share mode.
 */
#include "kernel/dosfilesystem.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "kutils/filesystem.h"
#include "kernel/ansitext.h"
#include "kutils/stream.h"

namespace win16 {

namespace fs = std::filesystem;

namespace {

// Slashes and dots pass this test: Resolve has already split the path at its separators, CutTo83
// judges the dots, and ModuleFile looks for '/' itself.
bool ValidName(std::string_view name) {
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || std::strchr("*?\"<>|:", c) != nullptr) return false;
  }
  return !name.empty();
}

// DOS keeps eight characters of a name and three of its extension and drops the rest
// ("LONGFILENAME.TEXT" is "LONGFILE.TEX"); "NAME." is "NAME". A name of two dots, or of an
// extension alone, is none.
bool CutTo83(std::string& part) {
  size_t dot = part.find('.');
  if (dot == 0) return false;
  std::string base = part.substr(0, dot);
  std::string ext = dot == std::string::npos ? std::string() : part.substr(dot + 1);
  // A second dot refuses the whole name, so "A.B.C" is not cut to "A.B".
  if (ext.find('.') != std::string::npos) return false;
  if (base.size() > 8) base.resize(8);
  if (ext.size() > 3) ext.resize(3);
  part = ext.empty() ? base : base + "." + ext;
  return true;
}

// lstat looks at the link itself, where stat would report on its target. A missing file answers
// false.
bool IsSymlink(const fs::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The entry of a folder named `name` ignoring case: the exact name first, else the first
// match in name order, so that the choice does not depend on the folder's order.
bool FindEntry(const fs::path& folder, const std::string& name, std::string& hostName) {
  std::string exact = AnsiToUtf8(name);
  struct stat st;
  // With lstat even a link whose target is gone counts as an entry, so Resolve gets to refuse it
  // and does not take the name as free.
  if (::lstat((folder / exact).c_str(), &st) == 0) {
    hostName = exact;
    return true;
  }
  // The first in name order is the smallest match; no list of them is needed.
  bool found = false;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string ansi;
    std::string host = it->path().filename().string();
    if (!Utf8ToAnsi(host, ansi) || !AnsiEqualNoCase(ansi, name)) continue;
    if (!found || host < hostName) hostName = std::move(host);
    found = true;
  }
  return found;
}

// An 8.3 name or pattern as the eleven characters of a directory entry, '*' spread to '?'.
bool Expand83(std::string_view name, std::string& out) {
  out.assign(11, ' ');
  if (name == "." || name == "..") {
    out.replace(0, name.size(), name);
    return true;
  }
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (ext.find('.') != std::string_view::npos) return false;
  auto fill = [&out](std::string_view part, size_t at, size_t width) {
    // A part that is too long fails unless it holds a '*'. This is how List leaves out host files
    // whose names do not fit 8.3.
    if (part.size() > width && part.find('*') == std::string_view::npos) return false;
    for (size_t i = 0; i < width && i < part.size(); ++i) {
      if (part[i] == '*') {
        for (size_t k = i; k < width; ++k) out[at + k] = '?';
        return true;
      }
      out[at + i] = AnsiFoldUpper(part[i]);
    }
    return true;
  };
  return fill(base, 0, 8) && fill(ext, 8, 3);
}

// Both strings must be the eleven characters that Expand83 makes. A '?' also matches the padding,
// so "A?.TXT" finds "A.TXT" too.
bool Match83(const std::string& pattern, const std::string& name) {
  for (size_t i = 0; i < 11; ++i)
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  return true;
}

}  // namespace

// The stem is the name without folder and last extension, in small letters: "C:\WINDOWS\Shell.DLL"
// gives "shell".
std::string ModuleStem(std::string_view name) {
  size_t slash = name.find_last_of("\\/:");
  if (slash != std::string_view::npos) name = name.substr(slash + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return AnsiLowerCopy(name);
}

fs::path ModuleFile(const Machine& machine, std::string_view stem, bool& isCode) {
  isCode = false;
  std::string name = AnsiToUtf8(stem);
  // The stem becomes part of a host path below, so a '/' in it would lead out of the module
  // folder.
  if (name.empty() || !ValidName(stem) || name.find('/') != std::string::npos) return {};
  const fs::path& folder = machine.Config().moduleDir;
  std::error_code ec;
  // A code library comes before a resource file of the same stem, and isCode tells the caller
  // which one was found.
  fs::path code = folder / ("lib" + name + ".so");
  if (fs::is_regular_file(code, ec)) {
    isCode = true;
    return code;
  }
  fs::path resources = folder / (name + ".res");
  if (fs::is_regular_file(resources, ec)) return resources;
  return {};
}

fs::path RegisteredModuleFile(const Machine& machine, std::string_view stem) {
  const ExportTable* table = machine.RegisteredModule(std::string(stem));
  Dl_info info{};
  // The address of the export table tells which loaded file holds it, so the path need not be
  // recorded when the module is registered.
  if (table == nullptr || ::dladdr(table, &info) == 0 || info.dli_fname == nullptr) return {};
  fs::path file = info.dli_fname;
  // The program itself may be named as it was started; its own link names it fully.
  std::error_code ec;
  if (!file.is_absolute()) file = fs::read_symlink("/proc/self/exe", ec);
  return ec || !fs::is_regular_file(file, ec) ? fs::path() : file;
}

DosFileSystem::DosFileSystem(Machine& machine) : machine_(machine) {}

DosFileSystem::~DosFileSystem() {
  // Handles that were never closed still own their host descriptors.
  for (auto& [h, f] : files_) ::close(f.fd);
}

DosFileSystem* DosFileSystem::Current() {
  Machine* m = Machine::Current();
  return m == nullptr ? nullptr : &m->State<DosFileSystem>();
}

// A missing last name still succeeds, with exists false, so that callers can create it; a missing
// folder before it fails. With C:\DOCS as the current folder, "..\a.txt" gives "C:\A.TXT". The
// error stays "path not found" until the whole walk has succeeded.
bool DosFileSystem::Resolve(std::string_view path, DosPath& out, UINT& error) const {
  out = DosPath();
  error = DOSERR_PATH_NOT_FOUND;
  std::string s(path);
  std::replace(s.begin(), s.end(), '/', '\\');
  char drive = current_[0];
  // Only the drive is taken off here: "C:X" leaves "X", which is still relative, and "C:\X" leaves
  // "\X".
  if (s.size() >= 2 && s[1] == ':') {
    drive = AnsiFoldUpper(s[0]);
    if (drive < 'A' || drive > 'Z') return false;
    s.erase(0, 2);
  }
  std::vector<std::string> parts;
  // Every name is cut to 8.3 here, so that each way of opening, making or finding a file
  // names the file that a folder listing shows.
  auto split = [&parts](std::string_view text) {
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\\', start);
      if (end == std::string_view::npos) end = text.size();
      std::string part(text.substr(start, end - start));
      start = end + 1;
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        // A drive's root has no parent: nothing leads above it.
        if (parts.empty()) return false;
        parts.pop_back();
        continue;
      }
      if (!ValidName(part) || !CutTo83(part)) return false;
      parts.push_back(part);
    }
    return true;
  };
  // The current folder goes through split before the path does, so a leading ".." in the path
  // takes off the current folder's last name.
  if (s.empty() || s[0] != '\\') {
    // Relative: from the current folder of that drive (the root for any other drive).
    if (drive == current_[0] && !split(std::string_view(current_).substr(2))) return false;
  }
  if (!split(s)) return false;

  fs::path folder = machine_.Root() / std::string(1, static_cast<char>(drive - 'A' + 'a'));
  std::error_code ec;
  // A drive exists only when its folder does, and a link in that place does not count as one.
  if (!fs::is_directory(folder, ec) || IsSymlink(folder)) return false;
  out.dos = std::string(1, drive) + ":\\";
  out.host = folder;
  out.exists = true;
  out.isDirectory = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    if (i != 0) out.dos += '\\';
    // The DOS name is built from the request, not from the host entry: a host file "ReadMe.Txt" is
    // reported as "README.TXT", while out.host keeps the true spelling needed to open it.
    out.dos += AnsiUpperCopy(parts[i]);
    std::string hostName;
    if (!FindEntry(out.host, parts[i], hostName)) {
      if (!last) return false;
      // A file still to be created gets the letter case the caller wrote.
      out.host /= AnsiToUtf8(parts[i]);
      out.exists = false;
      out.isDirectory = false;
      break;
    }
    fs::path next = out.host / hostName;
    if (IsSymlink(next)) return false;  // never followed, so nothing leads out of the root
    bool dir = fs::is_directory(next, ec);
    // A plain file in the middle of a path fails as a path that was not found.
    if (!last && !dir) return false;
    out.host = next;
    out.isDirectory = dir;
  }
  error = 0;
  return true;
}

// The first folder that has the name wins, so the current folder hides the Windows folders, and
// these hide the program folder.
bool DosFileSystem::Search(std::string_view name, DosPath& out, UINT& error) const {
  DosPath candidate;
  UINT e = 0;
  for (const std::string& folder :
       {current_, std::string("C:\\WINDOWS"), std::string("C:\\WINDOWS\\SYSTEM"),
        machine_.Config().programDir}) {
    std::string full = folder;
    if (full.back() != '\\') full += '\\';
    full += name;
    if (Resolve(full, candidate, e) && candidate.exists) {
      out = candidate;
      error = 0;
      return true;
    }
  }
  // The modules of the module folder show in the program folder, read-only, under the
  // names the folder would list; so do the modules registered with the machine, which
  // LoadLibrary takes first.
  bool isCode = false;
  std::string full = machine_.Config().programDir + "\\" + std::string(name);
  fs::path module;
  if (Resolve(full, candidate, e)) {
    // The stem comes from the resolved name, already cut to 8.3: a request for "LONGMODULE.DLL"
    // looks for the module "longmodu".
    module = RegisteredModuleFile(machine_, ModuleStem(candidate.dos));
    if (module.empty()) module = ModuleFile(machine_, ModuleStem(candidate.dos), isCode);
  }
  if (!module.empty()) {
    out = candidate;
    out.host = module;
    out.exists = true;
    out.isDirectory = false;
    // This flag makes Open refuse to write to a module's host file or to create over it.
    out.readOnly = true;
    error = 0;
    return true;
  }
  // Not found: the answer names the file in the current folder.
  if (!Resolve(name, out, error)) return false;
  error = DOSERR_FILE_NOT_FOUND;
  return false;
}

bool DosFileSystem::SetCurrentDirectory(std::string_view path) {
  DosPath p;
  UINT error = 0;
  if (!Resolve(path, p, error) || !p.exists || !p.isDirectory) return false;
  // Resolve relies on this full form, a drive letter, a colon and a path from the root, when it
  // reads current_ for a relative path.
  current_ = p.dos;
  return true;
}

// The test runs both ways: a file held open with writing denied stops a new writer, and a newcomer
// that denies writing fails while a writer is open. The key is the host path, so different DOS
// spellings of one file still meet.
bool DosFileSystem::ShareConflict(const std::string& key, UINT access, UINT share) const {
  auto denies = [](UINT mode, UINT acc) {
    bool reads = acc == OF_READ || acc == OF_READWRITE;
    bool writes = acc == OF_WRITE || acc == OF_READWRITE;
    switch (mode) {
      case OF_SHARE_EXCLUSIVE: return true;
      case OF_SHARE_DENY_WRITE: return writes;
      case OF_SHARE_DENY_READ: return reads;
      default: return false;  // compatibility mode and deny-none let others in
    }
  };
  for (const auto& [h, f] : files_)
    if (f.key == key && (denies(f.share, access) || denies(share, f.access))) return true;
  return false;
}

HFILE DosFileSystem::Open(const DosPath& path, UINT mode, bool create, UINT& error) {
  // The low two bits of the mode hold the access and bits 4 to 6 the sharing; other bits have no
  // effect here.
  UINT access = mode & 0x03;
  UINT share = mode & 0x70;
  if (access > OF_READWRITE) {
    error = DOSERR_ACCESS_DENIED;
    return HFILE_ERROR;
  }
  if (path.isDirectory || (path.readOnly && (create || access != OF_READ))) {
    error = DOSERR_ACCESS_DENIED;
    return HFILE_ERROR;
  }
  if (!create && !path.exists) {
    error = DOSERR_FILE_NOT_FOUND;
    return HFILE_ERROR;
  }
  std::string key = path.host.string();
  // Creating opens the file for reading and writing whatever the mode says, so the conflict test
  // and the stored entry use that access.
  if (ShareConflict(key, create ? OF_READWRITE : access, share)) {
    error = DOSERR_SHARING_VIOLATION;
    return HFILE_ERROR;
  }
  HFILE h = 5;  // 0 to 4 are the standard DOS handles
  while (files_.contains(h) && h < 255) ++h;
  // Handles 5 to 254 can be given out, which makes 250 open files at most.
  if (h >= 255) {
    error = DOSERR_TOO_MANY_OPEN_FILES;
    return HFILE_ERROR;
  }
  // O_NOFOLLOW refuses a link at the last name even when it appeared after Resolve had looked.
  int flags = O_CLOEXEC | O_NOFOLLOW;
  if (create)
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  else
    flags |= access == OF_READ ? O_RDONLY : access == OF_WRITE ? O_WRONLY : O_RDWR;
  int fd = ::open(path.host.c_str(), flags, 0666);
  if (fd < 0) {
    error = errno == ENOENT ? DOSERR_PATH_NOT_FOUND : DOSERR_ACCESS_DENIED;
    return HFILE_ERROR;
  }
  // The entry is made only once the host file is open, so a failed call leaves no handle behind.
  files_[h] = OpenFile{fd, key, create ? OF_READWRITE : access, share};
  error = 0;
  return h;
}

// The pointer stays good while other handles open and close, as map entries do not move, but not
// after this handle is closed.
const DosFileSystem::OpenFile* DosFileSystem::Find(HFILE hFile) const {
  auto it = files_.find(hFile);
  return it == files_.end() ? nullptr : &it->second;
}

HFILE DosFileSystem::Close(HFILE hFile) {
  auto it = files_.find(hFile);
  if (it == files_.end()) return HFILE_ERROR;
  ::close(it->second.fd);
  files_.erase(it);
  return 0;
}

// One host read may bring less than was asked, so the loop goes on until the count is reached or
// the file ends. A count below the request therefore means end of file.
LONG DosFileSystem::Read(HFILE hFile, void* buffer, LONG bytes) {
  const OpenFile* f = Find(hFile);
  if (f == nullptr || f->access == OF_WRITE || bytes < 0 || (buffer == nullptr && bytes > 0))
    return HFILE_ERROR;
  LONG done = 0;
  while (done < bytes) {
    ssize_t n = ::read(f->fd, static_cast<char*>(buffer) + done, static_cast<size_t>(bytes - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return HFILE_ERROR;
    if (n == 0) break;
    done += static_cast<LONG>(n);
  }
  return done;
}

LONG DosFileSystem::Write(HFILE hFile, const void* buffer, LONG bytes) {
  const OpenFile* f = Find(hFile);
  if (f == nullptr || f->access == OF_READ || bytes < 0 || (buffer == nullptr && bytes > 0))
    return HFILE_ERROR;
  if (bytes == 0) {
    // Writing nothing cuts the file at the current position, as DOS does.
    off_t at = ::lseek(f->fd, 0, SEEK_CUR);
    return at < 0 || ::ftruncate(f->fd, at) != 0 ? HFILE_ERROR : 0;
  }
  LONG done = 0;
  while (done < bytes) {
    ssize_t n =
        ::write(f->fd, static_cast<const char*>(buffer) + done, static_cast<size_t>(bytes - done));
    if (n < 0 && errno == EINTR) continue;
    // Once some bytes are written, a failure answers their count, so a full disk shows as a short
    // write and not as an error.
    if (n <= 0) return done == 0 ? HFILE_ERROR : done;
    done += static_cast<LONG>(n);
  }
  return done;
}

LONG DosFileSystem::Seek(HFILE hFile, LONG offset, INT origin) {
  const OpenFile* f = Find(hFile);
  if (f == nullptr) return HFILE_ERROR;
  int whence = origin == FILE_BEGIN     ? SEEK_SET
               : origin == FILE_CURRENT ? SEEK_CUR
               : origin == FILE_END     ? SEEK_END
                                        : -1;
  if (whence < 0) return HFILE_ERROR;
  off_t base = whence == SEEK_SET ? 0 : ::lseek(f->fd, 0, whence);
  if (base < 0) return HFILE_ERROR;
  // The sum is made in 64 bits so that it cannot wrap before the range check. The result must fit
  // a positive LONG; a position past the end of the file is allowed.
  int64_t target = static_cast<int64_t>(base) + offset;
  if (target < 0 || target > 0x7FFFFFFF) return HFILE_ERROR;
  off_t at = ::lseek(f->fd, static_cast<off_t>(target), SEEK_SET);
  return at < 0 ? HFILE_ERROR : static_cast<LONG>(at);
}

bool DosFileSystem::DosDateTime(const fs::path& host, WORD& date, WORD& time) {
  struct stat st;
  if (::lstat(host.c_str(), &st) != 0) return false;
  // The machine keeps its files' times in UTC, so no answer depends on the host's zone.
  std::tm tm{};
  time_t t = st.st_mtime;
  if (::gmtime_r(&t, &tm) == nullptr || tm.tm_year < 80) {
    date = static_cast<WORD>((1 << 5) | 1);  // 1980-01-01, the first day DOS knows
    time = 0;
    return true;
  }
  // The year has seven bits counted from 1980, so anything after 2107 stays at 2107 and does not
  // spill out of the field.
  int year = std::min(tm.tm_year - 80, 127);
  // For 15 March 2024 the year field is 44, which gives 0x5800 | 0x60 | 0x0F = 0x586F.
  date = static_cast<WORD>((year << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  // Seconds are kept in steps of two: 31 is stored as 15 and reads back as 30.
  time = static_cast<WORD>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
  return true;
}

std::vector<DosEntry> DosFileSystem::List(const DosPath& folder, std::string_view pattern,
                                          UINT attributes) const {
  std::vector<DosEntry> out;
  std::string want;
  std::string cut(pattern);
  // The two dot names go around CutTo83, which refuses whatever begins with a dot.
  if (cut != "." && cut != ".." && !CutTo83(cut)) return out;
  if (!folder.isDirectory || !Expand83(cut, want)) return out;
  std::vector<std::pair<std::string, fs::path>> names;
  if (folder.dos.size() > 3) {  // below the drive root a folder shows "." and ".."
    names.emplace_back(".", folder.host);
    names.emplace_back("..", folder.host.parent_path());
  }
  std::error_code ec;
  for (fs::directory_iterator it(folder.host, ec), end; !ec && it != end; it.increment(ec)) {
    std::string ansi;
    if (!Utf8ToAnsi(it->path().filename().string(), ansi)) continue;
    // The host path travels with the DOS name, because the upper-case form may not exist on the
    // host.
    names.emplace_back(AnsiUpperCopy(ansi), it->path());
  }
  // The host lists a folder in no fixed order; sorting by DOS name gives the same answer each
  // time.
  std::sort(names.begin(), names.end());
  for (const auto& [name, host] : names) {
    std::string expanded;
    // A host name may itself hold '*' or '?', which Expand83 would take for a pattern, so such
    // files are left out.
    if (IsSymlink(host) || !Expand83(name, expanded) || name.find('*') != std::string::npos ||
        name.find('?') != std::string::npos || !Match83(want, expanded))
      continue;
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) continue;
    DosEntry e;
    e.name = name;
    if (S_ISDIR(st.st_mode))
      e.attrib = _A_SUBDIR;
    else if (S_ISREG(st.st_mode))
      e.attrib = _A_ARCH;
    else
      continue;
    // The owner's write bit stands for the DOS read-only attribute; Writable reads the same bit
    // for the provider.
    if (!(st.st_mode & S_IWUSR)) e.attrib |= _A_RDONLY;
    // Directories, hidden and system files only when asked for.
    if ((e.attrib & (_A_SUBDIR | _A_HIDDEN | _A_SYSTEM)) & ~attributes) continue;
    e.size = S_ISREG(st.st_mode) && st.st_size <= 0xFFFFFFFF ? static_cast<DWORD>(st.st_size) : 0;
    DosDateTime(host, e.date, e.time);
    out.push_back(e);
  }
  return out;
}

// ---- The utility library's files ----------------------------------------------------------

namespace {

// The view owns no text, so the String must outlive it.
std::string_view View(const String& text) { return std::string_view(text.GetStr(), text.Len()); }

// The length is limited before it is narrowed to 16 bits; otherwise a long text would wrap to a
// wrong, small length.
String ToString(const std::string& text) {
  return String(text.c_str(), static_cast<uint16_t>(std::min<size_t>(text.size(), STRING_MAXLEN)));
}

// Undoes the packing of DosDateTime: 0x586F gives day 15, month 3 and 1980 + 44 = 2024.
Date DosDate(WORD date) {
  return Date(static_cast<uint16_t>(date & 0x1F), static_cast<uint16_t>((date >> 5) & 0x0F),
              static_cast<uint16_t>(1980 + (date >> 9)));
}

Time DosTime(WORD time) {
  return Time(static_cast<uint16_t>(time >> 11), static_cast<uint16_t>((time >> 5) & 0x3F),
              static_cast<uint16_t>((time & 0x1F) * 2));
}

// Tests the owner's write bit, not what the host would permit this process, so the answer agrees
// with the attribute List shows. A missing file counts as not writable.
bool Writable(const fs::path& host) {
  struct stat st;
  return ::stat(host.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

// Each file operation resolves its DOS name through the machine's DosFileSystem and then works on
// the host path. Open returns a host descriptor, not a DOS handle, so these files have no entry in
// files_ and ShareConflict does not count them.
class DosFileProvider final : public FileSystemProvider {
 public:
  explicit DosFileProvider(Machine& machine) : machine_(machine) {}

  int Open(const String& name, uint16_t mode, uint32_t& error) override {
    DosPath p;
    const bool write = (mode & STREAM_WRITE) != 0;
    // A name that cannot be resolved and a file that is missing give the same error; for writing,
    // a missing file is no error, as it will be created.
    if (!Find(name, p) || (!p.exists && !write)) {
      error = ERRCODE_IO_NOTEXISTS;
      return -1;
    }
    // A read-only file opens for reading only, as DOS opens it.
    if (p.isDirectory || (write && (p.readOnly || (p.exists && !Writable(p.host))))) {
      error = ERRCODE_IO_ACCESSDENIED;
      return -1;
    }
    // O_CREAT goes with every writing mode, but the old contents are dropped only when
    // STREAM_TRUNC is given as well.
    int flags = O_CLOEXEC | O_NOFOLLOW;
    if (!write)
      flags |= O_RDONLY;
    else
      flags |= ((mode & STREAM_READ) ? O_RDWR : O_WRONLY) | O_CREAT |
               ((mode & STREAM_TRUNC) ? O_TRUNC : 0);
    int fd = ::open(p.host.c_str(), flags, 0666);
    if (fd < 0) error = errno == ENOENT ? ERRCODE_IO_NOTEXISTS : ERRCODE_IO_ACCESSDENIED;
    return fd;
  }

  bool CreateNew(String& name, bool& exists) override {
    DosPath p;
    exists = false;
    if (!Find(name, p)) return false;
    if (p.exists) {
      exists = true;
      return false;
    }
    // O_EXCL makes the test and the creation one step: if the file has appeared since Find, the
    // call fails with EEXIST and the caller learns that the name is taken.
    int fd = ::open(p.host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      exists = errno == EEXIST;
      return false;
    }
    // The umask may only take bits away; the mode is meant to be exactly this.
    ::fchmod(fd, 0600);
    ::close(fd);
    // The caller gets the full DOS path back, so the name stays right when the current folder
    // changes.
    name = ToString(p.dos);
    return true;
  }

  bool GetStatus(const String& name, FileStatus& status) override {
    DosPath p;
    struct stat st;
    if (!Find(name, p) || !p.exists || ::stat(p.host.c_str(), &st) != 0) return false;
    status = FileStatus();
    status.bDirectory = p.isDirectory;
    status.bReadOnly = p.readOnly || (st.st_mode & S_IWUSR) == 0;
    // A size beyond 32 bits is reported as the largest value; a plain cast would show a file of 4
    // GiB plus one byte as a single byte.
    if (S_ISREG(st.st_mode))
      status.nSize = static_cast<uint64_t>(st.st_size) > 0xFFFFFFFFu
                         ? 0xFFFFFFFFu
                         : static_cast<uint32_t>(st.st_size);
    WORD date = 0, time = 0;
    if (DosFileSystem::DosDateTime(p.host, date, time)) {
      status.aDate = DosDate(date);
      status.aTime = DosTime(time);
    }
    return true;
  }

  // DOS deletes neither a folder nor a read-only file.
  bool Remove(const String& name) override {
    // The host's unlink asks for write permission on the folder, not on the file, so the file's
    // own write bit has to be tested here.
    DosPath p;
    return Find(name, p) && p.exists && !p.isDirectory && !p.readOnly && Writable(p.host) &&
           ::unlink(p.host.c_str()) == 0;
  }

  // Within one drive, as DOS renames; never a drive's root.
  bool Rename(const String& oldName, const String& newName) override {
    // A resolved path of three characters is a drive's root, such as "C:\".
    DosPath from, to;
    if (!Find(oldName, from) || !from.exists || from.readOnly || from.dos.size() <= 3 ||
        !Find(newName, to) || to.exists || to.dos[0] != from.dos[0])
      return false;
    // A plain rename would replace an existing target; this flag makes the host refuse it even if
    // the target appeared after the test above.
    return ::renameat2(AT_FDCWD, from.host.c_str(), AT_FDCWD, to.host.c_str(), RENAME_NOREPLACE) ==
           0;
  }

  // Makes one level only: when the parent folder is missing, Find has already failed.
  bool MakeDirectory(const String& name) override {
    DosPath p;
    return Find(name, p) && !p.exists && ::mkdir(p.host.c_str(), 0777) == 0;
  }

  // As DOS removes a folder: an empty one that is not a drive's root.
  bool RemoveDirectory(const String& name) override {
    // The host's rmdir refuses a folder that still has entries, so none are counted here.
    DosPath p;
    return Find(name, p) && p.exists && p.isDirectory && p.dos.size() > 3 && Writable(p.host) &&
           ::rmdir(p.host.c_str()) == 0;
  }

  bool List(const String& folder, const String& pattern, std::vector<DirEntry>& entries) override {
    // Cleared first, so a failed call leaves no old entries. A pattern that matches nothing still
    // answers true, with an empty list.
    entries.clear();
    DosPath p;
    if (!Find(folder, p) || !p.exists || !p.isDirectory) return false;
    // Without _A_SUBDIR the listing would hold plain files only.
    for (const DosEntry& e : Dos().List(p, View(pattern), _A_SUBDIR)) {
      if (e.name == "." || e.name == "..") continue;
      DirEntry entry;
      entry.aName = ToString(e.name);
      entry.aStatus.nSize = e.size;
      entry.aStatus.aDate = DosDate(e.date);
      entry.aStatus.aTime = DosTime(e.time);
      entry.aStatus.bDirectory = (e.attrib & _A_SUBDIR) != 0;
      entry.aStatus.bReadOnly = (e.attrib & _A_RDONLY) != 0;
      entries.push_back(std::move(entry));
    }
    return true;
  }

  String GetTempDirectory() override { return ToString(machine_.Config().tempDir); }
  char GetSeparator() const override { return '\\'; }
  bool HasShortNames() const override { return true; }

 private:
  DosFileSystem& Dos() { return machine_.State<DosFileSystem>(); }
  // True means only that the path resolves; p.exists may still be false, so callers that need an
  // existing file test it themselves.
  bool Find(const String& name, DosPath& p) {
    UINT error = 0;
    return Dos().Resolve(View(name), p, error);
  }

  // Held by reference, so the machine must outlive the provider.
  Machine& machine_;
};

}  // namespace

std::unique_ptr<FileSystemProvider> MakeDosFileProvider(Machine& machine) {
  return std::make_unique<DosFileProvider>(machine);
}

}  // namespace win16
