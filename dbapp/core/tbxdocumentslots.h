// TbxDocumentSlots: the slots of the module's two document shells, the query document
// (interface "TbxQueryDocSh", 360: ".Save" 5505, ".Redo" 5700, ".Undo" 5701, 12229 and 12233)
// and the table document (interface "TbxTableDocSh", 364: one empty record), as the static
// tables the library's start registers, with the type library both share. A record's execute
// and state entries call the document's ExecuteSlot and GetSlotState: the document shells
// derive from this class.
#pragma once

#include <cstdint>

class ItemSet;
class Request;
struct SlotRecord;
struct TypeLibraryRecord;

constexpr uint16_t TBX_INTERFACE_QUERY_DOCUMENT = 360;
constexpr uint16_t TBX_INTERFACE_TABLE_DOCUMENT = 364;

class TbxDocumentSlots {
 public:
  virtual ~TbxDocumentSlots() = default;
  virtual void ExecuteSlot(Request& rRequest) = 0;
  // The state set asks for the slot's id.
  virtual void GetSlotState(ItemSet& rState) = 0;

  static const SlotRecord* GetQueryDocumentSlots();
  static uint16_t GetQueryDocumentSlotCount();
  static const SlotRecord* GetTableDocumentSlots();
  static uint16_t GetTableDocumentSlotCount();
  // {"359757C1-6E9F-11CF-b45a-00a0243d303b", "tlvslots.tlb", 1}; the text is also the
  // documents' class id.
  static const TypeLibraryRecord& GetTypeLibrary();
};
