// The file functions: OpenFile, the _l functions and DOS find-first/next.
#include <cstring>

#include "kernel/ansitext.h"
#include "kernel/dosfilesystem.h"

namespace win16 {

namespace {

// A colon counts as a folder too, so "C:FILE.TXT" is resolved as it stands and not searched for.
bool HasFolder(std::string_view name) {
  return name.find_first_of("\\/:") != std::string_view::npos;
}

// Leaves the reserved bytes alone, so the stamp of an earlier open survives a call that fails.
void FillOfs(OFSTRUCT* ofs, const DosPath& path, UINT error) {
  ofs->cBytes = static_cast<BYTE>(sizeof(OFSTRUCT));
  ofs->fFixedDisk = 1;
  ofs->nErrCode = error;
  CopyToBuffer(path.dos, ofs->szPathName, sizeof ofs->szPathName);
}

// Packs the date and then the time, low byte first: a date of 0x1A2B is stored as 0x2B, 0x1A.
// OF_VERIFY compares these four bytes as a block, so both sides must be written here.
void StampOfs(OFSTRUCT* ofs, const DosPath& path) {
  WORD date = 0, time = 0;
  DosFileSystem::DosDateTime(path.host, date, time);
  ofs->reserved[0] = LOBYTE(date);
  ofs->reserved[1] = HIBYTE(date);
  ofs->reserved[2] = LOBYTE(time);
  ofs->reserved[3] = HIBYTE(time);
}

}  // namespace

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* ofs, UINT style) {
  DosFileSystem* dfs = DosFileSystem::Current();
  if (dfs == nullptr || ofs == nullptr) return HFILE_ERROR;
  // The name is copied out before FillOfs can overwrite szPathName. A reopened name is normally
  // the full DOS path stored there, so HasFolder holds and no search takes place.
  std::string name = (style & OF_REOPEN) ? std::string(ofs->szPathName)
                                         : std::string(fileName == nullptr ? "" : fileName);
  DosPath path;
  UINT error = 0;
  bool found = false;
  // Creating, parsing and a name with a folder take the name as it stands; an existing file
  // named bare is searched for.
  if ((style & (OF_CREATE | OF_PARSE)) || HasFolder(name))
    found = dfs->Resolve(name, path, error);
  else
    found = dfs->Search(name, path, error) || !path.dos.empty();
  // A failed search that still left a DOS path counts as found, so that the file-not-found branch
  // below can report that path; only a name without one ends here.
  if (!found) {
    ofs->nErrCode = error;
    ofs->szPathName[0] = '\0';
    return HFILE_ERROR;
  }
  // Comes before the existence test because parsing a missing file succeeds as well; the 0 means
  // success and is not an open handle.
  if (style & OF_PARSE) {
    FillOfs(ofs, path, 0);
    return 0;
  }
  if (!path.exists && !(style & OF_CREATE)) {
    FillOfs(ofs, path, DOSERR_FILE_NOT_FOUND);
    return HFILE_ERROR;
  }
  // The 1 also means success only, as no file is opened. Modules from the program folder and
  // directories are refused before anything is removed.
  if (style & OF_DELETE) {
    std::error_code ec;
    bool removed = !path.readOnly && !path.isDirectory && std::filesystem::remove(path.host, ec);
    FillOfs(ofs, path, removed ? 0 : DOSERR_ACCESS_DENIED);
    return removed ? 1 : HFILE_ERROR;
  }
  // OF_VERIFY compares with an earlier open, which only a reopened structure holds.
  if ((style & OF_VERIFY) && (style & OF_REOPEN) && path.exists) {
    // Only the reserved bytes of this structure are filled and compared. The check has to precede
    // Open and the final StampOfs, which replaces the old stamp in ofs.
    OFSTRUCT now;
    StampOfs(&now, path);
    if (std::memcmp(now.reserved, ofs->reserved, sizeof now.reserved) != 0) {
      FillOfs(ofs, path, DOSERR_FILE_NOT_FOUND);
      return HFILE_ERROR;
    }
  }
  // The mask drops the flags that steer this function, so 0x1042 reaches Open as mode 0x42;
  // creation travels as its own argument.
  HFILE h = dfs->Open(path, style & 0x73, (style & OF_CREATE) != 0, error);
  FillOfs(ofs, path, error);
  if (h == HFILE_ERROR) return HFILE_ERROR;
  path.exists = true;
  // Stamped after the open, when a newly created file is on the disk and has a time to read.
  StampOfs(ofs, path);
  if (style & OF_EXIST) {
    // Only a test: the file is closed again, and the handle it had is the answer.
    dfs->Close(h);
  }
  return h;
}

// Takes the path through Resolve alone, so a bare name is not looked up in the Windows, system and
// program folders as OpenFile does. The DOS error is dropped; the caller sees just HFILE_ERROR.
HFILE _lopen(LPCSTR path, INT readWrite) {
  DosFileSystem* dfs = DosFileSystem::Current();
  DosPath p;
  UINT error = 0;
  if (dfs == nullptr || path == nullptr || !dfs->Resolve(path, p, error)) return HFILE_ERROR;
  return dfs->Open(p, static_cast<UINT>(readWrite) & 0x73, false, error);
}

