/*
 * Keeps recipient lines in a list box and turns typed or dropped text into such lines. Text from
 * any source ends in AddAddresses, which takes the label from the entry selected in the kind list,
 * so a drop has to select the kind before it passes its text on. aServers runs parallel to the
 * lines by position and changes with every insertion and removal made here. AcceptsDrop and
 * WalkDrop are static because the address edit uses them too, with its own way of taking the text.
 */
#include "services/mail/addresslistbox.h"

#include "app/dragserver.h"
#include "app/keyevent.h"
#include "kotlib/urldragitem.h"
#include "kutils/url.h"
#include "services/mail/addresslist.h"
#include "services/mail/dbdragformats.h"
#include "services/mail/messageids.h"
#include "services/mail/readdroppedemailaddresses.h"
#include "tavfrm/bindings.h"
#include "tavfrm/frameworkapplication.h"

namespace {

// The URL of a URL item, without the cache's prefix; not valid for an item without one.
Url ItemUrl(uint16_t nItem) {
  String aText;
  String aTitle;
  if (!UrlDragItem::Read(nItem, aText, aTitle)) return Url();
  // The prefix is seven characters long and is compared without regard to case; left in place, it
  // would be read as part of the URL.
  if (aText.Copy(0, 7).EqualsIgnoreCase(String(".cache:"))) aText.Erase(0, 7);
  return Url(aText);
}

}  // namespace

AddressListBox::AddressListBox(Window* pParentWindow, const ResourceId& rResId, uint16_t nNewKind)
    : ListBox(pParentWindow, rResId), nKind(nNewKind) {
  EnableDrop(true);
  (void)DbDragFormats::FieldDataFormat();
}

AddressListBox::AddressListBox(Window* pParentWindow, uint16_t nWinStyle, uint16_t nNewKind)
    : ListBox(pParentWindow, nWinStyle), nKind(nNewKind) {
  EnableDrop(true);
  (void)DbDragFormats::FieldDataFormat();
}

AddressListBox::~AddressListBox() = default;

void AddressListBox::SelectKind(uint16_t nNewKind) {
  if (!pKindList) return;
  // The kind is looked up by entry data and not used as a position, so the kind list may be in any
  // order. A kind it lacks leaves the selection as it is.
  const uint16_t nPos = pKindList->GetEntryPos(static_cast<uint32_t>(nNewKind));
  if (nPos != LISTBOX_ENTRY_NOTFOUND) pKindList->SelectEntryPos(nPos);
}

bool AddressListBox::IsKind(uint16_t nWhich) const {
  if (!pKindList || pKindList->GetSelectEntryCount() == 0) return false;
  return pKindList->GetEntryData(pKindList->GetSelectEntryPos()) == nWhich;
}

int32_t AddressListBox::AddAddresses(const String& rText) {
  if (rText.IsEmpty()) return -1;
  // Remembered because a "news:" text switches the kind only long enough to read its label. With
  // To selected, "news:a,b" adds a and b under the newsgroup label, and To is selected again
  // afterwards. If nothing was selected before, the newsgroup kind stays selected.
  const uint16_t nOldKind = pKindList && pKindList->GetSelectEntryCount()
                                ? pKindList->GetSelectEntryPos()
                                : LISTBOX_ENTRY_NOTFOUND;
  String aText = rText;
  const bool bNews = aText.Copy(0, 5).EqualsIgnoreCase(String("news:"));
  if (bNews) {
    aText.Erase(0, 5);
    SelectKind(ADDRESS_KIND_NEWSGROUPS);
  }
  String aPrefix;
  if (pKindList && pKindList->GetSelectEntryCount())
    aPrefix = pKindList->GetSelectEntry() + String(": ");
  if (bNews && nOldKind != LISTBOX_ENTRY_NOTFOUND) pKindList->SelectEntryPos(nOldKind);

  int32_t nResult = -1;
  for (const String& rAddress : AddressList::Split(aText)) {
    const String aLine = aPrefix + rAddress;
    // The whole line is compared, label included, so one address can stand under both To and Cc
    // but not twice under the same kind.
    if (GetEntryPos(aLine) != LISTBOX_ENTRY_NOTFOUND) continue;
    const uint16_t nPos = InsertEntry(aLine);
    if (nPos == LISTBOX_ENTRY_NOTFOUND) continue;
    // The empty server goes in at the position the list box chose, which moves the servers of
    // later lines along with their lines. The position is capped at the vector's size to keep the
    // iterator valid.
    aServers.insert(aServers.begin() + std::min<size_t>(nPos, aServers.size()), String());
    nChangeFlags |= ADDRESS_LIST_CHANGED;
    nResult = nPos;
  }
  return nResult;
}

String AddressListBox::GetServerText(uint16_t nPos) const {
  return nPos < aServers.size() ? aServers[nPos] : String();
}

void AddressListBox::SetServerText(uint16_t nPos, const String& rServer) {
  if (nPos < aServers.size()) aServers[nPos] = rServer;
}

