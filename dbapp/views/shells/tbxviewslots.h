// TbxViewSlots: what the slot tables of the module's view shells share: the module's own set
// of the eight slot value types (in the office module's order, with the same item classes;
// their item types are written when the views register, since they lie in other libraries),
// the one argument entry that records without arguments point at and that is never read, and
// the registration of a view shell's interface and of its view factory with the framework.
#pragma once

#include <cstdint>

#include "tavfrm/slotargument.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/slotvaluetype.h"
#include "tavfrm/viewfactory.h"

class DocumentFactory;
class SlotInterface;
struct TypeLibraryRecord;

// Types 0 to 5: text, a 32-bit number, a flag, a 16-bit number, a list of texts, the general
// item (most slots' values); type 6 the address with its 14 members; type 7 a language.
extern SlotValueType aTbxSlotTypes[6];
extern SlotValueTypeWith<14> aTbxAddressSlotType;
extern SlotValueType aTbxLanguageSlotType;
// Value type 5, no name, id 0.
extern const SlotArgument aTbxUnreadArgument;

class TbxViewSlots {
 public:
  // Writes the value types' item types (again: the same).
  static void SetUpTypes();

  // The interface of a view shell for the module in slot 23: made with the name, an empty
  // title, the id, the module's own interface as its parent when the module has one, the type
  // library and the table; registered with the application; given the object bar (a resource
  // other than 0) under its position; completed. Nothing when the application already has an
  // interface of the id (the view factory's set-up calls it again) or there is no module.
  // Answers the interface registered, null for none.
  static SlotInterface* RegisterInterface(const char* pName, uint16_t nId,
                                          const TypeLibraryRecord* pLibrary,
                                          const SlotRecord* pSlots, uint16_t nCount,
                                          uint16_t nObjectBar = 0, uint16_t nObjectBarPos = 0);
  // A view factory of the module for the view id, added to the document factory the module
  // keeps where ppFactory points (none: nothing); answers it, null when it was not made.
  static ViewFactory* RegisterViewFactory(DocumentFactory** ppFactory, ViewCreateFunc pCreate,
                                          ViewInitFunc pInit, uint16_t nViewId);
};

// The eleven records of a browse view (".Save" 5505 to ".Refresh" 12234), one ring in table
// order, with the view's own execute and state stubs.
template <SlotExecFunc pExec, SlotStateFunc pState>
struct TbxBrowseSlotTable {
  static constexpr uint16_t nCount = 11;
  static const SlotRecord aRecords[nCount];
};

template <SlotExecFunc pExec, SlotStateFunc pState>
const SlotRecord TbxBrowseSlotTable<pExec, pState>::aRecords[] = {
#define TBX_BROWSE_SLOT(nId, nGroup, nFlags, pType, pName, nNext)                          \
  {nId,     nGroup,  nId,     nFlags,   SLOT_NO_MASTER, 0, pExec, pState, pType, pName, pName, \
   nullptr, &aRecords[nNext], &aTbxUnreadArgument, 0, 0}
    TBX_BROWSE_SLOT(5505, 32700, 0x005EC421, &aTbxSlotTypes[0], ".Save", 1),
    TBX_BROWSE_SLOT(5701, 32700, 0x004E4411, &aTbxSlotTypes[5], ".Undo", 2),
    TBX_BROWSE_SLOT(6312, 32702, 0x002E442A, &aTbxSlotTypes[5], ".EditDoc", 3),
    TBX_BROWSE_SLOT(12221, 32700, 0x00204411, &aTbxSlotTypes[5], ".Remove", 4),
    TBX_BROWSE_SLOT(12222, 32700, 0x00204411, &aTbxSlotTypes[5], ".Sortup", 5),
    TBX_BROWSE_SLOT(12223, 32700, 0x00204411, &aTbxSlotTypes[5], ".SortDown", 6),
    TBX_BROWSE_SLOT(12224, 32700, 0x00204491, &aTbxSlotTypes[5], ".OrderCrit", 7),
    TBX_BROWSE_SLOT(12225, 32700, 0x00204491, &aTbxSlotTypes[5], ".FilterCrit", 8),
    TBX_BROWSE_SLOT(12226, 32700, 0x00204411, &aTbxSlotTypes[5], ".AutoFilter", 9),
    TBX_BROWSE_SLOT(12227, 32700, 0x00204411, &aTbxSlotTypes[5], ".CountAll", 10),
    TBX_BROWSE_SLOT(12234, 32700, 0x00204411, &aTbxSlotTypes[5], ".Refresh", 0),
#undef TBX_BROWSE_SLOT
};

// Whether the slot is one of the eleven.
bool IsTbxBrowseSlot(uint16_t nSlot);
