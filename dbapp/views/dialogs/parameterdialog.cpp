/*
 * Builds the modal dialog from its resource and shows the parameter's name in it.
 */
#include "views/dialogs/parameterdialog.h"

#include "core/tbxresid.h"
#include "foundation/resourcemanager.h"

ParameterDialog::ParameterDialog(Window* pNewParent, const String& rName)
    : ModalDialog(pNewParent, TbxResId(15620)),
      aName(this, TbxResId(1)),
      aValue(this, TbxResId(1)),
      aOK(this, TbxResId(1)),
      aCancel(this, TbxResId(1)) {
  // Members are initialised before this body runs, so the context is popped only once all four
  // controls exist.
  if (ResourceManager* pManager = TbxResId::GetModuleResourceManager()) pManager->PopContext();
  aName.SetText(rName);
}

ParameterDialog::~ParameterDialog() = default;
