// DOS paths over the machine's root folder, and the files opened through them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win16/kernel.h"
#include "win16/machine.h"

class FileSystemProvider;

namespace win16 {

// A DOS path as the machine found it.
struct DosPath {
  std::filesystem::path host;  // the file or folder in the root (or the module folder)
  std::string dos;             // the full DOS path in upper case, "C:\DIR\FILE.EXT"
  bool exists = false;
  bool isDirectory = false;
  bool readOnly = false;  // a module seen in the program folder
};

// One entry of a DOS folder listing.
struct DosEntry {
  std::string name;  // 8.3, upper case
  BYTE attrib = 0;
  WORD time = 0;
  WORD date = 0;
  DWORD size = 0;
};

class DosFileSystem : public MachineState {
 public:
  explicit DosFileSystem(Machine& machine);
  ~DosFileSystem() override;

  static DosFileSystem* Current();

  // False with a DOS error (DOSERR_PATH_NOT_FOUND) when the path is malformed or a folder on
  // the way is missing; a missing last name is found with exists false.
  bool Resolve(std::string_view path, DosPath& out, UINT& error) const;
  // A bare name is searched in the current, Windows, system and program folders.
  bool Search(std::string_view name, DosPath& out, UINT& error) const;

  const std::string& CurrentDirectory() const { return current_; }
  bool SetCurrentDirectory(std::string_view path);

  // Opens (or with `create`, creates or empties) the file; HFILE_ERROR with a DOS error.
  HFILE Open(const DosPath& path, UINT mode, bool create, UINT& error);
  HFILE Close(HFILE hFile);
  LONG Read(HFILE hFile, void* buffer, LONG bytes);
  LONG Write(HFILE hFile, const void* buffer, LONG bytes);
  LONG Seek(HFILE hFile, LONG offset, INT origin);

  // The entries of a folder whose names match an 8.3 pattern, sorted by name.
  std::vector<DosEntry> List(const DosPath& folder, std::string_view pattern,
                             UINT attributes) const;
  static bool DosDateTime(const std::filesystem::path& host, WORD& date, WORD& time);

 private:
  struct OpenFile {
    int fd = -1;
    std::string key;  // the host path, for sharing checks
    UINT access = 0;  // OF_READ, OF_WRITE, OF_READWRITE
    UINT share = 0;
  };
  bool ShareConflict(const std::string& key, UINT access, UINT share) const;
  const OpenFile* Find(HFILE hFile) const;

  Machine& machine_;
  std::string current_ = "C:\\";
  std::map<HFILE, OpenFile> files_;
};

// The utility library's file system on the machine's DOS paths (kutils' filesystem.h), which
// the machine installs while it lives: the library's files stay inside the root, under the
// same rules as every other file of the machine, and its temporary files go to the machine's
// temporary folder.
std::unique_ptr<FileSystemProvider> MakeDosFileProvider(Machine& machine);

// The module file that LoadLibrary would take for a stem, or empty: lib<stem>.so, else
// <stem>.res, in the module folder.
std::filesystem::path ModuleFile(const Machine& machine, std::string_view stem, bool& isCode);
// The code file that holds the export table of a module registered with the machine (a fake
// module), or empty when the stem names none.
std::filesystem::path RegisteredModuleFile(const Machine& machine, std::string_view stem);
// The stem of a module name: the last name of the path without its extension, lower case.
std::string ModuleStem(std::string_view name);

}  // namespace win16
