// ExplorerEntry: one entry of the explorer's tree (a folder, a file, a database, a folder of
// its tables, a stored query). An entry has a name (the title shown), a flag byte whose bit 0
// marks it initialised, a style and framework flags, a parent and its children, which it holds
// counted. The virtual operations are those the explorer asks of every entry, in this order;
// the base gives each a default. The kind of an entry is the creation function that makes it:
// that function's address is also the entry class's type identity (GetKind, IsKind).
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/countedobject.h"
#include "kutils/string.h"

class EntryMenu;
class ExplorerEntry;
class Window;

// Makes a new, empty entry of a kind; null when it cannot.
using ExplorerCreateFunc = ExplorerEntry* (*)();

// Bit 0 of the flag byte: the entry is initialised.
constexpr uint8_t ENTRY_INITIALISED = 0x01;
// Framework flags: the entry can be expanded.
constexpr uint16_t ENTRY_EXPANDABLE = 0x0004;

// The image of an entry: the framework's image id and its flag word.
struct ExplorerImage {
  uint16_t nId = 0;
  uint16_t nFlags = 0;
};

class ExplorerEntry : public CountedObject {
 public:
  explicit ExplorerEntry(uint16_t nNewStyle = 0) : nStyle(nNewStyle) {}

  const String& GetName() const { return aEntryName; }
  void SetName(const String& rName) { aEntryName = rName; }
  uint16_t GetStyle() const { return nStyle; }
  uint8_t GetFlagByte() const { return nFlagByte; }
  bool IsInitialised() const { return (nFlagByte & ENTRY_INITIALISED) != 0; }
  void SetInitialised() { nFlagByte |= ENTRY_INITIALISED; }
  uint16_t GetFrameworkFlags() const { return nFrameworkFlags; }
  void SetFrameworkFlag(uint16_t nFlag) { nFrameworkFlags |= nFlag; }

  ExplorerEntry* GetParent() const { return pParentEntry; }
  void SetParent(ExplorerEntry* pNewParent) { pParentEntry = pNewParent; }
  uint16_t GetChildCount() const { return static_cast<uint16_t>(aChildren.size()); }
  // Null past the end.
  ExplorerEntry* GetChild(uint16_t nPos) const {
    return nPos < aChildren.size() ? aChildren[nPos].Get() : nullptr;
  }
  // Whether the children were made (FillChildren ran since the last refresh).
  bool HasFilled() const { return bFilled; }
  // Inserts the child at the position (-1 or past the end: at the end) and makes this its
  // parent; nFlag is the insertion's flag (1: the view shows it at once). A null child, what a
  // failed allocation hands in, inserts nothing.
  void InsertChild(ExplorerEntry* pChild, uint16_t nUnused, int32_t nPos, int32_t nUnused2,
                   uint16_t nFlag);
  // Takes the child out (its parent becomes null); false when it is none of this entry's.
  bool RemoveChild(ExplorerEntry& rChild);
  // Drops every child.
  void ClearChildren();

  // Type information: the entry's kind, and whether it is of a kind (its own or a base's).
  virtual ExplorerCreateFunc GetKind() const;
  virtual bool IsKind(ExplorerCreateFunc pKind) const;

  // ---- The entry's operations, in the explorer's order ----
  // The image for a display mode; the base has none.
  virtual ExplorerImage GetImage(uint16_t nMode);
  // The large icon's resource id of the entry's module; 0 for none.
  virtual uint16_t GetIcon();
  // The base takes the name and accepts.
  virtual bool Rename(const String& rNewName);
  // Takes what the URL says; false when the URL names nothing this entry can stand for. The
  // base takes nothing.
  virtual bool InitFromUrl(const String& rUrl);
  // An entry the user creates beneath the parent: the base makes it the parent's (without
  // inserting it) and answers whether it stays.
  virtual bool InitAsNew(ExplorerEntry* pNewParent);
  // The preview for a mode (1 the framework's frame preview) in the parent window; null for
  // none. The caller owns it.
  virtual Window* CreatePreview(uint16_t nMode, Window* pParent);
  virtual uint16_t GetPreviewType(uint16_t nMode);
  // Confirms the entry: the base sets the initialised bit.
  virtual bool Commit();
  virtual String GetUrl();
  // Makes the children; the base marks them made (the flag's high bits say the children come
  // from a source of their own).
  virtual void FillChildren(uint16_t nFlag);
  // The base drops the children when they were made and makes them again.
  virtual void Refresh();
  // The state code of the entry (0 plain); the base answers 0.
  virtual void GetStateImage(uint16_t& rnCode);
  // Shows the entry in the frame the target names; false when there is no such frame.
  virtual bool Open(const String& rTarget);
  // Takes the entry out of its parent.
  virtual bool Delete();
  virtual void EditProperties();
  // The framework's items: delete (6322), new (6323), rename (6326).
  virtual void FillMenu(EntryMenu& rMenu);
  virtual void OnEvent(void* pArgument, uint16_t nEvent);
  // Whether the framework's operation of that number is allowed; the base allows none.
  virtual bool IsAllowed(uint16_t nOperation);

  // The explorer is told that the entry changed (its change notification).
  void Changed(uint32_t nWhat);
  uint32_t GetChangeCount() const { return nChanges; }

  // The base kind's identity.
  static ExplorerEntry* CreateBase();

 protected:
  ~ExplorerEntry() override;

 private:
  String aEntryName;
  uint16_t nStyle;
  uint16_t nFrameworkFlags = 0;
  uint8_t nFlagByte = 0;
  bool bFilled = false;
  uint32_t nChanges = 0;
  ExplorerEntry* pParentEntry = nullptr;
  std::vector<CountedRef<ExplorerEntry>> aChildren;
};

// The framework's menu commands of entries.
constexpr uint16_t ENTRY_CMD_DELETE = 6322;
constexpr uint16_t ENTRY_CMD_NEW = 6323;
constexpr uint16_t ENTRY_CMD_RENAME = 6326;
