// AddressEdit: the compose window's one-line edit in which an address is typed (kind 0), or
// its subject field (kind 1: no drops, Return moves on to the body). Return, and leaving the
// field after a change, hand a typed address to the recipient list; a newsgroup dropped with
// its server keeps the server for the line it becomes.
#pragma once

#include <cstdint>

#include "controls/edit.h"
#include "kutils/link.h"
#include "kutils/string.h"

class AddressListBox;

constexpr uint16_t ADDRESS_EDIT_ADDRESS = 0;
constexpr uint16_t ADDRESS_EDIT_SUBJECT = 1;

class AddressEdit : public Edit {
 public:
  AddressEdit(Window* pParentWindow, const ResourceId& rResId, uint16_t nNewKind);
  AddressEdit(Window* pParentWindow, uint16_t nWinStyle, uint16_t nNewKind);
  ~AddressEdit() override;

  uint16_t GetKind() const { return nKind; }
  void SetRecipientList(AddressListBox* pList) { pRecipients = pList; }
  AddressListBox* GetRecipientList() const { return pRecipients; }
  const String& GetPendingServer() const { return aPendingServer; }
  // Return in the subject field: the compose window moves the focus to the body.
  void SetFocusBodyHdl(const Link& rLink) { aFocusBodyHdl = rLink; }

  void KeyInput(const KeyEvent& rEvent) override;
  void LoseFocus() override;
  bool QueryDrop(void* pDropEvent) override;
  bool ExecuteDrop(void* pDropEvent) override;

 private:
  // The text becomes recipient lines (the pending server goes with the last); its position.
  int32_t HandOver();
  // Removes the selection, the caret at the end of what is left; false without a selection.
  bool DeleteSelectionToEnd();
  bool TakesDrops() const { return nKind == ADDRESS_EDIT_ADDRESS && !IsReadOnly(); }

  uint16_t nKind;
  AddressListBox* pRecipients = nullptr;
  String aPendingServer;
  Link aFocusBodyHdl;
};
