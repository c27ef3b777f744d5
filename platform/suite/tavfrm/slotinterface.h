// SlotInterface: the slots of one kind of shell, over a module's static table of SlotRecords,
// with a name, a title, an id, the interface it extends (its parent, asked after it) and the
// type library that describes it. The application keeps the interfaces registered with it by
// id; the interface belongs to it from then on. Completion checks the table: ids unique, each
// state group a closed ring within the table whose records share one state function, argument
// counts with their arguments; lookups by id are then binary searches.
//
// Macro names are compared with letter case ignored.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/resourceid.h"
#include "kutils/string.h"

class Module;
struct SlotRecord;
struct SlotValueMember;
struct TypeLibraryRecord;

// A child window the interface's shells can show (the framework creates it by its id).
struct InterfaceChildWindow {
  uint16_t nId;
  uint16_t nFlags;
  void* pData;
};

// A tool box of the interface's shells: its place among the frame's object bars and its
// resource.
struct InterfaceObjectBar {
  uint16_t nPos;
  ResourceId aResId;
};

class SlotInterface {
 public:
  SlotInterface(Module* pModule, const char* pName, const ResourceId& rTitle, uint16_t nId,
                const SlotInterface* pParent, const TypeLibraryRecord* pTypeLibrary,
                const SlotRecord* pFirstSlot, uint16_t nSlotCount);
  SlotInterface(const SlotInterface&) = delete;
  SlotInterface& operator=(const SlotInterface&) = delete;
  ~SlotInterface();

  // The module it was made for; null: the whole application.
  Module* GetModule() const { return pOwner; }
  const String& GetName() const { return aName; }
  uint16_t GetTitleId() const { return aTitle.GetId(); }
  const ResourceId& GetTitle() const { return aTitle; }
  uint16_t GetId() const { return nInterfaceId; }
  const SlotInterface* GetParent() const { return pParentInterface; }
  const TypeLibraryRecord* GetTypeLibrary() const { return pLibrary; }

  uint16_t GetSlotCount() const { return nCount; }
  const SlotRecord* GetSlotAt(uint16_t nPos) const;
  // This interface's record of the id (id 0 is no slot); null when it has none.
  const SlotRecord* GetOwnSlot(uint16_t nSlot) const;
  // The same here or in the parents, the interface itself first.
  const SlotRecord* GetSlot(uint16_t nSlot) const;
  // The record whose macro name is the name.
  const SlotRecord* GetOwnSlot(const String& rName) const;
  // What a macro name reaches here or in the parents: the slot of that name, or a slot of a
  // structured value type whose name the text begins with, followed by one of its members'
  // names (".Address." and "City" in ".Address.City"); rpMember is that member, else null.
  const SlotRecord* FindMacroSlot(const String& rName, const SlotValueMember*& rpMember) const;

  void RegisterChildWindow(uint16_t nId, uint16_t nFlags = 0, void* pData = nullptr);
  const std::vector<InterfaceChildWindow>& GetChildWindows() const { return aChildWindows; }
  // A position registered again takes the new resource.
  void RegisterObjectBar(uint16_t nPos, const ResourceId& rResId);
  const std::vector<InterfaceObjectBar>& GetObjectBars() const { return aObjectBars; }

  [[nodiscard]] bool Complete();
  bool IsComplete() const { return bComplete; }

 private:
  const SlotRecord* FindOwnMacroSlot(const String& rName, const SlotValueMember*& rpMember) const;
  bool CheckRings() const;

  Module* pOwner;
  String aName;
  ResourceId aTitle;
  uint16_t nInterfaceId;
  const SlotInterface* pParentInterface;
  const TypeLibraryRecord* pLibrary;
  const SlotRecord* pSlots;
  uint16_t nCount;
  bool bComplete = false;
  std::vector<uint16_t> aById;  // positions by ascending id, once complete
  std::vector<InterfaceChildWindow> aChildWindows;
  std::vector<InterfaceObjectBar> aObjectBars;
};
