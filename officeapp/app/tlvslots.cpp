// The interface "OfficeApplication": its static slot table (104 records in ascending id
// order, each state group a ring in table order), its value types and type-library records,
// and the stubs through which the framework reaches the application's handlers.
#include <iterator>
#include <new>

#include "kotlib/stringlistitem.h"
#include "kotlib/uint16item.h"
#include "koxlib/languageitem.h"
#include "qimlib/qimaddressitem.h"
#include "tavfrm/childwindowmanager.h"
#include "tavfrm/request.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotitemtype.h"
#include "tavfrm/slotvaluetype.h"
#include "tavfrm/typelibraryrecord.h"
#include "tlvapplication.h"
#include "tlvservicehooks.h"

// Both records name the same library and the same file and differ in their last identifier alone.
// SetUpTlvSlotTypes does not touch them; they are complete as they stand here.
const TypeLibraryRecord aTlvTypeLibraries[2] = {
    {"359757C1-6E9F-11CF-b45a-00a0243d303b", "tlvslots.tlb", 1,
     "FCE6EA00-1234-101D-b8ed-3273768855a7"},
    {"359757C1-6E9F-11CF-b45a-00a0243d303b", "tlvslots.tlb", 1,
     "2C569F40-3E29-11D0-89ca-008029e4b0b1"},
};

