// OffMessageView_Impl: the view of a message document. Its frame is divided into the three
// frames of a message window (services/mail/messagelayout.h); the view keeps the state of the
// message shown or composed: the request that opened it, the panes of the header and the
// attachments, the entry of the message and the texts of its account and thread.
#pragma once

#include <cstdint>
#include <memory>

#include "kotlib/itemset.h"
#include "kotlib/listener.h"
#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "tavfrm/messagecacheentry.h"
#include "tavfrm/viewshell.h"

class ItemSet;
class MessageAttachPane;
class MessageHeaderPane;
class MessageList;
class MessageListAccess;
class OffMessageDoc_Impl;
class Request;
class Stream;

// The view's flags: 129, a window of its own without margin.
constexpr uint16_t MESSAGE_VIEW_FLAGS = VIEW_FLAG_WINDOW | VIEW_FLAG_NO_MARGIN;

// Bits of `MessageViewFlags`.
constexpr uint8_t MESSAGE_VIEW_NO_LOCATION = 0x01;
constexpr uint8_t MESSAGE_VIEW_RECEIVED = 0x02;
constexpr uint8_t MESSAGE_VIEW_NEWS = 0x04;
constexpr uint8_t MESSAGE_VIEW_SHOWING = 0x08;
constexpr uint8_t MESSAGE_VIEW_ADDRESS_BOOK = 0x10;
constexpr uint8_t MESSAGE_VIEW_NEWSGROUPS = 0x20;

// The texts the opener and the show operation fill.
struct MessageViewTexts {
  String aLocation;      // item 545: "news://..." for news, "out://..." for the outbox
  String aAnsweredId;    // sent as item 520
  String aReferences;    // sent as item 528
  String aSender;        // the account's sender address
  String aFurther;       // the further account text
  String aMailAccount;
  String aNewsAccount;
  String aNewsText;      // the URL of a new mail started from this one
};

// A view showing a message of a folder follows the framework's message list: the message the
// list moves to (by a step or by deleting) is shown in its place.
class OffMessageView_Impl final : public ViewShell, public Listener {
 public:
  OffMessageView_Impl(ViewFrame& rOnFrame, ViewShell* pOldView);
  ~OffMessageView_Impl() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  uint16_t GetOpeningRequest() const { return nOpeningRequest; }
  void SetOpeningRequest(uint16_t nRequest) { nOpeningRequest = nRequest; }
  uint8_t GetPresetFormats() const { return nPresetFormats; }
  void SetPresetFormats(uint8_t nFormats) { nPresetFormats = nFormats; }
  uint8_t GetMessageViewFlags() const { return nMessageViewFlags; }
  void SetMessageViewFlags(uint8_t nNewFlags) { nMessageViewFlags = nNewFlags; }

  MessageHeaderPane* GetComposePane() const { return pComposePane; }
  void SetComposePane(MessageHeaderPane* pPane) { pComposePane = pPane; }
  MessageAttachPane* GetAttachPane() const { return pAttachPane; }
  void SetAttachPane(MessageAttachPane* pPane) { pAttachPane = pPane; }
  OffMessageDoc_Impl* GetMessageDocument() const { return pMessageDoc; }
  ItemSet* GetAnsweredItems() const { return pAnswered.get(); }
  void SetAnsweredItems(std::unique_ptr<ItemSet> pSet) { pAnswered = std::move(pSet); }
  MessageCacheEntry* GetMessageEntry() const { return pEntry.Get(); }
  MessageViewTexts& GetTexts() { return aTexts; }
  // The message set the opening request handed over to answer (held, not shown).
  MessageCacheEntry* GetHeldAnswer() const { return pHeld.Get(); }
  void SetHeldAnswer(MessageCacheEntry* pSet) { pHeld = pSet; }
  // The folder's message list the slots walk: the framework's unless another was given.
  MessageListAccess& GetMessageList() const;
  void SetMessageList(MessageListAccess* pList) { pListAccess = pList; }

  // Shows the entry (none: no message) as the request asks.
  void SetMessage(MessageCacheEntry* pNewEntry, uint16_t nRequest);
  // The header or attachment pane reports a change.
  bool IsMessageModified() const;
  // Hands the message to the cache for sending; true when it was taken (or was taken before:
  // a window kept open after sending never sends its message twice).
  bool SendMessage(bool bClose);
  bool IsSent() const { return bSent; }
  // Keeps the message in the cache and writes the stored file that refers to it into the
  // target; false when either failed.
  [[nodiscard]] bool StoreMessage(bool bStampSender, Stream& rTarget);
  // The panes write the message into the entry's items: the header, then the outgoing message.
  void FillMessageFromPanes();
  // A To line for the address in the header pane.
  void AddRecipientAddress(const String& rAddress);

  // The message document's slots (.MailDelete ... .SpellOnline) and their states.
  void Execute(Request& rRequest);
  void GetState(ItemSet& rState);
  // The states of all the document's slots are asked again.
  void InvalidateSlots();

  bool KeyInput(const KeyEvent& rEvent) override;
  void Activate() override;
  uint16_t GetIconId() const override;
  String GetClassIdText() const override;
  void InnerResizePixel(const Point& rPos, const Size& rSize) override;
  ViewShell* CreateAnother(ViewFrame& rOtherFrame) override;
  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;

 private:
  // The outbox, made when first needed; a new message entry from it.
  CountedRef<MessageCacheEntry> NewOutboxMessage();
  bool IsReceivedAnswered() const;
  static MessageList* FrameworkList();
  void FollowList(bool bFollow);
  void ShowAddressBook();
  void AnswerMessage(uint16_t nSlot);
  void DeleteMessage(uint16_t nSlot);

  uint16_t nOpeningRequest;
  uint8_t nPresetFormats = 0;
  uint8_t nMessageViewFlags = 0;
  MessageHeaderPane* pComposePane = nullptr;
  MessageAttachPane* pAttachPane = nullptr;
  OffMessageDoc_Impl* pMessageDoc = nullptr;
  std::unique_ptr<ItemSet> pAnswered;
  CountedRef<MessageCacheEntry> pEntry;
  CountedRef<MessageCacheEntry> pOutbox;
  CountedRef<MessageCacheEntry> pHeld;
  MessageListAccess* pListAccess = nullptr;
  bool bSent = false;
  MessageViewTexts aTexts;
};

// The view factory's creation function.
ViewShell* CreateMessageView(ViewFrame* pFrame, ViewShell* pOldView);
