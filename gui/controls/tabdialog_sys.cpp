/*
 * Arranges a tab dialog's visible children around its tab control and sizes the dialog to them
 * before each modal run. Execute calls Layout first, so children hidden or given new text since
 * the last run are measured afresh. Layout sorts the children, measures them, then moves them; the
 * separator comes last because its width is that of the resized dialog.
 */
#include "controls/tabdialog.h"

#include <algorithm>
#include <new>
#include <vector>

#include "controls/fixed.h"
#include "controls/tabcontrol.h"
#include "foundation/winversion.h"
#include "win16.h"

TabDialog::TabDialog(Window* pNewParent, uint16_t nNewStyle)
    : ModalDialog(WindowType::TabDialog, pNewParent, nNewStyle) {}

TabDialog::TabDialog(Window* pNewParent, const ResourceId& rResId)
    : ModalDialog(WindowType::TabDialog, pNewParent, rResId) {}

TabDialog::~TabDialog() = default;

int16_t TabDialog::Execute() {
  Layout();
  const int16_t nResult = ModalDialog::Execute();
  // The line is a visible child too; left in place, it could be taken for one of the buttons by
  // the next Layout.
  pSeparator.reset();
  return nResult;
}

void TabDialog::Layout() {
  std::vector<Window*> aBefore, aAfter;
  Window* pTabs = nullptr;
  for (uint16_t n = 0; n < GetChildCount(); ++n) {
    Window* p = GetChild(n);
    if (!p->IsVisible()) continue;
    // Only the first visible tab control becomes the centre; a second one lands in aAfter and is
    // treated like a button.
    if (!pTabs && p->GetType() == WindowType::TabControl)
      pTabs = p;
    else
      (pTabs ? aAfter : aBefore).push_back(p);
  }
  if (!pTabs) return;
  Size aButton(30, 20);
  int32_t nStrip = 0;
  for (Window* p : aBefore) nStrip = std::max(nStrip, p->GetFrameSize().Height());
  for (Window* p : aAfter) {
    const Size aText = p->GetTextSize(RemoveTabMnemonics(p->GetText()));
    aButton = Size(std::max(aButton.Width(), aText.Width() + 18),
                   std::max(aButton.Height(), aText.Height() + 10));
  }
  // A tallest window of 20 gives a strip of 28: that window sits at y 4, the line at 28, the tab
  // control at 33.
  if (nStrip > 0) nStrip += 8;
  const Size aTabs = pTabs->GetSize();
  Size aDialog(aTabs.Width() + 10, aTabs.Height() + nStrip + 10);
  pTabs->SetPosition(Point(5, nStrip + 5));
  int32_t nRowY = aTabs.Height() + nStrip + 10;
  int32_t nRowX = 5;
  const auto nCount = static_cast<int32_t>(aAfter.size());
  // With tabs 200 wide and three buttons of 50, the row is 55 * 3 - 5 = 160 wide; in the new look
  // it starts at 45 and ends at 205, the tab control's right edge.
  const int32_t nRowWidth = (aButton.Width() + 5) * nCount - 5;
  // The new look puts the buttons at the right, under the tab control's edge.
  if (IsNewLook() && nRowWidth <= aTabs.Width()) nRowX = aTabs.Width() - nRowWidth + 5;
  int32_t nStripX = 5;
  for (Window* p : aBefore) {
    const Size aOuter = p->GetFrameSize();
    p->SetPosition(Point(nStripX, (nStrip - aOuter.Height()) / 2));
    nStripX += aOuter.Width() + 2;
  }
  int32_t nRows = 1;
  for (Window* p : aAfter) {
    if (nRowX + aButton.Width() - 5 > aTabs.Width()) {
      nRowY += aButton.Height() + 5;
      nRowX = 5;
      ++nRows;
    }
    p->SetPositionAndSize(Point(nRowX, nRowY), aButton);
    nRowX += aButton.Width() + 5;
  }
  int32_t nDialogHeight = aDialog.Height() + nRows * (aButton.Height() + 5);
  if (Is3DLook()) nDialogHeight -= win16::GetSystemMetrics(win16::SM_CYDLGFRAME) - 2;
  aDialog = Size(aDialog.Width(), nDialogHeight);
  SetOutputSize(aDialog);
  if (nStrip > 0) {
    pSeparator.reset(new (std::nothrow) FixedLine(this, 0));
    if (pSeparator) {
      pSeparator->SetPositionAndSize(Point(0, nStrip), Size(GetOutputSizePixel().Width(), 2));
      pSeparator->Show();
    }
  }
}
