// The message view's slots: what the message document's commands do and when they can be
// used, over the folder's message list, the panes and the message cache.
#include <memory>

#include "app/application.h"
#include "app/messagedialog.h"
#include "app/tlvresid.h"
#include "controls/filedialog.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/whichiterator.h"
#include "services/mail/messageids.h"
#include "services/mail/messagelistaccess.h"
#include "services/mail/messagepanes.h"
#include "services/mail/offmessagedoc_impl.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/databaseconnection.h"
#include "tavfrm/databasecursor.h"
#include "tavfrm/databasemanager.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/messagerefitem.h"
#include "tavfrm/request.h"

namespace {

constexpr uint16_t kAttachFileStyle = 0x1004;

// An empty text puts nothing, so an argument the caller already gave under that id stays, and the
// receiver meets no empty item.
void AppendText(ItemSet& rArgs, uint16_t nWhich, const String& rText) {
  if (!rText.IsEmpty()) (void)rArgs.Put(StringItem(nWhich, rText));
}

String ArgumentText(const Request& rRequest, uint16_t nWhich) {
  const auto* p = rRequest.GetArgOf<StringItem>(nWhich);
  return p ? p->GetValue() : String();
}

}  // namespace

// A case that ends with break reaches the InvalidateSlots after the switch, so the states GetState
// gives are asked for again. A case that returns either calls it itself, as the address book and
// newsgroups cases do, or goes without.
void OffMessageView_Impl::Execute(Request& rRequest) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  MessageListAccess& rList = GetMessageList();
  const uint16_t nSlot = rRequest.GetSlot();
  switch (nSlot) {
    case SLOT_MAIL_DELETE:
    case SLOT_MAIL_NEXT_DELETE:
    case SLOT_MAIL_PREV_DELETE:
      DeleteMessage(nSlot);
      break;
    case OPEN_MESSAGE_NEW:
    case SLOT_NEW_MAIL_WITH_SERVER: {
      if (!pApp) break;
      // The caller's arguments are cloned because texts may be added below and the request must
      // keep its own set. Without arguments a fresh set spans the ids 1 to 0xFFFF, so every id put
      // here has a place.
      std::unique_ptr<ItemSet> pArgs =
          rRequest.GetArgs() ? rRequest.GetArgs()->Clone()
                             : std::make_unique<ItemSet>(pApp->GetItemPool(),
                                                         std::initializer_list<WhichRange>{
                                                             {1, 0xFFFF}});
      if (!pArgs) break;
      if (nSlot == SLOT_NEW_MAIL_WITH_SERVER) {
        AppendText(*pArgs, ITEM_OPEN_URL, aTexts.aNewsText);
        AppendText(*pArgs, ITEM_RECIPIENT, aTexts.aSender);
        AppendText(*pArgs, ITEM_MAIL_ACCOUNT, aTexts.aMailAccount);
        AppendText(*pArgs, ITEM_NEWS_ACCOUNT, aTexts.aNewsAccount);
        AppendText(*pArgs, MESSAGE_ITEM_FURTHER, aTexts.aFurther);
      }
      Request aNew(OPEN_MESSAGE_NEW, rRequest.GetCallMode(), std::move(pArgs));
      // The application's own .NewMail, not this document's.
      (void)static_cast<Shell&>(*pApp).ExecuteSlot(aNew);
      return;
    }
    case OPEN_MESSAGE_REPLY:
    case OPEN_MESSAGE_FOLLOWUP:
    case OPEN_MESSAGE_FORWARD:
    case OPEN_MESSAGE_GROUP_REPLY:
      AnswerMessage(nSlot);
      return;
    case SLOT_MAIL_SEND:
      // The wait cursor belongs to the application and not to the view, so ending it after the
      // send touches no member. For the same reason this case returns: the InvalidateSlots below
      // would need the view.
      Application::BeginWaitCursor();
      // The view may be gone afterwards: its window closed.
      (void)SendMessage(true);
      Application::EndWaitCursor();
      return;
    case SLOT_MAIL_FILE: return;
    case SLOT_MAIL_MARK_READ:
      // A toggle: the state set is the opposite of the one GetState shows as the check mark.
      rList.SetCurrentRead(!rList.IsCurrentRead());
      break;
    case SLOT_MARK_MAIL:
      rList.SetCurrentMarked(!rList.IsCurrentMarked());
      break;
    case SLOT_MARK_THREAD_READ: rList.MarkThreadRead(); break;
    case SLOT_MARK_THREAD_UNREAD: rList.MarkThreadUnread(); break;
    case SLOT_MAIL_NEXT: rList.GoToNext(); return;
    case SLOT_MAIL_PREV: rList.GoToPrevious(); return;
    case SLOT_ATTACH_FILE: {
      Window* pParent = pAttachPane ? pAttachPane->GetDialogParent() : nullptr;
      NotifyFileDialog aDialog(pParent, kAttachFileStyle);
      if (aDialog.Execute() == RET_OK && pAttachPane) pAttachPane->AttachFile(aDialog.GetPath());
      return;
    }
    case SLOT_SHOW_ADDRESS_BOOK:
      // When the flag is set the command hides the beamer and clears it. Otherwise ShowAddressBook
      // sets the flag itself, and only if the address table could be opened.
      if (nMessageViewFlags & MESSAGE_VIEW_ADDRESS_BOOK) {
        if (DatabaseManager* pManager = pApp ? pApp->GetDatabaseManager() : nullptr)
          pManager->HideBeamer();
        nMessageViewFlags &= static_cast<uint8_t>(~MESSAGE_VIEW_ADDRESS_BOOK);
      } else {
        ShowAddressBook();
      }
      InvalidateSlots();
      return;
    case SLOT_SHOW_NEWSGROUPS:
      if (DatabaseManager* pManager = pApp ? pApp->GetDatabaseManager() : nullptr)
        pManager->HideBeamer();
      // Address book and newsgroups exclude each other: setting one flag clears the other, here
      // and in ShowAddressBook.
      nMessageViewFlags &= static_cast<uint8_t>(~MESSAGE_VIEW_ADDRESS_BOOK);
      nMessageViewFlags |= MESSAGE_VIEW_NEWSGROUPS;
      InvalidateSlots();
      return;
    case SLOT_AUTO_MAIL:
      if (IsComposingCommand(nOpeningRequest) && rRequest.GetArgs()) {
        const String aAddress = ArgumentText(rRequest, ITEM_MAIL_ADDRESS);
        if (!aAddress.IsEmpty()) AddRecipientAddress(aAddress);
      }
      break;
    default: break;
  }
  InvalidateSlots();
}

