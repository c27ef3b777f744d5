/*
 * Holds the message of a window and moves it between the header and attachment panes, the message
 * cache and a stored file. SetMessage is the turning point: from an entry and a request it settles
 * whether the message is shown or composed, and sets the flags, the thread texts and the list
 * following to match. SendMessage and StoreMessage later fill the entry from the panes, hand it
 * over and let go of it. They go by nOpeningRequest, so it has to be right before they run. While
 * a folder message is shown, moves of the framework's list arrive in Notify and lead back to
 * SetMessage.
 */
#include "services/mail/offmessageview_impl.h"

#include <new>

#include "app/keyevent.h"
#include "app/messagedialog.h"
#include "app/tlvresid.h"
#include "kotlib/uint16item.h"
#include "services/mail/messagelistaccess.h"
#include "services/mail/messageslots.h"
#include "tavfrm/mailservice.h"
#include "tavfrm/idhint.h"
#include "tavfrm/messagelist.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/messagerequestitem.h"
#include "tavfrm/slotrecord.h"
#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "services/mail/messageids.h"
#include "services/mail/messagelayout.h"
#include "services/mail/messagepanes.h"
#include "services/mail/offmessagedoc_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagestorecontext.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/voiditem.h"

// The old view is not used: a view made from another one finds its message through the document of
// its own frame.
OffMessageView_Impl::OffMessageView_Impl(ViewFrame& rOnFrame, ViewShell*)
    : ViewShell(rOnFrame, MESSAGE_VIEW_FLAGS), nOpeningRequest(OPEN_MESSAGE_NEW) {
  SetInterfaceId(MESSAGE_VIEW_INTERFACE);
  DocumentShell* pDocument = GetDocument();
  if (pDocument && pDocument->IsA(OffMessageDoc_Impl::StaticType()))
    pMessageDoc = static_cast<OffMessageDoc_Impl*>(pDocument);
  // On a document of another type the view goes without one, which is why the uses of pMessageDoc
  // below test for null.
  if (!pMessageDoc) return;
  pMessageDoc->SetView(this);
  // A loaded file's message is shown as it stands.
  if (MessageCacheEntry* pLoaded = pMessageDoc->GetMessageEntry())
    SetMessage(pLoaded, OPEN_MESSAGE_SHOW);
}

OffMessageView_Impl::~OffMessageView_Impl() {
  // Listening ends first, so that no move of the list reaches a view that is being taken apart.
  EndListeningAll();
  // SetMessage sets the showing bit only for an entry handed to it. An outbox entry made by the
  // view itself lacks the bit, and its in-use item is left alone.
  if (pEntry && (nMessageViewFlags & MESSAGE_VIEW_SHOWING))
    (void)pEntry->GetItemSet().Put(BoolItem(MESSAGE_ITEM_IN_USE, false));
  pOutbox = nullptr;
  pAnswered.reset();
  SaveMessageLayout(*this);
  // The document may have a newer view by now; its pointer is cleared only if it still means this
  // one.
  if (pMessageDoc && pMessageDoc->GetView() == this) pMessageDoc->SetView(nullptr);
}

TypeId OffMessageView_Impl::StaticType() {
  static const char cType = 0;
  return &cType;
}

bool OffMessageView_Impl::IsA(TypeId aType) const {
  return aType == StaticType() || ViewShell::IsA(aType);
}

MessageListAccess& OffMessageView_Impl::GetMessageList() const {
  return pListAccess ? *pListAccess : GetFrameworkMessageList();
}