namespace {

// The value types; their item types are written once the libraries that hold them are there.
SlotValueType aTlvType0{nullptr, 0};  // texts
// Set to Int32 by SetUpTlvSlotTypes. Its one user is the argument of slot 10472, so a record
// number is the only argument here typed as a 32-bit integer.
SlotValueType aTlvType1{nullptr, 0};  // "RecordNumber"
// Set to Bool. It serves both tables: as the type of arguments such as "ReadOnly" and "Native",
// and as the value type of slots such as 10163 and 12021.
SlotValueType aTlvType2{nullptr, 0};  // flags
// Set to UInt16. The name of an argument does not decide its type: "ColumnNumber" is a number for
// slot 10480 but a text for 10481, 10482 and 10539.
SlotValueType aTlvType3{nullptr, 0};  // numbers
// Set to StringList, and used by arguments only: the "Columns", "ColumnNames" and "Content"
// entries. No slot record has it as its value type.
SlotValueType aTlvType4{nullptr, 0};  // "Strings" lists
// Set to General, and used by slot records only: no entry of aTlvArguments points here. Slots
// typed as a flag, a language or an address use one of the other types instead.
SlotValueType aTlvType5{nullptr, 0};  // most slots' values
// The one type with named members, used by slot 12006. The number 14 stands twice, as the template
// argument and in the record, and both have to agree with the fourteen pairs below; a new member
// changes all three. The member ids run without a gap from 80 for "City" to 93 for "ZIPCode", in
// the alphabetical order of the names.
SlotValueTypeWith<14> aTlvAddressType{
    {nullptr, 14},
    {{80, "City"}, {81, "Company"}, {82, "Country"}, {83, "EMail"}, {84, "Fax"},
     {85, "FirstName"}, {86, "ID"}, {87, "LastName"}, {88, "Phone"}, {89, "PhonePrivate"},
     {90, "Position"}, {91, "Street"}, {92, "Title"}, {93, "ZIPCode"}}};
// Set to the slot type of LanguageItem, with slot 12007 as its one user. The number in the name
// matches the index GetTlvValueType takes, where 6 is the address type.
SlotValueType aTlvType7{nullptr, 0};  // languages

// The shell part back as the application; null stays null, and a request without an
// application is only completed.
TlvApplication* AppOf(Shell* pShell) {
  // The type test has to come before the cast, since static_cast itself checks nothing: a shell of
  // another class would be used as an application it is not. The null test comes first in turn,
  // because IsA is called through the pointer.
  return pShell && pShell->IsA(TlvApplication::StaticType()) ? static_cast<TlvApplication*>(pShell)
                                                             : nullptr;
}

// The member function is a template argument and not a parameter, so that each use becomes a
// function of its own that needs no further data. The stubs below wrap these instances as the
// plain functions whose addresses the slot table holds.
template <void (TlvApplication::*pMember)(Request&)>
void Execute(Shell* pShell, Request& rRequest) {
  // Exactly one of the two happens. With an application the member gets the request, and
  // completing it is left to that member; without one Done is called here, so that the request
  // does not stay open.
  if (TlvApplication* pApp = AppOf(pShell))
    (pApp->*pMember)(rRequest);
  else
    rRequest.Done();
}

// The counterpart of Execute for state queries. It needs no else branch, because there is no
// request to complete.
template <void (TlvApplication::*pMember)(ItemSet&)>
void State(Shell* pShell, ItemSet& rState) {
  // Without an application the set goes back to the caller as it came, with no item changed here.
  if (TlvApplication* pApp = AppOf(pShell)) (pApp->*pMember)(rState);
}

// Serves slot 5304 alone, which takes up to three arguments, "Flags", "Title" and "Path", and has
// no state function.
void StubFileDialog(Shell* p, Request& r) { Execute<&TlvApplication::ExecuteFileDialog>(p, r); }
// Nine slots share this stub, among them 5339, 10424 and 12212. The request is all that is passed
// on to the member, so ExecuteSlot has to tell the slots apart by it.
void StubExecute(Shell* p, Request& r) { Execute<&TlvApplication::ExecuteSlot>(p, r); }
// Not an exact partner of StubExecute: slot 10441 executes through that stub but has no state
// function, while 12007 has this state function and no execute function.
void StubState(Shell* p, ItemSet& r) { State<&TlvApplication::GetSlotState>(p, r); }
// Serves eight slots. Four of them, 5959, 10416, 10432 and 30783, form a ring of their own in the
// table, while the wait slots 10550 to 10552 stand in the large ring that starts at 5304; both
// rings hold slots without a state function. The address slot 12006 executes here too, although it
// has a state function.
void StubDialog(Shell* p, Request& r) { Execute<&TlvApplication::ExecuteDialogSlot>(p, r); }
// Slot 6304 executes through a member of its own and not through ExecuteSlot, with "BrowseAddress"
// and "Name" as its arguments.
void StubAutoBrowse(Shell* p, Request& r) { Execute<&TlvApplication::ExecuteAutoBrowse>(p, r); }
// No other slot uses this state function, so the record of 6304 links to itself as a ring of one.
void StubAutoBrowseState(Shell* p, ItemSet& r) {
  State<&TlvApplication::GetAutoBrowseState>(p, r);
}
// Takes slots 10425 and 10434. They execute through a member of their own but share
// StubModuleState with the slots of the other modules.
void StubDrawModule(Shell* p, Request& r) {
  Execute<&TlvApplication::ExecuteDrawModuleSlot>(p, r);
}
// Takes seven slots: 10426 to 10429, 10431, 10433 and 10439. They do not all stand side by side in
// the table, since its order goes by id and not by module.
void StubWriterModule(Shell* p, Request& r) {
  Execute<&TlvApplication::ExecuteWriterModuleSlot>(p, r);
}
// Takes slot 10435 alone. A further slot for the same member needs no new stub, only a table row
// that names this one.
void StubCalcModule(Shell* p, Request& r) {
  Execute<&TlvApplication::ExecuteCalcModuleSlot>(p, r);
}
// Takes slots 10436 and 10438, so one member answers for both option slots and has only the
// request to know which is meant.
void StubFormulaImageModule(Shell* p, Request& r) {
  Execute<&TlvApplication::ExecuteFormulaImageSlot>(p, r);
}
// The one state function of the twelve slots that run through the four module stubs above. They
// form one ring in the table, from 10425 round to 10439 and back, whichever module executes them.
void StubModuleState(Shell* p, ItemSet& r) { State<&TlvApplication::GetModuleSlotState>(p, r); }
// Serves sixty-seven slots, with ids from 10466 to 10565 and none with a state function. An id in
// that range does not prove a database slot: 10538 goes to StubShowAddress and 10550 to 10552 go
// to StubDialog.
void StubDatabase(Shell* p, Request& r) { Execute<&TlvApplication::ExecuteDatabaseSlot>(p, r); }
// Answers for slot 12006 alone, whose value has the fourteen-member address type; its record links
// to itself.
void StubAddressState(Shell* p, ItemSet& r) { State<&TlvApplication::GetAddressState>(p, r); }

// The mail slots belong to the mail service; without it they are only completed.
void StubAutoMail(Shell* p, Request& r) {
  // The hook is read at each call and not stored, so a record filled after the table was built
  // still takes effect. The shell is passed on as it came, without the AppOf test, so the hook's
  // function can receive null or a shell of another class.
  if (SlotExecFunc pFunc = GetTlvServiceHooks().pAutoMail)
    pFunc(p, r);
  else
    r.Done();
}
void StubAutoMailState(Shell* p, ItemSet& r) {
  // With no hook the set is left as it came, just as State leaves it without an application.
  if (SlotStateFunc pFunc = GetTlvServiceHooks().pAutoMailState) pFunc(p, r);
}
// Slot 10538 has no state stub beside this one: its record holds null there, and it stands among
// the database slots in the ring of slots without state.
void StubShowAddress(Shell* p, Request& r) {
  // Each hook is tested by itself, since pShowAddress can be null while pAutoMail is set.
  if (SlotExecFunc pFunc = GetTlvServiceHooks().pShowAddress)
    pFunc(p, r);
  else
    r.Done();
}

// The slot records point into this one array with a start and a count, so the entries of a slot
// must stand side by side and in order, and an entry put in the middle moves the start of the
// slots after it. Slot 10510, for instance, starts at 39 with a count of 3 and takes "TableName",
// "IndexName" and "Columns". The ids are not unique: 21160 and 21161 come back in several slots
// under different names and types, so an id has a meaning only within its slot's run.
const SlotArgument aTlvArguments[] = {
    {&aTlvType0, "Flags", 5306},
    {&aTlvType0, "Title", 5307},
    {&aTlvType0, "Path", 5308},
    {&aTlvType0, "BrowseAddress", 12217},
    {&aTlvType0, "Name", 6304},
    {&aTlvType0, "MailAddress", 12216},
    {&aTlvType0, "Name", 6305},
    {&aTlvType0, "Param", 10431},
    {&aTlvType0, "DBName", 10466},
    {&aTlvType0, "TableName", 10467},
    {&aTlvType0, "Select", 10468},
    {&aTlvType0, "DBName", 10469},
    {&aTlvType0, "TableName", 21160},
    {&aTlvType1, "RecordNumber", 10472},
    {&aTlvType2, "GetUserRecordId", 10473},
    {&aTlvType2, "GetUserRecordId", 10474},
    {&aTlvType3, "DefinedDatabaseNumber", 10476},
    {&aTlvType0, "DatabaseName", 10477},
    {&aTlvType0, "DatabaseName", 10478},
    {&aTlvType3, "TableNumber", 21160},
    {&aTlvType3, "ColumnNumber", 10480},
    {&aTlvType0, "ColumnNumber", 10481},
    {&aTlvType0, "ColumnNumber", 10482},
    {&aTlvType0, "NewRecord", 10483},
    {&aTlvType0, "Columnname", 10484},
    {&aTlvType0, "Value", 21160},
    {&aTlvType0, "DBName", 10486},
    {&aTlvType0, "DBParams", 21160},
    {&aTlvType0, "DBName", 10487},
    {&aTlvType0, "DBName", 10491},
    {&aTlvType0, "TableName", 10493},
    {&aTlvType4, "Columns", 21160},
    {&aTlvType0, "TableName", 10494},
    {&aTlvType4, "Columns", 21160},
    {&aTlvType0, "TableName", 10495},
    {&aTlvType0, "TableName", 10496},
    {&aTlvType0, "TableName", 10497},
    {&aTlvType0, "TableName", 10498},
    {&aTlvType2, "ReadOnly", 21160},
    {&aTlvType0, "TableName", 10510},
    {&aTlvType0, "IndexName", 21160},
    {&aTlvType4, "Columns", 21161},
    {&aTlvType0, "IndexName", 10511},
    {&aTlvType0, "QueryName", 10512},
    {&aTlvType0, "SQL_Statement", 21160},
    {&aTlvType2, "Native", 21161},
    {&aTlvType0, "QueryName", 10514},
    {&aTlvType0, "QueryName", 10515},
    {&aTlvType0, "QueryName", 10516},
    {&aTlvType0, "QueryName", 10517},
    {&aTlvType0, "QueryName", 10518},
    {&aTlvType0, "QueryName", 10519},
    {&aTlvType0, "QueryName", 10520},
    {&aTlvType4, "Columns", 21160},
    {&aTlvType0, "QueryName", 10521},
    {&aTlvType0, "QueryName", 10522},
    {&aTlvType2, "ReadOnly", 21160},
    {&aTlvType0, "FormName", 10524},
    {&aTlvType0, "URL", 21160},
    {&aTlvType0, "FormName", 10525},
    {&aTlvType0, "FormName", 10526},
    {&aTlvType2, "ReadOnly", 21160},
    {&aTlvType0, "ReportName", 10528},
    {&aTlvType0, "URL", 21160},
    {&aTlvType0, "ReportName", 10529},
    {&aTlvType0, "ReportName", 10530},
    {&aTlvType2, "ReadOnly", 21160},
    {&aTlvType0, "Name", 10538},
    {&aTlvType0, "ColumnNumber", 10539},
    {&aTlvType0, "Value", 10542},
    {&aTlvType0, "Column", 21160},
    {&aTlvType2, "Format", 21161},
    {&aTlvType4, "ColumnNames", 10544},
    {&aTlvType4, "Content", 21160},
    {&aTlvType0, "StatementName", 10547},
    {&aTlvType4, "ColumnNames", 10548},
    {&aTlvType4, "Content", 21160},
    {&aTlvType0, "QueryName", 10549},
    {&aTlvType3, "Type", 10553},
    {&aTlvType0, "TableName", 10564},
    {&aTlvType0, "TableName", 10565},
    {&aTlvType2, "Switch", 12212},
};

}  // namespace

