// The mail service's part of the application's service hooks: the message classes, the panes
// of message windows, opening message windows for the application's message slots and the
// mail-to-an-address slots.
#include <memory>

#include "app/tlvapplication.h"
#include "app/tlvservicehooks.h"
#include "services/mail/messageregistration.h"
#include "services/mail/messagewindowopener.h"
#include "tavfrm/documentfactory.h"

namespace {

bool Compose(TlvApplication&, const ItemSet* pArgs, uint16_t nKind, MessageCacheEntry* pMessage) {
  return OpenMessageWindow(pMessage, nKind, pArgs);
}

// The factory is kept in the application's resource block for the rest of the run.
void RegisterMessageClasses(TlvApplication& rApp) {
  TlvResBlock* pBlock = rApp.GetResBlock();
  if (!pBlock) return;
  pBlock->pMessageFactory = RegisterMessageDocFactory(0);
  if (!pBlock->pMessageFactory || !RegisterMessageDocInterface(nullptr) || !RegisterMessageViewInterface(nullptr) ||
      !RegisterMessageViewFactory(0))
    rApp.GetCallLog().Record("tlv.MessageClassesIncomplete", 0, 0);
}

void FillMailHooks(TlvServiceHooks& rHooks) {
  rHooks.pCompose = &Compose;
  rHooks.pRegisterMessageClasses = &RegisterMessageClasses;
  rHooks.pMailUrl = &CreateMessagePane;
  rHooks.pAutoMail = &AutoMail;
  rHooks.pAutoMailState = &GetAutoMailState;
  rHooks.pShowAddress = &AutoMail;
}

[[maybe_unused]] const bool bFilled = [] {
  FillMailHooks(GetTlvServiceHooks());
  return true;
}();

}  // namespace
