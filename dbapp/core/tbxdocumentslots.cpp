/*
 * Two static slot tables, for the query and the table document, and the stubs through which their
 * records reach a document. A record holds plain function pointers that receive a Shell, so each
 * stub casts it to TbxDocumentSlots and forwards to the virtual ExecuteSlot or GetSlotState. The
 * getters hand out the address of a table with its record count, and both must be used together.
 */
#include "core/tbxdocumentslots.h"

#include "tavfrm/frameworkapplication.h"
#include "tavfrm/shell.h"
#include "tavfrm/slotitemtype.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/slotvaluetype.h"
#include "tavfrm/typelibraryrecord.h"

namespace {

constexpr const char* kClassText = "359757C1-6E9F-11CF-b45a-00a0243d303b";
// The same text fills the first and the last field, so the library and the class share one id.
const TypeLibraryRecord aTypeLibrary{kClassText, "tlvslots.tlb", 1, kClassText};

// The document that serves the slot; null when the shell is not one of the module's.
TbxDocumentSlots* DocumentOf(Shell* pShell) { return dynamic_cast<TbxDocumentSlots*>(pShell); }

// The cast is checked at run time: a shell that doesn't derive from TbxDocumentSlots leaves the
// request untouched.
void ExecuteDocumentSlot(Shell* pShell, Request& rRequest) {
  if (TbxDocumentSlots* p = DocumentOf(pShell)) p->ExecuteSlot(rRequest);
}

void GetDocumentSlotState(Shell* pShell, ItemSet& rState) {
  if (TbxDocumentSlots* p = DocumentOf(pShell)) p->GetSlotState(rState);
}

const SlotValueType aBoolType{&SlotItemType::Bool(), 0};

// In the table below, each record points to the one after it and the last back to the first, so a
// new record must be linked into that ring by hand. 12233 alone executes through the framework
// instead of the document.
constexpr uint16_t kGroup = 32700;

// One state group: every record shares the document's state function.
const SlotRecord aQuerySlots[] = {
    {5505, kGroup, 5505, 0x005EC421, SLOT_NO_MASTER, 0, &ExecuteDocumentSlot, &GetDocumentSlotState,
     &aBoolType, ".Save", ".Save", nullptr, &aQuerySlots[1], nullptr, 0, 0},
    {5700, kGroup, 5700, 0x004E4411, SLOT_NO_MASTER, 0, &ExecuteDocumentSlot, &GetDocumentSlotState,
     nullptr, ".Redo", ".Redo", nullptr, &aQuerySlots[2], nullptr, 0, 0},
    {5701, kGroup, 5701, 0x004E4411, SLOT_NO_MASTER, 0, &ExecuteDocumentSlot, &GetDocumentSlotState,
     nullptr, ".Undo", ".Undo", nullptr, &aQuerySlots[3], nullptr, 0, 0},
    {12229, 0, 12229, 0x00204411, SLOT_NO_MASTER, 0, &ExecuteDocumentSlot, &GetDocumentSlotState,
     nullptr, nullptr, nullptr, nullptr, &aQuerySlots[4], nullptr, 0, 0},
    {12233, 0, 12233, 0x00204411, SLOT_NO_MASTER, 0, &FrameworkApplication::ExecuteFrameworkSlot,
     &GetDocumentSlotState, nullptr, nullptr, nullptr, nullptr, &aQuerySlots[0], nullptr, 0, 0},
};

const SlotRecord aTableSlots[] = {
    {0, 0, 0, 0, SLOT_NO_MASTER, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, 0, 0},
};

}  // namespace

const SlotRecord* TbxDocumentSlots::GetQueryDocumentSlots() { return aQuerySlots; }
// The count follows the array, five records at present.
uint16_t TbxDocumentSlots::GetQueryDocumentSlotCount() {
  return static_cast<uint16_t>(sizeof aQuerySlots / sizeof aQuerySlots[0]);
}
const SlotRecord* TbxDocumentSlots::GetTableDocumentSlots() { return aTableSlots; }
// Answers 1, not 0, since the empty record counts too.
uint16_t TbxDocumentSlots::GetTableDocumentSlotCount() {
  return static_cast<uint16_t>(sizeof aTableSlots / sizeof aTableSlots[0]);
}
const TypeLibraryRecord& TbxDocumentSlots::GetTypeLibrary() { return aTypeLibrary; }