// Asks the outbox for a new message by putting a request item into its item set; the item that Put
// returns carries the new entry as its result. The outbox is kept for the next call. The reference
// is empty when there is no manager or outbox, or when the request is refused or answered by
// another kind of item.
CountedRef<MessageCacheEntry> OffMessageView_Impl::NewOutboxMessage() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  MessageManager* pManager = pApp ? pApp->GetMessageManager() : nullptr;
  if (!pOutbox && pManager) pOutbox = pManager->GetEntry(String(".cache:out:///~"));
  if (!pOutbox) return {};
  MessageRequestItem aRequest(MESSAGE_ITEM_NEW_MESSAGE);
  if (!aRequest.AddArgument(UInt16Item(MESSAGE_ITEM_NEW_KIND, 0))) return {};
  const PoolItem* pAnswer = pOutbox->GetItemSet().Put(aRequest);
  const auto* pDone = pAnswer && pAnswer->IsA(MessageRequestItem::StaticType())
                          ? static_cast<const MessageRequestItem*>(pAnswer)
                          : nullptr;
  return CountedRef<MessageCacheEntry>(pDone ? pDone->GetResult() : nullptr);
}

void OffMessageView_Impl::SetMessage(MessageCacheEntry* pNewEntry, uint16_t nRequest) {
  // The entry may be the one shown now: it stays alive while it is replaced.
  const CountedRef<MessageCacheEntry> pShown(pNewEntry);
  // Another message may be sent from this window again, even after the last one went out.
  bSent = false;
  // The entry shown so far is released before the new one is marked; if both are the same entry,
  // the mark can be set again below.
  if (pEntry) (void)pEntry->GetItemSet().Put(BoolItem(MESSAGE_ITEM_IN_USE, false));
  nMessageViewFlags &= static_cast<uint8_t>(~MESSAGE_VIEW_NO_LOCATION);
  pAnswered.reset();
  aTexts.aAnsweredId = String();
  aTexts.aReferences = String();
  if (pNewEntry && IsAnswerCommand(nRequest)) {
    const MessageItemSet& rItems = pNewEntry->GetItemSet();
    // A reply continues the thread: references "<a> <b>" and the id "<c>" give "<a> <b> <c>", and
    // without earlier references just "<c>". A forwarded message starts with both texts empty.
    if (nRequest != OPEN_MESSAGE_FORWARD) {
      aTexts.aAnsweredId = rItems.GetText(MESSAGE_ITEM_ID);
      aTexts.aReferences = rItems.GetText(MESSAGE_ITEM_REFERENCES);
      if (!aTexts.aReferences.IsEmpty()) aTexts.aReferences += ' ';
      aTexts.aReferences += aTexts.aAnsweredId;
    }
    // A copy is kept, so the answered values stay available whatever becomes of the entry.
    pAnswered = rItems.GetItemSet().Clone();
  }
  bool bAnchored = false;
  bool bAnchor = false;
  if (nRequest == OPEN_MESSAGE_SHOW && pNewEntry) {
    const MessageItemSet& rItems = pNewEntry->GetItemSet();
    aTexts.aLocation = rItems.GetText(MESSAGE_ITEM_LOCATION);
    if (aTexts.aLocation.IsEmpty()) nMessageViewFlags |= MESSAGE_VIEW_NO_LOCATION;
    // The item is there for a message loaded from an "anch" file. Its presence and its value are
    // kept apart, because a false value turns the message into a new one while a missing item does
    // not by itself.
    if (rItems.HasItem(MESSAGE_ITEM_KEPT)) {
      bAnchored = true;
      bAnchor = rItems.GetBool(MESSAGE_ITEM_KEPT);
    }
  } else {
    aTexts.aLocation = String();
  }
  // A message window inside another frame stays a shown message.
  if (!bAnchor) bAnchor = GetFrame().GetParentFrame() != nullptr;
  const bool bNoLocation = (nMessageViewFlags & MESSAGE_VIEW_NO_LOCATION) != 0;
  // The document forgets its file name except for a shown message without a location, so its
  // destructor no longer considers that file for deletion.
  if (!bNoLocation && pMessageDoc) pMessageDoc->ClearFileName();
  // A shown message becomes a new one if it has no location or carries a false kept item. For
  // example, an empty location in a top window gives OPEN_MESSAGE_NEW; with the kept item true, or
  // inside a parent frame, the request stays OPEN_MESSAGE_SHOW.
  if ((bNoLocation || bAnchored) && !bAnchor) nRequest = OPEN_MESSAGE_NEW;
  pEntry = pNewEntry;
  if (bAnchored && !bAnchor && pEntry)
    (void)pEntry->GetItemSet().Put(BoolItem(MESSAGE_ITEM_IN_USE, true));
  nOpeningRequest = nRequest;
  // A message of a mail folder after one of a news group is no news.
  nMessageViewFlags &= static_cast<uint8_t>(~MESSAGE_VIEW_NEWS);
  // These bits describe the entry handed in. They are settled before an outbox entry is made
  // below, so a fresh message counts neither as received nor as showing.
  if (pEntry)
    nMessageViewFlags |= MESSAGE_VIEW_RECEIVED | MESSAGE_VIEW_SHOWING;
  else
    nMessageViewFlags &= static_cast<uint8_t>(~(MESSAGE_VIEW_RECEIVED | MESSAGE_VIEW_SHOWING));
  const std::string aLocation = aTexts.aLocation.GetStr();
  if (aLocation.starts_with("news://"))
    nMessageViewFlags |= MESSAGE_VIEW_NEWS;
  else if (aLocation.starts_with("out://"))
    nMessageViewFlags &= static_cast<uint8_t>(~MESSAGE_VIEW_RECEIVED);
  const bool bWithSource =
      pMessageDoc && (pMessageDoc->GetMessageDocFlags() & MESSAGE_DOC_WITH_SOURCE) != 0;
  // An empty new mail gets its outbox entry at once; with a source document this step is left out.
  if (!pEntry && nRequest == OPEN_MESSAGE_NEW && !bWithSource) pEntry = NewOutboxMessage();
  // Uses the request as changed above: a message turned into a new one stops following the list,
  // so a step in the folder cannot replace it.
  FollowList(nRequest == OPEN_MESSAGE_SHOW && pEntry &&
             pEntry->GetKind() == MessageEntryKind::FolderMessage);
  // The panes get their item set only when both exist; null tells them that there is no message.
  if (pComposePane && pAttachPane) {
    MessageItemSet* pSet = pEntry ? &pEntry->GetItemSet() : nullptr;
    pComposePane->SetDocumentItemSet(pSet);
    pAttachPane->SetDocumentItemSet(pSet);
  }
  InvalidateSlots();
}

