/*
 * Lays out the edit part and the button and takes the popup through opening, choosing and closing.
 * RequestClose records a request in the list and posts an event, whose handler runs Close later; a
 * press of the button may run Close directly. bBusy and nCloseDepth make RequestClose ignore the
 * focus changes that opening and closing cause themselves.
 */
#include "views/grid/listcellwindow.h"

#include "app/application.h"
#include "views/grid/listcellbutton.h"
#include "views/grid/listcellpopup.h"
#include "views/grid/listcellpopuplist.h"

namespace {
constexpr uint16_t kKeyF4 = KEY_F1 + 3;
}  // namespace

ListCellWindow::ListCellWindow(Window* pNewParent, uint16_t nNewStyle)
    : Window(pNewParent, nNewStyle),
      pPopup(std::make_unique<ListCellPopup>(this, *this)),
      pButton(std::make_unique<ListCellButton>(this, *this)) {
  pPopup->Enable(false);
  pButton->Show();
}

ListCellWindow::~ListCellWindow() {
  // The event's link points to this object, so it must not be delivered after the destructor.
  if (pCloseEvent) Application::RemoveUserEvent(pCloseEvent);
  // The list's losing the focus must find nothing to close.
  nCloseDepth = 1;
  pPopup.reset();
  // The edit part goes before the rest; the focus it hands up finds no edit part.
  std::unique_ptr<Window> pGoing = std::move(pEditPart);
}

void ListCellWindow::SetEditPart(std::unique_ptr<Window> pPart) {
  pEditPart = std::move(pPart);
  pEditPart->Show();
  Resize();
}

ListCellPopupList& ListCellWindow::GetListBox() const { return pPopup->GetList(); }

bool ListCellWindow::IsPopupOpen() const { return pPopup->IsVisible(); }

bool ListCellWindow::IsListFocused() const { return IsPopupOpen() && GetListBox().HasFocus(); }

void ListCellWindow::Resize() {
  const Size aSize = GetOutputSizePixel();
  // At width 100 the edit part gets 84 and the button 16. At width 10 the edit part gets 0 and the
  // button the remaining 10.
  const int32_t nEdit = std::max<int32_t>(0, aSize.Width() - LISTCELL_BUTTON_WIDTH);
  if (pEditPart) pEditPart->SetPositionAndSize(Point(0, 0), Size(nEdit, aSize.Height()));
  pButton->SetPositionAndSize(Point(nEdit, 0), Size(aSize.Width() - nEdit, aSize.Height()));
}

void ListCellWindow::GetFocus() {
  Window::GetFocus();
  if (pEditPart) pEditPart->GrabFocus();
}

int32_t ListCellWindow::PreNotify(NotifyEvent& rEvent) {
  if (rEvent.nCode == NOTIFY_KEYINPUT && pEditPart && rEvent.pData) {
    const KeyCode& r = static_cast<const KeyEvent*>(rEvent.pData)->aKeyCode;
    if (r.GetCode() == kKeyF4 && !r.IsShift() && !r.IsCtrl()) {
      OpenPopup();
      return 1;
    }
  }
  return Window::PreNotify(rEvent);
}

void ListCellWindow::OpenPopup() {
  bBusy = 1;
  ListCellPopupList& rList = GetListBox();
  // A request left standing would make RequestClose refuse the next close.
  rList.ClearRequest();
  rList.SetFont(GetFont());
  const Size aCell = GetOutputSizePixel();
  // The popup starts at the cell's lower edge; for a cell 20 high it becomes 70 high.
  pPopup->SetPositionAndSize(OutputToScreen(Point(0, aCell.Height())),
                             Size(aCell.Width(), aCell.Height() + LISTCELL_POPUP_EXTRA));
  const uint16_t nPos = rList.GetEntryPos(GetCellText());
  if (nPos != LISTBOX_ENTRY_NOTFOUND)
    rList.SelectEntryPos(nPos);
  else
    rList.SetNoSelection();
  pPopup->Enable(true);
  pPopup->Show();
  rList.GrabFocus();
  bBusy = 0;
}

void ListCellWindow::RequestClose(bool bGiveFocusBack) {
  if (bBusy || nCloseDepth || !IsPopupOpen()) return;
  if (!GetListBox().Request(bGiveFocusBack)) return;
  if (pCloseEvent) Application::RemoveUserEvent(pCloseEvent);
  pCloseEvent = Application::PostUserEventLink(Link::Create<&ListCellWindow::CloseHdl>(this), 0);
}

void ListCellWindow::ButtonPressed() {
  ListCellPopupList& rList = GetListBox();
  // With a close already pending, the press lets it run and only makes it return the focus to the
  // edit part.
  if (rList.bRequested)
    rList.bGiveFocusBack = 1;
  else if (IsPopupOpen())
    Close();
  else
    OpenPopup();
}

void ListCellWindow::EntrySelected() {
  const ListCellPopupList& rList = GetListBox();
  SetCellText(rList.GetSelectEntry());
  // A keyboard selection ends here: its text is in the edit part, but the popup stays open for
  // further moves.
  if (ListBox::IsKeyboardSelect()) return;
  // If this makes the list lose the focus, its own request is recorded first and the one below is
  // refused; the edit part has the focus by then in either case.
  pEditPart->GrabFocus();
  RequestClose(true);
}

int32_t ListCellWindow::CloseHdl(void*) {
  // The event has been delivered, so the pointer is cleared before Close could try to remove it.
  pCloseEvent = nullptr;
  Close();
  return 0;
}

void ListCellWindow::Close() {
  if (nCloseDepth) return;
  ++nCloseDepth;
  if (pCloseEvent) {
    Application::RemoveUserEvent(pCloseEvent);
    pCloseEvent = nullptr;
  }
  ListCellPopupList& rList = GetListBox();
  // The focus moves while nCloseDepth is 1, so a request from the list losing it is ignored.
  if (rList.bGiveFocusBack && pEditPart) pEditPart->GrabFocus();
  pPopup->Hide();
  pPopup->Enable(false);
  rList.ClearRequest();
  --nCloseDepth;
}
