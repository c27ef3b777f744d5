/*
 * Runs the choice between making an object directly and leaving it to a wizard. The radio buttons
 * and OK share ClickHdl, which switches the name field with the choice and, on OK, fills pResult
 * before the dialog ends. The caller reads the radio state and the result afterwards.
 */
#include "app/explorer/dbnewobjectdialog.h"

#include "app/explorer/dbexplorerentry.h"
#include "app/tlvapplication.h"
#include "app/tlvresid.h"
#include "core/tbxdbobject.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "foundation/resourcemanager.h"

DbNewObjectDialog::DbNewObjectDialog(Window* pNewParent, TbeDatabase* pNewDatabase,
                                     const String& rKindTitle, uint16_t nNewKind,
                                     const String& rDefaultName)
    : ModalDialog(pNewParent, TlvResId(RID_NEWOBJECT_DIALOG)),
      aGroup(this, TlvResId(1)),
      aCreate(this, TlvResId(1)),
      aWizard(this, TlvResId(2)),
      aLabel(this, TlvResId(1)),
      aName(this, TlvResId(1)),
      aOK(this, TlvResId(1)),
      aCancel(this, TlvResId(1)),
      aHelp(this, TlvResId(1)),
      pDatabase(pNewDatabase),
      nKind(nNewKind) {
  TlvApplication* pApp = TlvApplication::Get();
  ResourceManager* pManager = pApp ? pApp->GetResourceManager() : nullptr;
  if (!pManager) pManager = ResourceManager::GetResourceManager();
  if (pManager) pManager->PopContext();
  // The title read from the resource holds "#" as the place for the kind: "New #" with "Table"
  // becomes "New Table".
  String aTitle = GetText();
  (void)aTitle.SearchAndReplace(String("#"), rKindTitle);
  SetText(aTitle);
  aName.SetText(rDefaultName);
  const Link aClick = Link::Create<&DbNewObjectDialog::ClickHdl>(this);
  aCreate.SetClickHdl(aClick);
  aWizard.SetClickHdl(aClick);
  aOK.SetClickHdl(aClick);
}

DbNewObjectDialog::~DbNewObjectDialog() = default;

int32_t DbNewObjectDialog::ClickHdl(Button* pButton) {
  if (pButton != &aOK) {
    aName.Enable(aCreate.IsChecked());
    return 0;
  }
  // With the wizard chosen, this block is skipped: the dialog ends with 1 and pResult stays null,
  // so the caller has to ask IsWizardChecked.
  if (aCreate.IsChecked()) {
    TbxModule* pModule = GetDbExplorerModule();
    TbxServices* pServices = pModule ? pModule->GetServices() : nullptr;
    const String aText = aName.GetText();
    // Without services or a database pResult stays null too, which keeps the dialog open.
    if (pServices && pDatabase)
      pResult.Reset(nKind == 0 ? pServices->NewTable(pDatabase, aText, true)
                               : pServices->NewQuery(pDatabase, aText, true));
    // The services showed why they refused: the user may change the name.
    if (!pResult) return 0;
  }
  EndDialog(1);
  return 1;
}