MessageList* OffMessageView_Impl::FrameworkList() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  MessageManager* pManager = pApp ? pApp->GetMessageManager() : nullptr;
  return pManager ? &pManager->GetMessageList() : nullptr;
}

void OffMessageView_Impl::FollowList(bool bFollow) {
  MessageList* pList = FrameworkList();
  if (!pList) return;
  // The listening test keeps the view registered at most once and makes repeated calls harmless.
  if (bFollow && !IsListening(*pList))
    (void)StartListening(*pList);
  else if (!bFollow && IsListening(*pList))
    (void)EndListening(*pList);
}

void OffMessageView_Impl::Notify(Broadcaster& rBroadcaster, const Hint& rHint) {
  MessageList* pList = FrameworkList();
  if (!pList || &rBroadcaster != static_cast<Broadcaster*>(pList) ||
      !rHint.IsA(IdHint::StaticType()) ||
      static_cast<const IdHint&>(rHint).GetId() != MESSAGE_LIST_HINT_MOVED)
    return;
  const CountedRef<MessageCacheEntry> pCurrent = pList->GetCurrent();
  // An empty current entry leaves the window as it is, and the entry already shown is not set
  // again, which would reset its state for nothing.
  if (pCurrent && pCurrent.Get() != pEntry.Get()) SetMessage(pCurrent.Get(), OPEN_MESSAGE_SHOW);
}

void OffMessageView_Impl::InvalidateSlots() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return;
  for (const SlotRecord* p = GetMessageSlots(); p != GetMessageSlots() + MESSAGE_SLOT_COUNT; ++p) {
    // A slot can be bound in the application's bindings and in the frame's, so both are told.
    pApp->GetBindings().Invalidate(p->nSlotId);
    GetFrame().GetBindings().Invalidate(p->nSlotId);
  }
}

bool OffMessageView_Impl::IsMessageModified() const {
  // A pane that does not exist counts as unchanged.
  return (pComposePane && pComposePane->IsModified()) || (pAttachPane && pAttachPane->IsModified());
}

