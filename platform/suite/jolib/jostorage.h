// JoStorage: a storage of a compound file (structured storage) with its named elements,
// storages and streams; and the read-only view of a database document.
//
// A storage is opened on a file given as a DOS path, with a mode (jomode.h), the format version
// its file is written in (3 or 4) and whether it is transacted. Its error field works as a
// stream's (jostream.h): 0, or a code of the utility library (ERRCODE_IO_NOTEXISTS for a
// missing file, ERRCODE_IO_WRONGFORMAT for one that is no compound file, ERRCODE_IO_ACCESSDENIED
// for a file that may not be written so, ...), the top bit marking a code that counts as none.
//
// The file changes only on Commit, and then whole or not at all: it is written anew beside the
// old one and renamed over it. A storage that is not transacted commits when it goes; changes
// of a transacted one that was not committed are dropped. The storages inside it are parts of
// its file: their Commit commits the file.
//
// A database document (one SQLite file) opens for reading only, as a storage with the one
// stream "TabrixDocument" that holds one text in the utility library's text format: the kind
// of its data source, ";" and its title. A mode that writes gives a storage whose error is
// set, and the file is not touched.
#pragma once

#include <cstdint>
#include <vector>

#include "jomode.h"
#include "kutils/countedobject.h"
#include "jostream.h"
#include "kutils/string.h"

struct JoElementInfo {
  String aName;
  bool bStorage = false;
  uint32_t nSize = 0;  // a stream's bytes
};

class JoStorage final : public CountedObject {
 public:
  JoStorage(const String& rFile, uint16_t nMode, uint16_t nVersion = JO_VERSION_3,
            bool bTransacted = true);
  JoStorage(const JoStorage&) = delete;
  JoStorage& operator=(const JoStorage&) = delete;
  ~JoStorage() override;

  // The file's name, or the element's for a storage inside another.
  const String& GetName() const { return aName; }
  uint16_t GetMode() const { return nMode; }

  uint32_t GetError() const { return nError; }
  bool HasError() const;
  // Keeps the first code, except that a real error replaces one that counts as none.
  void SetError(uint32_t nNewError);
  void ResetError() { nError = ERRCODE_NONE; }

  // The elements in the format's order of names (shorter ones first), new ones at the end.
  std::vector<JoElementInfo> GetElements() const;
  bool IsStream(const String& rName) const;
  bool IsStorage(const String& rName) const;

  // Opens a stream or a storage of this one; a missing one is made when the mode writes
  // (unless it holds JO_MODE_NOCREATE). The answer has its error set when that fails, and is
  // null only when its memory cannot be had.
  CountedRef<JoStream> OpenStream(const String& rName, uint16_t nStreamMode = JO_MODE_READ,
                             bool bStreamTransacted = false);
  CountedRef<JoStorage> OpenStorage(const String& rName, uint16_t nStorageMode = JO_MODE_READ);

  // Writes the file with what was handed to it (a stream still open hands over as it is
  // flushed). False with the error set when it cannot be written; the old file is then as it
  // was. A storage with nothing changed has nothing to write.
  [[nodiscard]] bool Commit();

 private:
  // A storage inside another, or (without an element) one that could not be opened.
  JoStorage(jo::File* pFile, jo::Element* pElement, const String& rName, uint16_t nMode,
            uint32_t nDepth, uint32_t nError);
  // The element of that name, made when the mode writes; sets rError when there is none.
  jo::Element* Find(const String& rName, uint16_t nElementMode, bool bStorage, uint32_t& rError);
  bool CanWrite() const;

  String aName;
  uint16_t nMode;
  uint32_t nDepth = 0;  // storages above this one
  uint32_t nError = ERRCODE_NONE;
  CountedRef<jo::File> pFile;
  CountedRef<jo::Element> pElement;
};
