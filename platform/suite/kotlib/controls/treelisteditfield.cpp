#include "kotlib/controls/treelisteditfield.h"

#include "app/keycode.h"
#include "kotlib/controls/treelistbox.h"

TreeListEditField::TreeListEditField(TreeListBox& rOwner)
    : Edit(&rOwner, WB_BORDER), rList(rOwner) {}

void TreeListEditField::KeyInput(const KeyEvent& rEvent) {
  const uint16_t nKey = rEvent.aKeyCode.GetCode();
  if (rEvent.aKeyCode.GetModifier() == 0 && (nKey == KEY_RETURN || nKey == KEY_ESCAPE)) {
    rList.EndEditing(nKey == KEY_ESCAPE);
    return;
  }
  Edit::KeyInput(rEvent);
}

void TreeListEditField::LoseFocus() {
  Edit::LoseFocus();
  // The list ends editing before it takes the focus back, so this does nothing then.
  rList.EndEditing(false);
}