// Each record links to the next of its group by index, and the last links back to the first: 8, 9,
// 10 and back to 8 for the three toggles. A new row shifts the index of the rows after it, so
// links that point past it must be renumbered, and TLV_SLOT_COUNT must grow: too small a count
// does not compile, too large a one leaves zeroed records at the end. A record with an argument
// count of 0 still points at argument 0, which is not its own.
const SlotRecord aTlvSlots[TLV_SLOT_COUNT] = {
    {5304, 0, 5304, 0x00204411, SLOT_NO_MASTER, 0, &StubFileDialog, nullptr, &aTlvType5, ".FileDialog", ".FileDialog",
     nullptr, &aTlvSlots[26], &aTlvArguments[0], 3, 0},
    {5329, 32721, 5329, 0x003E3421, SLOT_NO_MASTER, 0, &StubExecute, &StubState, &aTlvType2, nullptr, nullptr,
     nullptr, &aTlvSlots[2], &aTlvArguments[0], 0, 0},
    {5339, 32721, 5339, 0x003A4421, SLOT_NO_MASTER, 0, &StubExecute, &StubState, &aTlvType5, ".NewMail", ".NewMail",
     nullptr, &aTlvSlots[3], &aTlvArguments[0], 0, 0},
    {5372, 32721, 5372, 0x003E3421, SLOT_NO_MASTER, 0, &StubExecute, &StubState, &aTlvType2, nullptr, nullptr,
     nullptr, &aTlvSlots[4], &aTlvArguments[0], 0, 0},
    {5380, 32721, 5380, 0x00304411, SLOT_NO_MASTER, 0, &StubExecute, &StubState, &aTlvType5, nullptr, nullptr,
     nullptr, &aTlvSlots[12], &aTlvArguments[0], 0, 0},
    {5959, 32701, 5959, 0x006EC491, SLOT_NO_MASTER, 0, &StubDialog, nullptr, &aTlvType5, ".MacroDialog", ".MacroDialog",
     nullptr, &aTlvSlots[11], &aTlvArguments[0], 0, 0},
    {6304, 32718, 6304, 0x002E4411, SLOT_NO_MASTER, 0, &StubAutoBrowse, &StubAutoBrowseState, &aTlvType5, ".AutoBrowse", ".AutoBrowse",
     nullptr, &aTlvSlots[6], &aTlvArguments[3], 2, 0},
    {6305, 32718, 6305, 0x002E4411, SLOT_NO_MASTER, 0, &StubAutoMail, &StubAutoMailState, &aTlvType5, ".AutoMail", ".AutoMail",
     nullptr, &aTlvSlots[7], &aTlvArguments[5], 2, 0},
    {10163, 32702, 10163, 0x006E3419, SLOT_NO_MASTER, 0, &ChildWindowManager::ExecuteToggleSlot,
     &ChildWindowManager::GetToggleState, &aTlvType2, ".ShowBrowser", ".ShowBrowser",
     nullptr, &aTlvSlots[9], &aTlvArguments[0], 0, 0},
    {10360, 32709, 10360, 0x002E4419, SLOT_NO_MASTER, 0, &ChildWindowManager::ExecuteToggleSlot,
     &ChildWindowManager::GetToggleState, &aTlvType5, ".InsertHyperlink", ".InsertHyperlink",
     nullptr, &aTlvSlots[10], &aTlvArguments[0], 0, 0},
    {10366, 32701, 10366, 0x002E3419, SLOT_NO_MASTER, 0, &ChildWindowManager::ExecuteToggleSlot,
     &ChildWindowManager::GetToggleState, &aTlvType2, ".Navigator", ".Navigator",
     nullptr, &aTlvSlots[8], &aTlvArguments[0], 0, 0},
    {10416, 32706, 10416, 0x002EC491, SLOT_NO_MASTER, 0, &StubDialog, nullptr, &aTlvType5, ".InternetDialog", ".InternetDialog",
     nullptr, &aTlvSlots[19], &aTlvArguments[0], 0, 0},
    {10424, 32704, 10424, 0x002E4491, SLOT_NO_MASTER, 0, &StubExecute, &StubState, &aTlvType5, ".AutoCorrectDlg", ".AutoCorrectDlg",
     nullptr, &aTlvSlots[99], &aTlvArguments[0], 0, 0},
    {10425, 32701, 10425, 0x00724411, SLOT_NO_MASTER, 0, &StubDrawModule, &StubModuleState, &aTlvType5, ".AutoPilot", ".AutoPilot",
     nullptr, &aTlvSlots[14], &aTlvArguments[0], 0, 0},
    {10426, 32701, 10426, 0x006EC491, SLOT_NO_MASTER, 0, &StubWriterModule, &StubModuleState, &aTlvType5, ".AutoPilotAgenda", ".AutoPilotAgenda",
     nullptr, &aTlvSlots[15], &aTlvArguments[0], 0, 0},
    {10427, 32701, 10427, 0x006EC491, SLOT_NO_MASTER, 0, &StubWriterModule, &StubModuleState, &aTlvType5, ".AutoPilotFax", ".AutoPilotFax",
     nullptr, &aTlvSlots[16], &aTlvArguments[0], 0, 0},
    {10428, 32701, 10428, 0x006EC491, SLOT_NO_MASTER, 0, &StubWriterModule, &StubModuleState, &aTlvType5, ".AutoPilotLetter", ".AutoPilotLetter",
     nullptr, &aTlvSlots[17], &aTlvArguments[0], 0, 0},
    {10429, 32701, 10429, 0x006EC491, SLOT_NO_MASTER, 0, &StubWriterModule, &StubModuleState, &aTlvType5, ".AutoPilotMemo", ".AutoPilotMemo",
     nullptr, &aTlvSlots[18], &aTlvArguments[0], 0, 0},
    {10431, 32701, 10431, 0x0020C411, SLOT_NO_MASTER, 0, &StubWriterModule, &StubModuleState, &aTlvType5, ".GetDocManPath", ".GetDocManPath",
     nullptr, &aTlvSlots[20], &aTlvArguments[7], 1, 0},
    {10432, 32701, 10432, 0x007EC491, SLOT_NO_MASTER, 0, &StubDialog, nullptr, &aTlvType5, ".GeneralOptions", ".GeneralOptions",
     nullptr, &aTlvSlots[103], &aTlvArguments[0], 0, 0},
    {10433, 32701, 10433, 0x007EC491, SLOT_NO_MASTER, 0, &StubWriterModule, &StubModuleState, &aTlvType5, ".QuEditOptions", ".QuEditOptions",
     nullptr, &aTlvSlots[21], &aTlvArguments[0], 0, 0},
    {10434, 32701, 10434, 0x007EC491, SLOT_NO_MASTER, 0, &StubDrawModule, &StubModuleState, &aTlvType5, ".PmEditOptions", ".PmEditOptions",
     nullptr, &aTlvSlots[22], &aTlvArguments[0], 0, 0},
    {10435, 32701, 10435, 0x007EC491, SLOT_NO_MASTER, 0, &StubCalcModule, &StubModuleState, &aTlvType5, ".LgEditOptions", ".LgEditOptions",
     nullptr, &aTlvSlots[23], &aTlvArguments[0], 0, 0},
    {10436, 32701, 10436, 0x007EC491, SLOT_NO_MASTER, 0, &StubFormulaImageModule, &StubModuleState, &aTlvType5, ".EqEditOptions", ".EqEditOptions",
     nullptr, &aTlvSlots[24], &aTlvArguments[0], 0, 0},
    {10438, 32701, 10438, 0x007EC491, SLOT_NO_MASTER, 0, &StubFormulaImageModule, &StubModuleState, &aTlvType5, ".RstEditOptions", ".RstEditOptions",
     nullptr, &aTlvSlots[25], &aTlvArguments[0], 0, 0},
    {10439, 32701, 10439, 0x007EC491, SLOT_NO_MASTER, 0, &StubWriterModule, &StubModuleState, &aTlvType5, ".OnlineOptions", ".OnlineOptions",
     nullptr, &aTlvSlots[13], &aTlvArguments[0], 0, 0},
    {10441, 32704, 10441, 0x002A4411, SLOT_NO_MASTER, 0, &StubExecute, nullptr, &aTlvType5, nullptr, nullptr,
     nullptr, &aTlvSlots[27], &aTlvArguments[0], 0, 0},
    {10466, 32717, 10466, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".OpenDatabaseConnection", ".OpenDatabaseConnection",
     nullptr, &aTlvSlots[28], &aTlvArguments[8], 1, 0},
    {10467, 32717, 10467, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".OpenTableConnection", ".OpenTableConnection",
     nullptr, &aTlvSlots[29], &aTlvArguments[9], 1, 0},
    {10468, 32717, 10468, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataSelect", ".DataSelect",
     nullptr, &aTlvSlots[30], &aTlvArguments[10], 1, 0},
    {10469, 32717, 10469, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataSwitch", ".DataSwitch",
     nullptr, &aTlvSlots[31], &aTlvArguments[11], 2, 0},
    {10470, 32717, 10470, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataFirstRecord", ".DataFirstRecord",
     nullptr, &aTlvSlots[32], &aTlvArguments[0], 0, 0},
    {10471, 32717, 10471, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataNextRecord", ".DataNextRecord",
     nullptr, &aTlvSlots[33], &aTlvArguments[0], 0, 0},
    {10472, 32717, 10472, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataRecord", ".DataRecord",
     nullptr, &aTlvSlots[34], &aTlvArguments[13], 1, 0},
    {10473, 32717, 10473, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataRecordID", ".DataRecordID",
     nullptr, &aTlvSlots[35], &aTlvArguments[14], 1, 0},
    {10474, 32717, 10474, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataPhysicalRecordID", ".DataPhysicalRecordID",
     nullptr, &aTlvSlots[36], &aTlvArguments[15], 1, 0},
    {10475, 32717, 10475, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataDefinedDatabaseNumber", ".DataDefinedDatabaseNumber",
     nullptr, &aTlvSlots[37], &aTlvArguments[0], 0, 0},
    {10476, 32717, 10476, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataDefinedDatabase", ".DataDefinedDatabase",
     nullptr, &aTlvSlots[38], &aTlvArguments[16], 1, 0},
    {10477, 32717, 10477, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataTableNumber", ".DataTableNumber",
     nullptr, &aTlvSlots[39], &aTlvArguments[17], 1, 0},
    {10478, 32717, 10478, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataGetTableName", ".DataGetTableName",
     nullptr, &aTlvSlots[40], &aTlvArguments[18], 2, 0},
    {10479, 32717, 10479, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataColumnNumber", ".DataColumnNumber",
     nullptr, &aTlvSlots[41], &aTlvArguments[0], 0, 0},
    {10480, 32717, 10480, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataColumnName", ".DataColumnName",
     nullptr, &aTlvSlots[42], &aTlvArguments[20], 1, 0},
    {10481, 32717, 10481, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataColumn", ".DataColumn",
     nullptr, &aTlvSlots[43], &aTlvArguments[21], 1, 0},
    {10482, 32717, 10482, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataColumnSubType", ".DataColumnSubType",
     nullptr, &aTlvSlots[44], &aTlvArguments[22], 1, 0},
    {10483, 32717, 10483, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataAppendRecord", ".DataAppendRecord",
     nullptr, &aTlvSlots[45], &aTlvArguments[23], 1, 0},
    {10484, 32717, 10484, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataUpdateRecord", ".DataUpdateRecord",
     nullptr, &aTlvSlots[46], &aTlvArguments[24], 2, 0},
    {10485, 32717, 10485, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataDeleteRecord", ".DataDeleteRecord",
     nullptr, &aTlvSlots[47], &aTlvArguments[0], 0, 0},
    {10486, 32717, 10486, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".AddDatabaseConnection", ".AddDatabaseConnection",
     nullptr, &aTlvSlots[48], &aTlvArguments[26], 2, 0},
    {10487, 32717, 10487, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DeleteDatabaseConnection", ".DeleteDatabaseConnection",
     nullptr, &aTlvSlots[49], &aTlvArguments[28], 1, 0},
    {10491, 32717, 10491, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".CloseDatabaseConnection", ".CloseDatabaseConnection",
     nullptr, &aTlvSlots[50], &aTlvArguments[29], 1, 0},
    {10492, 32717, 10492, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".GetActiveDatabaseConnection", ".GetActiveDatabaseConnection",
     nullptr, &aTlvSlots[51], &aTlvArguments[0], 0, 0},
    {10493, 32717, 10493, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".CreateTable", ".CreateTable",
     nullptr, &aTlvSlots[52], &aTlvArguments[30], 2, 0},
    {10494, 32717, 10494, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".ModifyTable", ".ModifyTable",
     nullptr, &aTlvSlots[53], &aTlvArguments[32], 2, 0},
    {10495, 32717, 10495, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".GetTableColumns", ".GetTableColumns",
     nullptr, &aTlvSlots[54], &aTlvArguments[34], 1, 0},
    {10496, 32717, 10496, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DeleteTable", ".DeleteTable",
     nullptr, &aTlvSlots[55], &aTlvArguments[35], 1, 0},
    {10497, 32717, 10497, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".CloseTableConnection", ".CloseTableConnection",
     nullptr, &aTlvSlots[56], &aTlvArguments[36], 1, 0},
    {10498, 32717, 10498, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".OpenTable", ".OpenTable",
     nullptr, &aTlvSlots[57], &aTlvArguments[37], 2, 0},
    {10499, 32717, 10499, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".GetActiveTableConnection", ".GetActiveTableConnection",
     nullptr, &aTlvSlots[58], &aTlvArguments[0], 0, 0},
    {10510, 32717, 10510, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".CreateIndex", ".CreateIndex",
     nullptr, &aTlvSlots[59], &aTlvArguments[39], 3, 0},
    {10511, 32717, 10511, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DeleteIndex", ".DeleteIndex",
     nullptr, &aTlvSlots[60], &aTlvArguments[42], 1, 0},
    {10512, 32717, 10512, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".CreateQuery", ".CreateQuery",
     nullptr, &aTlvSlots[61], &aTlvArguments[43], 3, 0},
    {10513, 32717, 10513, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".GetQueryNames", ".GetQueryNames",
     nullptr, &aTlvSlots[62], &aTlvArguments[0], 0, 0},
    {10514, 32717, 10514, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".GetSQL_Statement", ".GetSQL_Statement",
     nullptr, &aTlvSlots[63], &aTlvArguments[46], 1, 0},
    {10515, 32717, 10515, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".IsQueryNative", ".IsQueryNative",
     nullptr, &aTlvSlots[64], &aTlvArguments[47], 1, 0},
    {10516, 32717, 10516, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".IsQueryReadOnly", ".IsQueryReadOnly",
     nullptr, &aTlvSlots[65], &aTlvArguments[48], 1, 0},
    {10517, 32717, 10517, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DeleteQuery", ".DeleteQuery",
     nullptr, &aTlvSlots[66], &aTlvArguments[49], 1, 0},
    {10518, 32717, 10518, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".OpenQueryConnection", ".OpenQueryConnection",
     nullptr, &aTlvSlots[67], &aTlvArguments[50], 1, 0},
    {10519, 32717, 10519, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".GetQueryColumns", ".GetQueryColumns",
     nullptr, &aTlvSlots[68], &aTlvArguments[51], 1, 0},
    {10520, 32717, 10520, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".ModifyQueryColumnFormats", ".ModifyQueryColumnFormats",
     nullptr, &aTlvSlots[69], &aTlvArguments[52], 2, 0},
    {10521, 32717, 10521, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".CloseQueryConnection", ".CloseQueryConnection",
     nullptr, &aTlvSlots[70], &aTlvArguments[54], 1, 0},
    {10522, 32717, 10522, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".OpenQuery", ".OpenQuery",
     nullptr, &aTlvSlots[71], &aTlvArguments[55], 2, 0},
    {10523, 32717, 10523, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".GetFormNames", ".GetFormNames",
     nullptr, &aTlvSlots[72], &aTlvArguments[0], 0, 0},
    {10524, 32717, 10524, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".CreateForm", ".CreateForm",
     nullptr, &aTlvSlots[73], &aTlvArguments[57], 2, 0},
    {10525, 32717, 10525, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DeleteForm", ".DeleteForm",
     nullptr, &aTlvSlots[74], &aTlvArguments[59], 1, 0},
    {10526, 32717, 10526, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".OpenForm", ".OpenForm",
     nullptr, &aTlvSlots[75], &aTlvArguments[60], 2, 0},
    {10527, 32717, 10527, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".GetReportNames", ".GetReportNames",
     nullptr, &aTlvSlots[76], &aTlvArguments[0], 0, 0},
    {10528, 32717, 10528, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".CreateReport", ".CreateReport",
     nullptr, &aTlvSlots[77], &aTlvArguments[62], 2, 0},
    {10529, 32717, 10529, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DeleteReport", ".DeleteReport",
     nullptr, &aTlvSlots[78], &aTlvArguments[64], 1, 0},
    {10530, 32717, 10530, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".OpenReport", ".OpenReport",
     nullptr, &aTlvSlots[79], &aTlvArguments[65], 2, 0},
    {10531, 32717, 10531, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataPreviousRecord", ".DataPreviousRecord",
     nullptr, &aTlvSlots[80], &aTlvArguments[0], 0, 0},
    {10532, 32717, 10532, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataLastRecord", ".DataLastRecord",
     nullptr, &aTlvSlots[81], &aTlvArguments[0], 0, 0},
    {10533, 32717, 10533, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".IsFirstRecord", ".IsFirstRecord",
     nullptr, &aTlvSlots[82], &aTlvArguments[0], 0, 0},
    {10534, 32717, 10534, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".IsLastRecord", ".IsLastRecord",
     nullptr, &aTlvSlots[83], &aTlvArguments[0], 0, 0},
    {10535, 32717, 10535, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataUpdate", ".DataUpdate",
     nullptr, &aTlvSlots[84], &aTlvArguments[0], 0, 0},
    {10538, 32718, 10538, 0x002E4411, SLOT_NO_MASTER, 0, &StubShowAddress, nullptr, &aTlvType5, ".ShowAddress", ".ShowAddress",
     nullptr, &aTlvSlots[85], &aTlvArguments[67], 1, 0},
    {10539, 32717, 10539, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataColumnType", ".DataColumnType",
     nullptr, &aTlvSlots[86], &aTlvArguments[68], 1, 0},
    {10542, 32717, 10542, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".FormatColumnValue", ".FormatColumnValue",
     nullptr, &aTlvSlots[87], &aTlvArguments[69], 3, 0},
    {10543, 32717, 10543, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".GetDataRecordCount", ".GetDataRecordCount",
     nullptr, &aTlvSlots[88], &aTlvArguments[0], 0, 0},
    {10544, 32717, 10544, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataUpdateWholeRecord", ".DataUpdateWholeRecord",
     nullptr, &aTlvSlots[89], &aTlvArguments[72], 2, 0},
    {10547, 32717, 10547, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".ShowStatement", ".ShowStatement",
     nullptr, &aTlvSlots[90], &aTlvArguments[74], 1, 0},
    {10548, 32717, 10548, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".DataAppendWholeRecord", ".DataAppendWholeRecord",
     nullptr, &aTlvSlots[91], &aTlvArguments[75], 2, 0},
    {10549, 32717, 10549, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".ShowQuery", ".ShowQuery",
     nullptr, &aTlvSlots[92], &aTlvArguments[77], 1, 0},
    {10550, 32701, 10550, 0x0020C411, SLOT_NO_MASTER, 0, &StubDialog, nullptr, &aTlvType5, ".EnterWait", ".EnterWait",
     nullptr, &aTlvSlots[93], &aTlvArguments[0], 0, 0},
    {10551, 32701, 10551, 0x0000C411, SLOT_NO_MASTER, 0, &StubDialog, nullptr, &aTlvType5, ".LeaveWait", ".LeaveWait",
     nullptr, &aTlvSlots[94], &aTlvArguments[0], 0, 0},
    {10552, 32701, 10552, 0x0000C411, SLOT_NO_MASTER, 0, &StubDialog, nullptr, &aTlvType5, ".IsWait", ".IsWait",
     nullptr, &aTlvSlots[95], &aTlvArguments[0], 0, 0},
    {10553, 32717, 10553, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".GetDatabaseLimits", ".GetDatabaseLimits",
     nullptr, &aTlvSlots[96], &aTlvArguments[78], 1, 0},
    {10564, 32717, 10564, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".IsTableReadOnly", ".IsTableReadOnly",
     nullptr, &aTlvSlots[97], &aTlvArguments[79], 1, 0},
    {10565, 32717, 10565, 0x0020C411, SLOT_NO_MASTER, 0, &StubDatabase, nullptr, &aTlvType5, ".QuoteIdentifier", ".QuoteIdentifier",
     nullptr, &aTlvSlots[0], &aTlvArguments[80], 1, 0},
    {12006, 0, 12006, 0x00203411, SLOT_NO_MASTER, 0, &StubDialog, &StubAddressState, &aTlvAddressType.aType, ".Address.", ".Address.",
     nullptr, &aTlvSlots[98], &aTlvArguments[0], 0, 0},
    {12007, 32704, 12007, 0x002A3411, SLOT_NO_MASTER, 0, nullptr, &StubState, &aTlvType7, nullptr, nullptr,
     nullptr, &aTlvSlots[100], &aTlvArguments[0], 0, 0},
    {12021, 32703, 12021, 0x002E341D, SLOT_NO_MASTER, 0, &StubExecute, &StubState, &aTlvType2, ".SpellOnline", ".SpellOnline",
     nullptr, &aTlvSlots[101], &aTlvArguments[0], 0, 0},
    {12022, 32703, 12022, 0x002E341D, SLOT_NO_MASTER, 0, &StubExecute, &StubState, &aTlvType2, ".HideSpellMark", ".HideSpellMark",
     nullptr, &aTlvSlots[102], &aTlvArguments[0], 0, 0},
    {12212, 32701, 12212, 0x002E4411, SLOT_NO_MASTER, 0, &StubExecute, &StubState, &aTlvType5, ".AddressBook", ".AddressBook",
     nullptr, &aTlvSlots[1], &aTlvArguments[81], 1, 0},
    {30783, 32705, 30783, 0x007EC411, SLOT_NO_MASTER, 0, &StubDialog, nullptr, &aTlvType5, ".BasicIDEAppear", ".BasicIDEAppear",
     nullptr, &aTlvSlots[5], &aTlvArguments[0], 0, 0},
};