void OffMessageView_Impl::DeleteMessage(uint16_t nSlot) {
  Window* pParent = pComposePane ? pComposePane->GetDialogParent() : nullptr;
  QueryMessageDialog aQuery(pParent, TlvResId(RID_MESSAGE_DELETE_QUERY));
  if (aQuery.Execute() == RET_NO) return;
  MessageListAccess& rList = GetMessageList();
  // Asked before the deletion, which changes the list: with neither a next nor a previous message,
  // the current one is the last left.
  const bool bOthers = rList.HasNext() || rList.HasPrevious();
  rList.DeleteCurrentAndMove(nSlot == SLOT_MAIL_NEXT_DELETE);
  if (!bOthers) {
    // The folder is empty now: the application shows the window without a message.
    if (FrameworkApplication* pApp = FrameworkApplication::Get()) {
      const BoolItem aNoMessage(OPEN_MESSAGE_NEW, false);
      (void)pApp->GetDispatcher().Execute(SLOT_MESSAGE_WINDOW, CALLMODE_LATER, {&aNoMessage});
    }
  }
  InvalidateSlots();
}

// Packs the message with the command and the account texts and has the application's
// SLOT_MESSAGE_WINDOW run later. The entry is looked up by location first; the document's own
// entry serves only when there is no location or no message manager, so a location without an
// entry ends the method.
void OffMessageView_Impl::AnswerMessage(uint16_t nSlot) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  CountedRef<MessageCacheEntry> pAnswer;
  MessageManager* pManager = pApp ? pApp->GetMessageManager() : nullptr;
  if (!aTexts.aLocation.IsEmpty() && pManager)
    pAnswer = pManager->GetEntry(aTexts.aLocation);
  else if (pMessageDoc)
    pAnswer = pMessageDoc->GetMessageEntry();
  if (!pAnswer || !pApp) return;
  pEntry = pAnswer;
  // The command travels as the id of the UInt16Item, whose value is just 0, so the set must span
  // the slot ids as well as the item ids.
  ItemSet aArgs(pApp->GetItemPool(), {{1, 0xFFFF}});
  // A counted reference: the entry lives until the application's slot has run.
  bool bPut = aArgs.Put(MessageRefItem(SLOT_MESSAGE_WINDOW, pAnswer.Get())) &&
              aArgs.Put(UInt16Item(nSlot, 0));
  // These texts go in even when empty, unlike those AppendText adds. After the first Put that
  // fails, bPut stays false and the rest are not tried, so an incomplete set is not dispatched.
  for (const auto& [nWhich, pText] :
       {std::pair{ITEM_RECIPIENT, &aTexts.aSender}, std::pair{ITEM_MAIL_ACCOUNT, &aTexts.aMailAccount},
        std::pair{ITEM_NEWS_ACCOUNT, &aTexts.aNewsAccount},
        std::pair{MESSAGE_ITEM_FURTHER, &aTexts.aFurther}})
    bPut = bPut && aArgs.Put(StringItem(nWhich, *pText));
  if (bPut) (void)pApp->GetDispatcher().Execute(SLOT_MESSAGE_WINDOW, CALLMODE_LATER, &aArgs);
  (void)pAnswer->GetItemSet().Put(UInt16Item(MESSAGE_ITEM_ANSWER_STATE, 2));
}

