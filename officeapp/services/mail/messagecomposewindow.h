// MessageComposeWindow: the window of a message window's header frame ("mail-header"). While a
// message is written it shows the recipient kinds, the address edit with completion from the
// address book, the recipient lines, the subject, the sender and two options; while a
// received message is read it shows only the header control. It fills itself from the message
// document's item set and writes the header back before sending.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/window.h"
#include "controls/button.h"
#include "controls/fixed.h"
#include "controls/listbox.h"
#include "kotlib/listener.h"
#include "kutils/countedobject.h"
#include "kutils/date.h"
#include "kutils/string.h"
#include "kutils/time.h"
#include "services/mail/addressedit.h"
#include "services/mail/addresslistbox.h"
#include "services/mail/messageheadercontrol.h"
#include "services/mail/messagepanes.h"
#include "tavfrm/urlhandler.h"

class MessageItemSet;
class OffMessageView_Impl;
class ViewFrame;

constexpr uint16_t RID_COMPOSE_WINDOW = 16521;

// The choice list's entries carry these.
constexpr uint32_t COMPOSE_CHOICE_NORMAL = 1;

class MessageComposeWindow final : public Window,
                                   public Listener,
                                   public MessageHeaderPane,
                                   public UrlPane {
 public:
  // pView may be null (a window of its own, without a message window around it).
  MessageComposeWindow(Window* pParentWindow, ViewFrame* pNewFrame, OffMessageView_Impl* pView);
  ~MessageComposeWindow() override;

  // With an item set the window follows it and fills itself from it; without one it shows the
  // header control (emptied for a window without a message) and hides the editing controls.
  void SetDocumentItemSet(MessageItemSet* pSet) override;
  void FillFromItemSet(MessageItemSet& rSet);
  void StoreToItemSet(MessageItemSet& rSet) override;
  bool CanSend() const override;
  // The subject edit takes the answer's subject.
  void SubjectForAnswer(const String& rSubject, uint16_t nRequest);
  void CompleteAddress();
  void LoadAddressBookAddresses();
  void AddToAddresses(const String& rText) override;
  void FocusBody();
  void ClearModified();
  static uint32_t FieldDataFormat();

  bool IsModified() const override;
  String GetSubjectText() const override;
  String GetSenderText() const override;
  void GetSendTime(Date& rDate, Time& rTime) const override;
  String GetToText() const override;
  uint16_t GetRecipientCount() const override { return aRecipients.GetEntryCount(); }
  String FocusSubject() override;
  Window* GetDialogParent() override { return this; }

  bool IsComposing() const { return bComposing; }
  uint16_t GetRequest() const;
  AddressEdit& GetAddressEdit() { return aAddressEdit; }
  AddressListBox& GetRecipients() { return aRecipients; }
  AddressEdit& GetSubjectEdit() { return aSubjectEdit; }
  ListBox& GetKinds() { return aKinds; }
  FixedText& GetSenderLabel() { return aSenderLabel; }
  MessageHeaderControl& GetHeaderControl() { return aHeader; }
  const std::vector<String>* GetCompletions() const { return pCompletions.get(); }

  void Resize() override;
  Window* GetPaneWindow() override { return this; }
  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;

 private:
  void FillKindLists();
  void ShowEditing(bool bShow);
  void FillComposing(MessageItemSet& rSet);
  void FillReading(MessageItemSet& rSet);
  void SetSenderLabel(const String& rSender);
  int32_t AddressModifyHdl(Edit* pEdit);
  int32_t FocusBodyHdl(AddressEdit* pEdit);

  FixedText aAddressLabel;
  AddressEdit aAddressEdit;
  AddressListBox aRecipients;
  FixedText aSubjectLabel;
  AddressEdit aSubjectEdit;
  FixedText aSenderLabel;
  CheckBox aOption;
  FixedText aChoiceLabel;
  AddressListBox aChoices;
  GroupBox aGroup;
  ListBox aKinds;
  MessageHeaderControl aHeader;
  String aSenderPrefix;

  String aSubject;
  String aSender;
  String aTo;
  Date aSendDate;
  Time aSendTime;
  std::unique_ptr<std::vector<String>> pCompletions;
  bool bSavedOption = false;
  uint16_t nSavedChoice = 0;
  bool bComposing = false;
  bool bCompleting = false;
  // The resource's layout: the right margin of the edits, the controls at the right edge.
  int32_t nRightMargin = 0;
  int32_t nGroupLeft = 0;
  int32_t nBaseWidth = 0;
  ViewFrame* pFrame;
  OffMessageView_Impl* pMessageView;
  CountedRef<MessageItemSet> pItems;
  uint8_t nFlags = 0x01;
};
