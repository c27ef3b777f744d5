// The file system the library's files live in: file streams, temporary files and the file
// helpers below all go through one provider.
//
// The platform installs its own provider, which takes the platform's paths and keeps every
// file inside the platform's file system; until then, and when it is removed again, a
// provider of the host's own paths serves.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/date.h"
#include "kutils/string.h"
#include "kutils/time.h"

struct FileStatus {
  uint32_t nSize = 0;  // 0xFFFFFFFF for a file of 4 GB or more
  // The last write, in the time the file system keeps (the platform's at a 2-second step).
  Date aDate = Date(0u);
  Time aTime = Time(0);
  bool bDirectory = false;
  bool bReadOnly = false;
};

struct DirEntry {
  String aName;  // the name in the folder, without the folder
  FileStatus aStatus;
};

class FileSystemProvider {
 public:
  virtual ~FileSystemProvider();
  // Opens with a stream's modes (STREAM_READ, STREAM_WRITE, STREAM_TRUNC; a file opened for
  // writing is made when missing) and answers an open descriptor of the host, which the
  // caller closes; -1 with rError set to ERRCODE_IO_NOTEXISTS or ERRCODE_IO_ACCESSDENIED.
  [[nodiscard]] virtual int Open(const String& rName, uint16_t nMode, uint32_t& rError) = 0;
  // Makes a file that does not exist yet, empty and for its owner alone. rName becomes the
  // full name the file got (a file system of short names cuts it). False when it cannot be
  // made; rExists tells whether a file of that name was in the way.
  [[nodiscard]] virtual bool CreateNew(String& rName, bool& rExists) = 0;
  // False when the file or folder is not there.
  [[nodiscard]] virtual bool GetStatus(const String& rName, FileStatus& rStatus) = 0;
  // Removes a file (never a folder).
  virtual bool Remove(const String& rName) = 0;
  // Renames or moves a file or folder; false when the new name is taken.
  virtual bool Rename(const String& rOld, const String& rNew) = 0;
  // False when the folder exists already or the folder above it is missing.
  virtual bool MakeDirectory(const String& rName) = 0;
  // Removes an empty folder; false when it is not one or not empty (a provider without
  // folders of its own removes none).
  virtual bool RemoveDirectory(const String& rName) {
    (void)rName;
    return false;
  }
  // The files and folders of a folder whose names match a pattern of '*' and '?', in name
  // order; false when the folder is not there.
  [[nodiscard]] virtual bool List(const String& rFolder, const String& rPattern,
                                  std::vector<DirEntry>& rEntries) = 0;
  // Where temporary files go.
  virtual String GetTempDirectory() = 0;
  // What joins a folder and a name.
  virtual char GetSeparator() const = 0;
  // True when names are eight characters and an extension of three (longer ones are cut).
  virtual bool HasShortNames() const = 0;
};

FileSystemProvider& GetFileSystem();
// Null puts the host's provider back. The caller keeps ownership of the provider.
void SetFileSystem(FileSystemProvider* pProvider);

// The helpers, on the current provider.
bool FileExists(const String& rName);
[[nodiscard]] bool GetFileStatus(const String& rName, FileStatus& rStatus);
bool RemoveFile(const String& rName);
bool RenameFile(const String& rOld, const String& rNew);
bool MakeDirectory(const String& rName);
bool RemoveDirectory(const String& rName);
// Makes the folder and every folder above it that is missing; true when the folder is there
// afterwards (false when a file stands in the way or one cannot be made).
bool MakeDirectories(const String& rFolder);
[[nodiscard]] bool ListDirectory(const String& rFolder, const String& rPattern,
                                 std::vector<DirEntry>& rEntries);
