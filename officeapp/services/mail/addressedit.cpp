/*
 * Runs the keyboard, focus and drop handling of a one-line edit that feeds a recipient list.
 * Return and a loss of focus both go through HandOver, which turns the text into lines and gives
 * the last one the server an earlier URL drop left in aPendingServer. A drop itself only fills the
 * field. The modify flag is cleared after a hand-over, so leaving the field does not add the same
 * text again.
 */
#include "services/mail/addressedit.h"

#include "app/dragserver.h"
#include "app/keyevent.h"
#include "services/mail/addresslistbox.h"
#include "services/mail/dbdragformats.h"

AddressEdit::AddressEdit(Window* pParentWindow, const ResourceId& rResId, uint16_t nNewKind)
    : Edit(pParentWindow, rResId), nKind(nNewKind) {
  EnableDrop(true);
  (void)DbDragFormats::FieldDataFormat();
}

AddressEdit::AddressEdit(Window* pParentWindow, uint16_t nWinStyle, uint16_t nNewKind)
    : Edit(pParentWindow, nWinStyle), nKind(nNewKind) {
  EnableDrop(true);
  (void)DbDragFormats::FieldDataFormat();
}

AddressEdit::~AddressEdit() = default;

// Callers test pRecipients first, as it is used here without a check. AddAddresses gives -1 when
// it added no line, for example for a duplicate; the pending server is then dropped, so it cannot
// end up on an address typed later.
int32_t AddressEdit::HandOver() {
  const int32_t nPos = pRecipients->AddAddresses(GetText());
  if (!aPendingServer.IsEmpty()) {
    if (nPos >= 0) pRecipients->SetServerText(static_cast<uint16_t>(nPos), aPendingServer);
    aPendingServer = String();
  }
  AddressListBox::InvalidateSendSlots();
  return nPos;
}

bool AddressEdit::DeleteSelectionToEnd() {
  const Selection aSel = GetSelection();
  // False lets Delete go on to the base class, which handles the key when nothing is selected.
  if (aSel.nMin == aSel.nMax) return false;
  DeleteSelected();
  const auto nEnd = static_cast<int32_t>(GetText().Len());
  SetSelection(Selection{nEnd, nEnd});
  return true;
}

void AddressEdit::KeyInput(const KeyEvent& rEvent) {
  switch (rEvent.aKeyCode.GetCode()) {
    case KEY_RETURN:
      if (nKind == ADDRESS_EDIT_SUBJECT) {
        aFocusBodyHdl.Call(this);
      } else if (pRecipients) {
        HandOver();
        // The text stays but is fully selected, so the next character typed replaces it.
        SetSelection(Selection{0, static_cast<int32_t>(GetText().Len())});
        ClearModifyFlag();
      }
      return;
    case KEY_ESCAPE: SetText(String()); return;
    case KEY_BACKSPACE:
      // The completed tail goes, and the key then takes the character before it.
      if (nKind == ADDRESS_EDIT_ADDRESS) DeleteSelectionToEnd();
      break;
    case KEY_DELETE:
      if (nKind == ADDRESS_EDIT_ADDRESS && DeleteSelectionToEnd()) return;
      break;
    default: break;
  }
  Edit::KeyInput(rEvent);
}

void AddressEdit::LoseFocus() {
  if (IsModified() && nKind == ADDRESS_EDIT_ADDRESS && pRecipients) {
    const int32_t nPos = HandOver();
    if (nPos >= 0) pRecipients->SelectEntryPos(static_cast<uint16_t>(nPos));
  }
  ClearModifyFlag();
  Edit::LoseFocus();
}

bool AddressEdit::QueryDrop(void* pDropEvent) {
  return TakesDrops() && AddressListBox::AcceptsDrop(*static_cast<DropEvent*>(pDropEvent));
}

bool AddressEdit::ExecuteDrop(void* pDropEvent) {
  (void)pDropEvent;
  if (!TakesDrops()) return false;
  AddressListBox::WalkDrop(pRecipients,
                           [this](const String& rText, const String& rServer, bool bUrl) {
                             SetText(rText);
                             if (!bUrl) return;
                             // The URL's server waits for the line the text becomes.
                             aPendingServer = rServer;
                             // Without the flag LoseFocus would not hand the dropped address over.
                             SetModifyFlag();
                             GrabFocus();
                           });
  return false;
}
