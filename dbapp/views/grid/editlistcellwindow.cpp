/*
 * Supplies a list cell with an Edit as its edit part and lets the base class read and write the
 * cell's text through it.
 */
#include "views/grid/editlistcellwindow.h"

#include "controls/edit.h"

namespace {
constexpr uint16_t kEditStyle = 256;
}  // namespace

EditListCellWindow::EditListCellWindow(Window* pNewParent, uint16_t nNewStyle)
    : ListCellWindow(pNewParent, nNewStyle) {
  SetEditPart(std::make_unique<Edit>(this, kEditStyle));
}

Edit& EditListCellWindow::GetEdit() const { return static_cast<Edit&>(GetEditPart()); }

void EditListCellWindow::SetCellText(const String& rText) {
  Edit& rEdit = GetEdit();
  rEdit.SetText(rText);
  rEdit.SetSelection(Selection{0, 0x7FFFFFFF});
  // Set before the link is called, so that its receiver already finds the Edit modified.
  rEdit.SetModifyFlag();
  rEdit.GetModifyHdl().Call(&rEdit);
}

String EditListCellWindow::GetCellText() const { return GetEdit().GetText(); }