void OffMessageView_Impl::FillMessageFromPanes() {
  // A shown message's panes hold no fields of their own: they would write empty ones over it.
  if (!pEntry || !IsComposingCommand(nOpeningRequest)) return;
  if (pComposePane) pComposePane->StoreToItemSet(pEntry->GetItemSet());
  if (pAttachPane) pAttachPane->BuildOutgoing(pEntry->GetItemSet());
}

void OffMessageView_Impl::AddRecipientAddress(const String& rAddress) {
  if (pComposePane) pComposePane->AddToAddresses(rAddress);
}

bool OffMessageView_Impl::IsReceivedAnswered() const {
  // An answer is written into a message of its own: the received one stays as it came.
  return pEntry && pEntry->GetKind() == MessageEntryKind::FolderMessage &&
         IsComposingCommand(nOpeningRequest);
}

bool OffMessageView_Impl::SendMessage(bool bClose) {
  // Reports success for a message already handed over, so that PrepareClose can go on to close the
  // window.
  if (bSent) return true;
  // An empty subject is only asked about: RET_NO goes back to the window, any other answer sends
  // the message without one.
  if (pComposePane && pComposePane->FocusSubject().IsEmpty()) {
    QueryMessageDialog aQuery(pComposePane->GetDialogParent(), TlvResId(RID_MESSAGE_NO_SUBJECT));
    if (aQuery.Execute() == RET_NO) return false;
  }
  // A fresh outbox entry is taken when there is none, when the shown message had no location, or
  // when the entry is the received message being answered, which must not be overwritten.
  if (!pEntry || (nMessageViewFlags & MESSAGE_VIEW_NO_LOCATION) || IsReceivedAnswered())
    pEntry = NewOutboxMessage();
  if (!pEntry) return false;
  if (!pComposePane || !pComposePane->CanSend()) {
    ErrorMessageDialog aError(pComposePane ? pComposePane->GetDialogParent() : nullptr,
                              TlvResId(RID_MESSAGE_CANNOT_SEND));
    (void)aError.Execute();
    // Both references go, so the next attempt fetches the outbox again and starts with a new
    // entry.
    pOutbox = nullptr;
    pEntry = nullptr;
    return false;
  }
  FillMessageFromPanes();
  MessageItemSet& rItems = pEntry->GetItemSet();
  // The answered id goes with replies to the sender or the group; a follow-up carries the
  // references alone.
  if (nOpeningRequest == OPEN_MESSAGE_REPLY || nOpeningRequest == OPEN_MESSAGE_GROUP_REPLY)
    (void)rItems.Put(StringItem(MESSAGE_ITEM_ANSWERED_ID, aTexts.aAnsweredId));
  if (nOpeningRequest == OPEN_MESSAGE_REPLY || nOpeningRequest == OPEN_MESSAGE_GROUP_REPLY ||
      nOpeningRequest == OPEN_MESSAGE_FOLLOWUP)
    (void)rItems.Put(StringItem(MESSAGE_ITEM_REFERENCES, aTexts.aReferences));
  // Putting this item is the act of sending, so the panes' values and the thread texts have to be
  // in the set before it.
  if (!rItems.Put(VoidItem(MESSAGE_ITEM_SEND))) {
    // The cache refused: an address the message library cannot read, no server for a
    // recipient, a server that did not take it. The message stays to be mended and sent.
    ErrorMessageDialog aError(pComposePane->GetDialogParent(), TlvResId(RID_MESSAGE_CANNOT_SEND));
    (void)aError.Execute();
    return false;
  }
  // Handed over: the entry goes; a window a frame's broadcast asked to keep stays open.
  pEntry = nullptr;
  // Set before the window is closed, so that a send request arriving during the close finds the
  // message already gone.
  bSent = true;
  InvalidateSlots();
  const bool bKeepOpen = pAttachPane && pAttachPane->TakeNotifiedFrame();
  if (bClose && !bKeepOpen) {
    // With this bit set, PrepareClose without UI agrees at once. Nothing after DoClose touches the
    // view's members.
    if (pMessageDoc)
      pMessageDoc->SetMessageDocFlags(pMessageDoc->GetMessageDocFlags() |
                                      MESSAGE_DOC_CLOSE_ANSWERED);
    (void)GetFrame().DoClose(false);
  }
  return true;
}