// Returns what SetUpTlvSlotTypes stores in aTlvType4, but asks SlotItemType directly, so it does
// not depend on that function having run.
const SlotItemType& GetTlvStringListType() { return SlotItemType::StringList(); }

// Goes straight to LanguageItem in the same way, and not through aTlvType7, whose item type is
// null until the set-up.
const SlotItemType& GetTlvLanguageType() { return LanguageItem::SlotType(); }

// Gives other code access to the value types, which are hidden in the unnamed namespace. The
// pointer leads to the shared object itself and not to a copy: a type fetched before
// SetUpTlvSlotTypes has a null item type, and the same pointer shows the filled one afterwards.
const SlotValueType* GetTlvValueType(uint16_t nIndex) {
  // The position is the index, so the order must stay 0 to 7. Position 6 is the inner aType of the
  // address record, the same object that slot 12006 points at.
  const SlotValueType* const aTypes[] = {&aTlvType0, &aTlvType1, &aTlvType2,
                                         &aTlvType3, &aTlvType4, &aTlvType5,
                                         &aTlvAddressType.aType, &aTlvType7};
  // With eight entries 7 is the last index that finds a type; 8 and above give null. std::size
  // follows the array, so an added type needs no change here.
  return nIndex < std::size(aTypes) ? aTypes[nIndex] : nullptr;
}

// Has to run before an item type is read through the tables, since the types above start with
// null. The tables hold pointers to these objects, so one assignment reaches each argument and
// slot that uses the type: setting aTlvType0 gives the text type to both "DBName" and
// "SQL_Statement", and the tables themselves stay const.
void SetUpTlvSlotTypes() {
  aTlvType0.pItemType = &SlotItemType::Text();
  aTlvType1.pItemType = &SlotItemType::Int32();
  aTlvType2.pItemType = &SlotItemType::Bool();
  aTlvType3.pItemType = &SlotItemType::UInt16();
  aTlvType4.pItemType = &SlotItemType::StringList();
  aTlvType5.pItemType = &SlotItemType::General();
  // The address type is set through its inner aType; the member list and the count of 14 written
  // at its definition stay as they are.
  aTlvAddressType.aType.pItemType = &QimAddressItem::SlotType();
  aTlvType7.pItemType = &LanguageItem::SlotType();
}
