/*
 * Decides for a message window which framework commands are handled here and whether they are
 * enabled, mostly from the request the view was opened with. Execute returns true once it has
 * dealt with a slot, even if there was nothing to do, and false to decline it. Saves are run on
 * the document through a second request whose result is handed back.
 */
#include "services/mail/messageslotinterceptor.h"

#include "kotlib/itemset.h"
#include "kotlib/itemstate.h"
#include "kotlib/stringitem.h"
#include "kutils/filesystem.h"
#include "services/mail/messageids.h"
#include "services/mail/messagepanes.h"
#include "services/mail/messageprint.h"
#include "services/mail/offmessagedoc_impl.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/request.h"
#include "tavfrm/viewframe.h"

bool MessageSlotInterceptor::Execute(uint16_t nSlot, Request& rRequest) {
  const bool bComposing = IsComposingCommand(rView.GetOpeningRequest());
  switch (nSlot) {
    case SLOT_MAIL_SEND_FRAME:
      // Outside composing the slot is declined; while composing it is turned into the message's
      // own send command on the frame's dispatcher.
      if (!bComposing) return false;
      (void)rView.GetFrame().GetDispatcher().Execute(SLOT_MAIL_SEND, CALLMODE_NOW);
      return true;
    case SLOT_AUTO_MAIL: {
      if (!bComposing) return false;
      const auto* pAddress = rRequest.GetArgOf<StringItem>(ITEM_MAIL_ADDRESS);
      // A missing or empty address adds no recipient, but the slot still counts as handled.
      if (pAddress && !pAddress->GetValue().IsEmpty())
        rView.AddRecipientAddress(pAddress->GetValue());
      return true;
    }
    case SLOT_PRINT:
    case SLOT_PRINT_DIRECT: PrintMessage(rView, nSlot); return true;
    case SLOT_SAVE_AS:
    case SLOT_SAVE_DOCUMENT:
    case SLOT_SAVE_STAMPED: {
      uint16_t nRun = nSlot;
      const String& rFile = rDocument.GetFileName();
      // A name alone is not enough: if the file it names has since been deleted, a plain save also
      // becomes a save-as.
      if (nSlot == SLOT_SAVE_DOCUMENT && (rFile.IsEmpty() || !FileExists(rFile)))
        nRun = SLOT_SAVE_AS;
      // Must be set before the request below runs, so that the save can see it; the other flags
      // are kept.
      if (nSlot == SLOT_SAVE_STAMPED)
        rDocument.SetMessageDocFlags(rDocument.GetMessageDocFlags() | MESSAGE_DOC_STAMP_SENDER);
      // A new request is needed because the slot may have changed; it gets a clone of the
      // arguments, or null if there were none.
      Request aRun(nRun, rRequest.GetCallMode(),
                   rRequest.GetArgs() ? rRequest.GetArgs()->Clone() : nullptr);
      (void)static_cast<Shell&>(rDocument).ExecuteSlot(aRun);
      // The caller knows only its own request, so the inner result is passed on before that one is
      // marked done.
      if (const PoolItem* pResult = aRun.GetReturnValue())
        (void)rRequest.SetReturnValue(*pResult);
      rRequest.Done();
      return true;
    }
    default: return false;
  }
}

// Only the state is reported; the item parameter is never filled.
uint16_t MessageSlotInterceptor::GetState(uint16_t nSlot, std::unique_ptr<PoolItem>&) {
  const uint16_t nRequest = rView.GetOpeningRequest();
  const bool bEmptyWindow = nRequest == OPEN_MESSAGE_EMPTY_WINDOW;
  const bool bSavable = nRequest == OPEN_MESSAGE_NEW || nRequest == OPEN_MESSAGE_REPLY ||
                        nRequest == OPEN_MESSAGE_FOLLOWUP || nRequest == OPEN_MESSAGE_FORWARD;
  switch (nSlot) {
    case SLOT_MAIL_SEND_FRAME: {
      const MessageHeaderPane* pPane = rView.GetComposePane();
      // A missing header pane counts as no recipient, so while composing the command stays
      // disabled until the pane holds at least one.
      const bool bNoRecipient = !pPane || pPane->GetRecipientCount() == 0;
      return IsComposingCommand(nRequest) && bNoRecipient ? ITEM_STATE_DISABLED
                                                          : ITEM_STATE_DEFAULT;
    }
    case SLOT_SAVE_DOCUMENT:
      // The order matters: an empty window is disabled even if it reports a change. After that a
      // modified message can be saved however it was opened, while an unmodified one opened with
      // OPEN_MESSAGE_SHOW cannot.
      if (bEmptyWindow) return ITEM_STATE_DISABLED;
      if (rView.IsMessageModified()) return ITEM_STATE_DEFAULT;
      return bSavable ? ITEM_STATE_DEFAULT : ITEM_STATE_DISABLED;
    case SLOT_FRAMEWORK_5508: return bSavable ? ITEM_STATE_DEFAULT : ITEM_STATE_DISABLED;
    case SLOT_SAVE_AS:
    case SLOT_PRINT:
    case SLOT_PRINT_DIRECT:
    case SLOT_SAVE_STAMPED: return bEmptyWindow ? ITEM_STATE_DISABLED : ITEM_STATE_DEFAULT;
    case SLOT_FRAMEWORK_5325:
    case SLOT_FRAMEWORK_6312: return ITEM_STATE_DISABLED;
    default: return ITEM_STATE_UNKNOWN;
  }
}
