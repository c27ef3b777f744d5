/*
 * Supplies a list cell with a MemoCellWindow as its edit part, so that a chosen entry replaces the
 * text in the editor.
 */
#include "views/grid/memolistcellwindow.h"

#include "views/grid/celleditview.h"
#include "views/grid/memocellwindow.h"

MemoListCellWindow::MemoListCellWindow(Window* pNewParent, uint16_t nNewStyle)
    : ListCellWindow(pNewParent, nNewStyle) {
  SetEditPart(std::make_unique<MemoCellWindow>(this, 0));
}

MemoCellWindow& MemoListCellWindow::GetMemo() const {
  return static_cast<MemoCellWindow&>(GetEditPart());
}

void MemoListCellWindow::SetCellText(const String& rText) {
  MemoCellWindow& rMemo = GetMemo();
  rMemo.SetText(rText);
  rMemo.GetEngine().SelectAll();
  // SetText clears the modified flag, so the mark has to come after it, and before the link tells
  // its receiver of the change.
  rMemo.GetEngine().GetView().SetModifyFlag();
  rMemo.GetChangeLink().Call(&rMemo);
}

String MemoListCellWindow::GetCellText() const { return GetMemo().GetText(); }