HFILE _lcreat(LPCSTR path, INT attribute) {
  DosFileSystem* dfs = DosFileSystem::Current();
  DosPath p;
  UINT error = 0;
  if (dfs == nullptr || path == nullptr || !dfs->Resolve(path, p, error)) return HFILE_ERROR;
  HFILE h = dfs->Open(p, OF_READWRITE, true, error);
  if (h != HFILE_ERROR && (attribute & _A_RDONLY)) {
    // The handle stays writable; the file is read-only from now on.
    std::error_code ec;
    // Must follow Open, since the host checks permissions when a file is opened. A failure here
    // goes into ec and the handle is still returned.
    std::filesystem::permissions(p.host,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove, ec);
  }
  return h;
}

// A negative result becomes HFILE_ERROR as an unsigned value, so callers must compare with that
// and not test for less than zero.
UINT _lread(HFILE hFile, void* buffer, UINT bytes) {
  LONG n = _hread(hFile, buffer, bytes);
  return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

UINT _lwrite(HFILE hFile, const void* buffer, UINT bytes) {
  LONG n = _hwrite(hFile, buffer, bytes);
  return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

LONG _hread(HFILE hFile, void* buffer, LONG bytes) {
  DosFileSystem* dfs = DosFileSystem::Current();
  return dfs == nullptr ? HFILE_ERROR : dfs->Read(hFile, buffer, bytes);
}

LONG _hwrite(HFILE hFile, const void* buffer, LONG bytes) {
  DosFileSystem* dfs = DosFileSystem::Current();
  return dfs == nullptr ? HFILE_ERROR : dfs->Write(hFile, buffer, bytes);
}

LONG _llseek(HFILE hFile, LONG offset, INT origin) {
  DosFileSystem* dfs = DosFileSystem::Current();
  return dfs == nullptr ? HFILE_ERROR : dfs->Seek(hFile, offset, origin);
}

HFILE _lclose(HFILE hFile) {
  DosFileSystem* dfs = DosFileSystem::Current();
  return dfs == nullptr ? HFILE_ERROR : dfs->Close(hFile);
}

BOOL SetCurrentDosDirectory(LPCSTR path) {
  DosFileSystem* dfs = DosFileSystem::Current();
  return dfs != nullptr && path != nullptr && dfs->SetCurrentDirectory(path) ? TRUE : FALSE;
}

UINT GetCurrentDosDirectory(LPSTR buffer, UINT size) {
  DosFileSystem* dfs = DosFileSystem::Current();
  return dfs == nullptr ? 0
                        : static_cast<UINT>(CopyToBuffer(dfs->CurrentDirectory(), buffer, size));
}

// ---- Find first / next ----------------------------------------------------------------------

UINT DosFindFirst(LPCSTR pattern, UINT attributes, DOSFIND* find) {
  if (find == nullptr || pattern == nullptr) return DOSERR_PATH_NOT_FOUND;
  *find = DOSFIND();
  // The search is kept in the reserved bytes: the full pattern, the attributes, the index.
  DosFileSystem* dfs = DosFileSystem::Current();
  std::string text(pattern);
  size_t cut = text.find_last_of("\\/:");
  // The separator stays with the folder: "C:\DIR\*.TXT" gives "C:\DIR\", and a bare "*.TXt" gives
  // the current folder.
  std::string folder = cut == std::string::npos ? "." : text.substr(0, cut + 1);
  // "C:*.TXT" leaves "C:", which becomes "C:." to name the drive's current folder.
  if (folder.size() == 2 && folder[1] == ':') folder += '.';
  DosPath p;
  UINT error = 0;
  // Resolve accepts a missing last name, so existence is tested separately.
  if (dfs == nullptr || !dfs->Resolve(folder, p, error) || !p.exists || !p.isDirectory)
    return DOSERR_PATH_NOT_FOUND;
  // The pattern is rebuilt on the full DOS path, so changing the current directory between calls
  // does not move the search.
  std::string full = p.dos;
  if (full.back() != '\\') full += '\\';
  full += text.substr(cut == std::string::npos ? 0 : cut + 1);
  // Equal length is refused too, because the terminating zero needs a byte.
  if (full.size() >= sizeof find->reserved) return DOSERR_PATH_NOT_FOUND;
  CopyToBuffer(full, find->reserved, sizeof find->reserved);
  find->reservedAttrib = static_cast<BYTE>(attributes);
  find->reservedIndex = 0;
  return DosFindNext(find);
}

// Holds no search open: each call lists the folder again and takes the entry at the stored index.
// This relies on List sorting by name; files added or removed between calls can shift the
// position.
UINT DosFindNext(DOSFIND* find) {
  DosFileSystem* dfs = DosFileSystem::Current();
  if (find == nullptr || dfs == nullptr) return DOSERR_NO_MORE_FILES;
  std::string full(find->reserved, strnlen(find->reserved, sizeof find->reserved));
  size_t cut = full.rfind('\\');
  if (cut == std::string::npos) return DOSERR_NO_MORE_FILES;
  DosPath p;
  UINT error = 0;
  if (!dfs->Resolve(full.substr(0, cut + 1), p, error) || !p.isDirectory)
    return DOSERR_NO_MORE_FILES;
  std::vector<DosEntry> entries = dfs->List(p, full.substr(cut + 1), find->reservedAttrib);
  // The index stays put at the end, and the fields of the last entry found are left as they were.
  if (find->reservedIndex >= entries.size()) return DOSERR_NO_MORE_FILES;
  const DosEntry& e = entries[find->reservedIndex];
  find->reservedIndex = static_cast<WORD>(find->reservedIndex + 1);
  find->attrib = e.attrib;
  find->wr_time = e.time;
  find->wr_date = e.date;
  find->size = e.size;
  CopyToBuffer(e.name, find->name, sizeof find->name);
  return 0;
}

}  // namespace win16
