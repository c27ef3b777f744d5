/*
 * Shows the text that TbxErrorDialog::GetDetailText makes of a status, taken once during
 * construction.
 */
#include "core/tbxerrordetailsdialog.h"

#include "core/tbxerrordialog.h"
#include "core/tbxresid.h"
#include "foundation/resourcemanager.h"

TbxErrorDetailsDialog::TbxErrorDetailsDialog(Window* pNewParent, const TbeStatus& rStatus)
    : ModalDialog(pNewParent, TbxResId(15601)),
      aDetails(this, TbxResId(2)),
      aGroup(this, TbxResId(1)),
      aOK(this, TbxResId(1)),
      aCancel(this, TbxResId(2)) {
  // The context may go only after the member initializers above, whose controls are read from the
  // dialog's resource.
  if (ResourceManager* pManager = TbxResId::GetModuleResourceManager()) pManager->PopContext();
  aDetails.SetReadOnly();
  aDetails.SetText(TbxErrorDialog::GetDetailText(rStatus));
}

TbxErrorDetailsDialog::~TbxErrorDetailsDialog() = default;
