// ExplorerFileEntry: an entry that stands for a file, through its file object (counted; the
// file's full DOS path). CreateFileObject makes the file object of a name in a folder: the
// name becomes a DOS stem (letters and digits kept, every other character "_", at most eight,
// "_" for an empty one), so that a name can never reach outside the folder. AddShortcut
// follows the explorer entry's operations.
#pragma once

#include <cstdint>

#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "tavfrm/explorer/explorerentry.h"

class ExplorerFileObject : public CountedObject {
 public:
  explicit ExplorerFileObject(const String& rPath) : aPath(rPath) {}
  const String& GetPath() const { return aPath; }
  // The folder part (without the last "\").
  String GetDirectory() const;

 private:
  String aPath;
};

// The stem a name gives (see above).
String MakeDosStem(const String& rName);
// The file object of (folder, name, extension, ...) as above; null when memory runs out.
ExplorerFileObject* CreateFileObject(const String& rDirectory, const String& rName,
                                     const String& rExtension, uint16_t nUnused1,
                                     int16_t nUnused2, uint16_t nUnused3);

// Events of OnEvent: the file was deleted.
constexpr uint16_t ENTRY_EVENT_FILE_DELETED = 4;

class ExplorerFileEntry : public ExplorerEntry {
 public:
  explicit ExplorerFileEntry(uint16_t nNewStyle = 0) : ExplorerEntry(nNewStyle) {}
  ExplorerFileObject* GetFileObject() const { return pFileObject.Get(); }
  void SetFileObject(ExplorerFileObject* pNew) { pFileObject.Reset(pNew); }
  // The file's full path; empty without a file object.
  String GetFilePath() const { return pFileObject ? pFileObject->GetPath() : String(); }

  ExplorerCreateFunc GetKind() const override;
  bool IsKind(ExplorerCreateFunc pKind) const override;
  // Removes the file, then the entry.
  bool Delete() override;
  // Makes a shortcut of the entry; the base only counts it.
  virtual void AddShortcut(void* pArgument);
  uint16_t GetShortcutCount() const { return nShortcuts; }

  static ExplorerEntry* Create();

 protected:
  ~ExplorerFileEntry() override;

 private:
  CountedRef<ExplorerFileObject> pFileObject;
  uint16_t nShortcuts = 0;
};
