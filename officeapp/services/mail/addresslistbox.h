// AddressListBox: the compose window's list of recipient lines, each the kind's label, ": "
// and one address, with the server a news line was dropped with kept beside it; in any other
// kind than 0 a plain choice list without drops and deletion. The kind list is the compose
// window's list of recipient kinds, whose entries carry the kind (0 To, 1 Cc, 2 Bcc,
// 3 Newsgroups) as entry data.
//
// Drops of a recipient list (kind 0, not locked) and of the address edit take, item by item:
// a URL of a mail address (kind 4) or of a newsgroup (kind 6), a text, a cell of the database
// browser ("TBX-FIELDDATAFORMAT") or the e-mail addresses of its rows ("TBX-DATAFORMAT").
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "controls/listbox.h"
#include "kutils/string.h"

constexpr uint16_t ADDRESS_KIND_TO = 0;
constexpr uint16_t ADDRESS_KIND_CC = 1;
constexpr uint16_t ADDRESS_KIND_BCC = 2;
constexpr uint16_t ADDRESS_KIND_NEWSGROUPS = 3;

// Bit of the change flags: a line was added.
constexpr uint16_t ADDRESS_LIST_CHANGED = 0x0001;

struct DropEvent;

class AddressListBox : public ListBox {
 public:
  AddressListBox(Window* pParentWindow, const ResourceId& rResId, uint16_t nNewKind);
  AddressListBox(Window* pParentWindow, uint16_t nWinStyle, uint16_t nNewKind);
  ~AddressListBox() override;

  uint16_t GetKind() const { return nKind; }
  bool IsLocked() const { return nLocked != 0; }
  void SetLocked(bool bLocked) { nLocked = bLocked ? 1 : 0; }
  uint16_t GetChangeFlags() const { return nChangeFlags; }
  void SetChangeFlags(uint16_t nFlags) { nChangeFlags = nFlags; }
  void SetKindList(ListBox* pList) { pKindList = pList; }
  ListBox* GetKindList() const { return pKindList; }

  // Adds a line per address of the text (split as AddressList splits it) that is not a line
  // yet; a text that starts with "news:" goes to the Newsgroups kind. The position of the
  // last line added, or -1.
  int32_t AddAddresses(const String& rText);
  void SelectKind(uint16_t nKind);
  bool IsKind(uint16_t nKind) const;

  // The server text of a line (empty when it has none); the list keeps a copy.
  String GetServerText(uint16_t nPos) const;
  void SetServerText(uint16_t nPos, const String& rServer);
  void RemoveLine(uint16_t nPos);
  void ClearLines();

  void KeyInput(const KeyEvent& rEvent) override;
  bool QueryDrop(void* pDropEvent) override;
  bool ExecuteDrop(void* pDropEvent) override;

  // The drop rules both address controls share. Accepts: some item is a URL of kind 4, of
  // kind 6 with a path longer than one character, or carries a text or a database format.
  static bool AcceptsDrop(DropEvent& rEvent);
  // Walks the items: each one found is handed to rTake (its text, the URL's server and whether it
  // was a URL); a URL item selects the kind in the recipient list first. A URL, a text or a cell
  // ends the walk.
  static void WalkDrop(AddressListBox* pRecipients,
                       const std::function<void(const String&, const String&, bool)>& rTake);
  // The send slots see the new recipients.
  static void InvalidateSendSlots();

 private:
  bool TakesDrops() const { return nKind == 0 && nLocked == 0; }

  uint16_t nKind;
  uint16_t nLocked = 0;
  uint16_t nChangeFlags = 0;
  ListBox* pKindList = nullptr;
  std::vector<String> aServers;  // one per line
};