// The statement is first opened here as a trial, and the beamer gets it only when that cursor
// reports DB_CURSOR_ROWS. Each early return leaves the flags alone, so the slot stays unchecked
// and the command can be tried again.
void OffMessageView_Impl::ShowAddressBook() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  DatabaseManager* pManager = pApp ? pApp->GetDatabaseManager() : nullptr;
  if (!pManager) return;
  const String aSource = pManager->GetAddressSource();
  const String aTable = pManager->GetAddressTable();
  if (aSource.IsEmpty() || aTable.IsEmpty()) return;
  CountedRef<DatabaseConnection> pConnection = pManager->OpenConnection(aSource, 1, 1);
  if (!pConnection) return;
  // Only the table name varies. It goes through the connection's QuoteIdentifier, so that a name
  // with a blank in it can stand in the statement.
  const String aStatement = String("SELECT EMAIL, VORNAME, NAME, FIRMA FROM ") +
                            pConnection->QuoteIdentifier(aTable) +
                            String(" WHERE EMAIL IS NOT NULL");
  std::unique_ptr<DatabaseCursor> pCursor = pConnection->OpenCursor(aStatement);
  if (!pCursor || pCursor->GetState() != DB_CURSOR_ROWS) return;
  pManager->ShowInBeamer(aSource, aStatement, String(), 0);
  nMessageViewFlags |= MESSAGE_VIEW_ADDRESS_BOOK;
  nMessageViewFlags &= static_cast<uint8_t>(~MESSAGE_VIEW_NEWSGROUPS);
}

// Walks the ids asked for in rState until the iterator gives 0. Each id is disabled, gets a
// BoolItem as its check state, or is left untouched, as those without a case are.
void OffMessageView_Impl::GetState(ItemSet& rState) {
  MessageListAccess& rList = GetMessageList();
  const bool bComposing = IsComposingCommand(nOpeningRequest);
  const uint8_t nViewFlags = nMessageViewFlags;
  WhichIterator aIter(rState);
  for (uint16_t nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich()) {
    bool bDisable = false;
    switch (nWhich) {
      // These three and the group reply are off while a message is being written, and each needs
      // its own flag bit in the view flags.
      case SLOT_FRAMEWORK_506:
        bDisable = bComposing || !(nViewFlags & MESSAGE_VIEW_RECEIVED);
        break;
      case SLOT_FRAMEWORK_507:
        bDisable = bComposing || !(nViewFlags & MESSAGE_VIEW_NEWS);
        break;
      case SLOT_FRAMEWORK_508:
        bDisable = bComposing || !(nViewFlags & MESSAGE_VIEW_SHOWING);
        break;
      case OPEN_MESSAGE_GROUP_REPLY:
        bDisable = bComposing || !(nViewFlags & MESSAGE_VIEW_RECEIVED);
        break;
      case SLOT_MAIL_DELETE:
      case SLOT_MAIL_PREV_DELETE:
        bDisable = !rList.IsAvailable() || !rList.IsCurrentDeletable();
        break;
      case SLOT_MAIL_NEXT_DELETE:
        // Unlike the two above, this also needs a next message: on the last of three messages it
        // is disabled, while SLOT_MAIL_DELETE can stay enabled.
        bDisable = !rList.IsAvailable() || !rList.IsCurrentDeletable() || !rList.HasNext();
        break;
      case SLOT_MAIL_SEND:
        // bSent keeps a window that stays open after sending from sending again. The pane is
        // tested before its recipients are counted, and a message without recipients cannot be
        // sent.
        bDisable = !bComposing || bSent || !pComposePane || pComposePane->GetRecipientCount() == 0;
        break;
      case SLOT_MAIL_FILE:
      case SLOT_FRAMEWORK_5646:
      case SLOT_SPELL_ONLINE:
        bDisable = true;
        break;
      case SLOT_MAIL_MARK_READ:
      case SLOT_MARK_MAIL:
        if (rList.IsAvailable() && rList.IsCurrentFlaggable())
          (void)rState.Put(BoolItem(nWhich, nWhich == SLOT_MAIL_MARK_READ
                                                ? rList.IsCurrentRead()
                                                : rList.IsCurrentMarked()));
        else
          bDisable = true;
        break;
      case SLOT_MAIL_NEXT: bDisable = !rList.IsAvailable() || !rList.HasNext(); break;
      case SLOT_MAIL_PREV: bDisable = !rList.IsAvailable() || !rList.HasPrevious(); break;
      case SLOT_MARK_THREAD_READ:
      case SLOT_MARK_THREAD_UNREAD:
        bDisable =
            !rList.IsAvailable() || !rList.CurrentHasThread() || !rList.IsCurrentFlaggable();
        break;
      case SLOT_ATTACH_FILE: bDisable = !bComposing; break;
      case SLOT_SHOW_ADDRESS_BOOK:
      case SLOT_SHOW_NEWSGROUPS:
        if (bComposing)
          (void)rState.Put(BoolItem(nWhich, (nViewFlags & (nWhich == SLOT_SHOW_ADDRESS_BOOK
                                                           ? MESSAGE_VIEW_ADDRESS_BOOK
                                                           : MESSAGE_VIEW_NEWSGROUPS)) != 0));
        else
          bDisable = true;
        break;
      default: break;
    }
    if (bDisable) rState.DisableItem(nWhich);
  }
}