bool OffMessageView_Impl::StoreMessage(bool bStampSender, Stream& rTarget) {
  bool bCreated = false;
  // A received message being answered is not written over: the stored file then refers to a new
  // outbox entry.
  if (!pEntry || IsReceivedAnswered()) {
    pEntry = NewOutboxMessage();
    bCreated = true;
    if (!pEntry) return false;
  }
  MessageItemSet& rItems = pEntry->GetItemSet();
  // Items set through SetAnsweredItems for a request that is no answer are copied as a range into
  // the new entry; in the other cases the panes supply the values.
  if (bCreated && pAnswered && !IsAnswerCommand(nOpeningRequest))
    (void)rItems.PutRange(*pAnswered, MESSAGE_ITEM_STORED_FIRST, MESSAGE_ITEM_STORED_LAST);
  else
    FillMessageFromPanes();
  if (bStampSender) {
    FrameworkApplication* pApp = FrameworkApplication::Get();
    MessageManager* pManager = pApp ? pApp->GetMessageManager() : nullptr;
    const String aSender = pManager ? pManager->GetMailService().GetSenderAddress() : String();
    // Without a known sender address the From item stays as it was instead of being emptied.
    if (!aSender.IsEmpty()) (void)rItems.Put(StringItem(MESSAGE_ITEM_FROM, aSender));
  }
  (void)rItems.Put(
      BoolItem(MESSAGE_ITEM_KEPT, !IsComposingCommand(nOpeningRequest) && !bStampSender));
  // Commit reports success as 0. The entry is released only after the commit, since rItems refers
  // into it and the store context works on it.
  const bool bStored = MessageStoreContext(rTarget, *pEntry).Commit() == 0;
  pEntry = nullptr;
  return bStored;
}

bool OffMessageView_Impl::KeyInput(const KeyEvent& rEvent) {
  const KeyCode& rKey = rEvent.aKeyCode;
  // Only the Ctrl bit and the key are looked at: Shift or Alt may be held as well.
  if ((rKey.GetModifier() & KEY_CTRL) && (rKey.GetCode() == KEY_DOWN || rKey.GetCode() == KEY_UP)) {
    // The step goes through the application's dispatcher, as a menu command would. The key counts
    // as handled even if the command was not carried out, so it does not reach the base class.
    if (FrameworkApplication* pApp = FrameworkApplication::Get())
      (void)pApp->GetDispatcher().Execute(rKey.GetCode() == KEY_DOWN ? SLOT_MAIL_NEXT : SLOT_MAIL_PREV,
                                          CALLMODE_KEYBOARD);
    return true;
  }
  return ViewShell::KeyInput(rEvent);
}

void OffMessageView_Impl::Activate() {
  // The document's slot interceptor joins the view's dispatcher once the message slots exist;
  // until then the view has nothing to connect.
  ViewShell::Activate();
}

uint16_t OffMessageView_Impl::GetIconId() const { return RID_MESSAGE_ICON; }

String OffMessageView_Impl::GetClassIdText() const { return OffMessageDoc_Impl::GetClassIdText(); }

void OffMessageView_Impl::InnerResizePixel(const Point& rPos, const Size& rSize) {
  // No border on any side: the frames fill the window.
  ViewShell::OuterResizePixel(rPos, rSize);
}

ViewShell* OffMessageView_Impl::CreateAnother(ViewFrame& rOtherFrame) {
  // Null when memory for the view runs out, as in CreateMessageView below.
  return new (std::nothrow) OffMessageView_Impl(rOtherFrame, this);
}

ViewShell* CreateMessageView(ViewFrame* pFrame, ViewShell* pOldView) {
  return pFrame ? new (std::nothrow) OffMessageView_Impl(*pFrame, pOldView) : nullptr;
}
