/*
 * Puts a filter in front of the edit's keys and thins out its modifications to a single report
 * until ResetChangeReport.
 */
#include "views/grid/celleditview.h"

void CellEditView::KeyInput(const KeyEvent& rEvent) {
  if (aKeyFilter.IsSet() && !aKeyFilter.Call(const_cast<KeyEvent*>(&rEvent))) return;
  MultiLineEdit::KeyInput(rEvent);
}

void CellEditView::Modify() {
  MultiLineEdit::Modify();
  if (bQuiet || bChangeReported || !IsModified()) return;
  // Set before the call, so a further change made by the handler is not reported again.
  bChangeReported = true;
  aFirstChangeHdl.Call(this);
}
