/*
 * Defines the command table of the message document and the functions its rows call. A command
 * arrives with the document as its shell, is passed to the view in the document's first frame, and
 * is marked done there. The rows are chained by their position in the table, so their order and
 * their link numbers have to be changed together.
 */
#include "services/mail/messageslots.h"

#include "app/tlvapplication.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/request.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/typelibraryrecord.h"

namespace {

// .Subject and .Receiver do nothing.
void ExecuteNothing(Shell*, Request&) {}
void StateNothing(Shell*, ItemSet&) {}

// The view shell of the document's first view frame runs the slot; without one nothing does.
OffMessageView_Impl* ViewOf(Shell* pShell) {
  // A shell that is no document, a document without a frame and a frame with another kind of view
  // all end in null.
  auto* pDocument = dynamic_cast<DocumentShell*>(pShell);
  ViewFrame* pFrame = pDocument ? ViewFrame::GetFirst(pDocument) : nullptr;
  return pFrame ? dynamic_cast<OffMessageView_Impl*>(pFrame->GetViewShell()) : nullptr;
}

// The request is marked done even when no view was found to run it.
void ExecuteMessageSlot(Shell* pShell, Request& rRequest) {
  if (OffMessageView_Impl* pView = ViewOf(pShell)) pView->Execute(rRequest);
  rRequest.Done();
}

// Without a view the set is left as it came in.
void GetMessageSlotState(Shell* pShell, ItemSet& rState) {
  if (OffMessageView_Impl* pView = ViewOf(pShell)) pView->GetState(rState);
}

constexpr SlotExecFunc kDefault = &ExecuteMessageSlot;
constexpr SlotStateFunc kState = &GetMessageSlotState;

// The value types are the application table's: 0 texts, 2 flags, 5 most slots' values.
const SlotArgument aAutoMailArguments[] = {
    {GetTlvValueType(0), "MailAddress", 12216},
    {GetTlvValueType(0), "Name", 6305},
};
// The records without arguments point here; it is not read.
const SlotArgument aNoArguments[] = {{GetTlvValueType(5), nullptr, 0}};

// Slot takes addresses inside the table before the table is defined; extern makes this a
// declaration instead of a definition without values.
extern const SlotRecord aMessageSlots[];

// nNext is a row position counted from 0, not a slot id. ".MailDelete" stands in row 2 and passes
// 3, so its record points to row 3, ".NewMail". The id and the name each fill two fields of the
// record.
SlotRecord Slot(uint16_t nId, uint16_t nGroup, uint32_t nFlags, const char* pName, uint16_t nNext,
                uint16_t nType = 5, SlotExecFunc pExec = kDefault, SlotStateFunc pState = kState,
                const SlotArgument* pArgs = aNoArguments, uint16_t nArgs = 0) {
  return SlotRecord{nId,    nGroup, nId,      nFlags,  SLOT_NO_MASTER, 0, pExec, pState,
                    GetTlvValueType(nType), pName, pName, nullptr, &aMessageSlots[nNext],
                    pArgs,  nArgs,  0};
}

// Inserting or removing a row shifts the positions after it, so the link numbers must be adjusted
// as well. The first two rows point to each other (1 and 0); the others run from row 2 to row 25,
// where ".SpellOnline" closes the ring with 2. ".AutoMail" spells out the default type and
// functions only to reach the argument parameters behind them.
const SlotRecord aMessageSlots[] = {
    Slot(5328, 32700, 0x0070B411, ".Subject", 1, 0, &ExecuteNothing, &StateNothing),
    Slot(5334, 32700, 0x0070B411, ".Receiver", 0, 0, &ExecuteNothing, &StateNothing),
    Slot(5338, 32721, 0x003E4421, ".MailDelete", 3),
    Slot(5339, 32721, 0x003A4421, ".NewMail", 4),
    Slot(5360, 32721, 0x00344421, ".NewMailWithServer", 5),
    Slot(5361, 32721, 0x003E4421, ".MailReply", 6),
    Slot(5362, 32721, 0x003E4421, ".MailFollowup", 7),
    Slot(5363, 32721, 0x003E4421, ".MailForward", 8),
    Slot(5364, 32721, 0x003E4421, ".MailSend", 9),
    Slot(5365, 32721, 0x003E4421, ".MailFile", 10),
    Slot(5366, 32721, 0x003E4429, ".MailMarkAsRead", 11),
    Slot(5367, 32721, 0x003E4421, ".MailMarkAsUnread", 12),
    Slot(5368, 32721, 0x003E4421, ".MailNext", 13),
    Slot(5369, 32721, 0x003E4421, ".MailPrev", 14),
    Slot(5370, 32721, 0x003E4421, ".MailNextDelete", 15),
    Slot(5371, 32721, 0x003E4421, ".MailPrevDelete", 16),
    Slot(5373, 32721, 0x003E4421, ".MarkThreadAsRead", 17),
    Slot(5374, 32721, 0x003E4421, ".MarkThreadAsUnread", 18),
    Slot(5375, 32721, 0x001E4491, ".AttachFile", 19),
    Slot(5377, 32721, 0x003E4429, ".MarkMail", 20),
    Slot(5379, 32721, 0x003C4421, ".UpdateMailToolbox", 21),
    Slot(5381, 32721, 0x003E4429, ".ShowAddressBook", 22),
    Slot(5382, 32721, 0x003E4429, ".ShowNewsgroups", 23),
    Slot(5383, 32721, 0x003E4421, ".MailGroupReply", 24),
    Slot(6305, 32718, 0x002E4411, ".AutoMail", 25, 5, kDefault, kState, aAutoMailArguments, 2),
    Slot(12021, 32703, 0x002E341D, ".SpellOnline", 2, 2),
};
// Catches a row count that no longer matches the constant given to the interface, but not a wrong
// link number.
static_assert(sizeof aMessageSlots / sizeof aMessageSlots[0] == MESSAGE_SLOT_COUNT);

const TypeLibraryRecord aTypeLibrary = {"359757C1-6E9F-11CF-b45a-00a0243d303b", "tlvslots.tlb", 1,
                                        "359757C1-6E9F-11CF-b45a-00a0243d303b"};

}  // namespace

// The table has static storage: the pointer stays valid while the program runs and must not be
// freed.
const SlotRecord* GetMessageSlots() { return aMessageSlots; }

const TypeLibraryRecord& GetMessageTypeLibrary() { return aTypeLibrary; }