// Lines have to be removed here and not with RemoveEntryAt alone, or the servers after the
// position would belong to the wrong lines.
void AddressListBox::RemoveLine(uint16_t nPos) {
  if (nPos >= GetEntryCount()) return;
  RemoveEntryAt(nPos);
  if (nPos < aServers.size()) aServers.erase(aServers.begin() + nPos);
}

void AddressListBox::ClearLines() {
  Clear();
  aServers.clear();
}

void AddressListBox::InvalidateSendSlots() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  // Without an application object there are no bindings to tell.
  if (!pApp) return;
  pApp->GetBindings().Invalidate(SLOT_MAIL_SEND);
  pApp->GetBindings().Invalidate(SLOT_MAIL_SEND_FRAME);
}

void AddressListBox::KeyInput(const KeyEvent& rEvent) {
  if (rEvent.aKeyCode.GetCode() != KEY_DELETE) {
    ListBox::KeyInput(rEvent);
    return;
  }
  // Delete is swallowed in a locked list and in other kinds; it does not reach the base class.
  if (!TakesDrops() || GetSelectEntryCount() == 0) return;
  const uint16_t nPos = GetSelectEntryPos();
  RemoveLine(nPos);
  if (GetEntryCount() > 0)
    SelectEntryPos(nPos < GetEntryCount() ? nPos : static_cast<uint16_t>(GetEntryCount() - 1));
  InvalidateSendSlots();
}

bool AddressListBox::AcceptsDrop(DropEvent& rEvent) {
  const uint16_t nCount = DragServer::GetItemCount();
  bool bAccept = false;
  // One usable item is enough, so the loop ends at the first; WalkDrop later goes through the
  // items again by itself.
  for (uint16_t n = 0; n < nCount && !bAccept; ++n) {
    const Url aUrl = ItemUrl(n);
    bAccept = aUrl.GetProtocol() == URL_PROTOCOL_MAILTO ||
              (aUrl.GetProtocol() == URL_PROTOCOL_NEWS && aUrl.GetPath().Len() > 1) ||
              DragServer::HasFormat(n, 1) ||
              DragServer::HasFormat(n, DbDragFormats::FieldDataFormat()) ||
              DragServer::HasFormat(n, DbDragFormats::DataFormat());
  }
  if (bAccept) rEvent.nAction = DROP_LINK;
  return bAccept;
}

void AddressListBox::WalkDrop(
    AddressListBox* pRecipients,
    const std::function<void(const String&, const String&, bool)>& rTake) {
  const uint16_t nCount = DragServer::GetItemCount();
  for (uint16_t n = 0; n < nCount; ++n) {
    const Url aUrl = ItemUrl(n);
    if (aUrl.IsValid()) {
      const bool bNews = aUrl.GetProtocol() == URL_PROTOCOL_NEWS;
      // A valid URL of another kind is passed over whole, even if its item also carries a text.
      if (!bNews && aUrl.GetProtocol() != URL_PROTOCOL_MAILTO) continue;
      // This comes before rTake, since AddAddresses reads the label from the selected kind. A mail
      // address changes the kind only when Newsgroups is selected; Cc or Bcc stays as the user
      // chose it.
      if (pRecipients) {
        if (bNews)
          pRecipients->SelectKind(ADDRESS_KIND_NEWSGROUPS);
        else if (pRecipients->IsKind(ADDRESS_KIND_NEWSGROUPS))
          pRecipients->SelectKind(ADDRESS_KIND_TO);
      }
      String aPath = aUrl.GetPath();
      // A leading slash belongs to the URL's form and not to the address or group name.
      if (!aPath.IsEmpty() && aPath.GetChar(0) == '/') aPath.Erase(0, 1);
      rTake(aPath, aUrl.GetHost(), true);
      return;
    }
    if (DragServer::HasFormat(n, 1)) {
      rTake(DragServer::GetString(n), String(), false);
      return;
    }
    String aText;
    if (DbDragFormats::ReadItem(n, DbDragFormats::FieldDataFormat(), aText)) {
      String aCell;
      // The walk ends even when the record does not parse, so a malformed cell yields nothing.
      if (DbDragFormats::ParseFieldData(aText, aCell)) rTake(aCell, String(), false);
      return;
    }
    const String aAddresses = ReadDroppedEmailAddresses(n);
    // No return here: rows may be spread over several items, and each item's addresses are handed
    // on in turn.
    if (!aAddresses.IsEmpty()) rTake(aAddresses, String(), false);
  }
}

bool AddressListBox::QueryDrop(void* pDropEvent) {
  return TakesDrops() && AcceptsDrop(*static_cast<DropEvent*>(pDropEvent));
}

bool AddressListBox::ExecuteDrop(void* pDropEvent) {
  (void)pDropEvent;
  if (!TakesDrops()) return false;
  WalkDrop(this, [this](const String& rText, const String& rServer, bool) {
    const int32_t nPos = AddAddresses(rText);
    // With several addresses in one text, only the last line added gets the server.
    if (nPos >= 0 && !rServer.IsEmpty()) SetServerText(static_cast<uint16_t>(nPos), rServer);
  });
  InvalidateSendSlots();
  return false;
}
