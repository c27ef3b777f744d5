/*
 * Runs the table picker of a query design. The constructor fills the table list, and choosing
 * another qualifier refills it through FillTables, which reads the stored aQualifier. The Add
 * button and a double click both end in AddSelected, which hands the table to the owner and then
 * recomputes whether another may be added. Both ways of closing go to the owner, which controls
 * the dialog's lifetime.
 */
#include "views/dialogs/addtabledialog.h"

#include <string>

#include "core/tbxresid.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcestring.h"
#include "tbelib.h"
#include "views/dialogs/addtableowner.h"

AddTableDialog::AddTableDialog(Window* pNewParent, AddTableOwner& rNewOwner,
                               TbeConnection& rNewConnection)
    : ModelessDialog(pNewParent, TbxResId(15607)),
      rOwner(rNewOwner),
      rConnection(rNewConnection),
      aQualifierText(this, TbxResId(2)),
      aQualifiers(this, TbxResId(2)),
      aTableText(this, TbxResId(1)),
      aTables(this, TbxResId(1)),
      aAdd(this, TbxResId(1)),
      aClose(this, TbxResId(2)),
      aHelp(this, TbxResId(3)),
      aGroup(this, TbxResId(1)) {
  aQualifiers.InsertEntry(ResourceString(TbxResId(1)));
  if (ResourceManager* pManager = TbxResId::GetModuleResourceManager()) pManager->PopContext();
  aQualifiers.SelectEntryPos(0);
  // With a single entry there is nothing to choose, so the list is disabled.
  if (aQualifiers.GetEntryCount() == 1) aQualifiers.Enable(false);
  aQualifiers.SetSelectHdl(Link::Create<&AddTableDialog::QualifierHdl>(this));
  aTables.SetDoubleClickHdl(Link::Create<&AddTableDialog::TableDoubleClickHdl>(this));
  aAdd.SetClickHdl(Link::Create<&AddTableDialog::AddHdl>(this));
  aClose.SetClickHdl(Link::Create<&AddTableDialog::CloseHdl>(this));
  FillTables();
}

AddTableDialog::~AddTableDialog() = default;

void AddTableDialog::FillTables() {
  aTables.Clear();
  const std::string aFor(aQualifier.GetStr(), aQualifier.Len());
  std::string aName;
  // The first call, with bFirst true, starts the enumeration and later ones continue it until
  // EnumTables returns false.
  for (bool bFirst = true; rConnection.EnumTables(bFirst, aFor, aName); bFirst = false)
    aTables.InsertEntry(String(aName.c_str()));
  if (aTables.GetEntryCount()) aTables.SelectEntryPos(0);
}

bool AddTableDialog::AllowsSeveralTables() const {
  return rConnection.HasCapability(TBE_CAN_JOIN);
}

void AddTableDialog::UpdateAddButton() {
  bMayAdd = AllowsSeveralTables() || !rOwner.HasTableWindow();
  aAdd.Enable(bMayAdd);
}

void AddTableDialog::AddSelected() {
  if (aTables.GetSelectEntryCount() == 0) return;
  const String aName = aTables.GetSelectEntry();
  // A source that cannot qualify names gets an empty qualifier, whatever is selected.
  rOwner.AddTable(rConnection.HasCapability(TBE_CAN_QUALIFY_NAMES) ? aQualifier : String(), aName,
                  String());
  // The owner may now have its first table window, so a source without joins loses the Add button
  // here.
  UpdateAddButton();
}

int32_t AddTableDialog::QualifierHdl(ListBox*) {
  aQualifier = aQualifiers.GetSelectEntryCount() ? aQualifiers.GetSelectEntry() : String();
  FillTables();
  return 0;
}

int32_t AddTableDialog::TableDoubleClickHdl(ListBox*) {
  // The list stays active while Add is disabled, so a double click has to test the flag itself.
  if (bMayAdd) AddSelected();
  return 0;
}

int32_t AddTableDialog::AddHdl(Button*) {
  AddSelected();
  return 0;
}

int32_t AddTableDialog::CloseHdl(Button*) {
  rOwner.CloseAddTableDialog();
  return 0;
}

bool AddTableDialog::OnClose() {
  rOwner.CloseAddTableDialog();
  // Returning false leaves the closing to the owner, which has just been told.
  return false;
}
