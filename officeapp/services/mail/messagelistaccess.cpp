/*
 * Forwards the questions and commands about a folder's messages to the list of the framework's
 * message manager. The list is looked up anew for each call and never stored, so a manager that
 * appears or goes away later is taken into account. Without one, questions answer false and
 * commands do nothing.
 */
#include "services/mail/messagelistaccess.h"

#include "tavfrm/frameworkapplication.h"
#include "tavfrm/messagelist.h"
#include "tavfrm/messagemanager.h"

MessageListAccess::~MessageListAccess() = default;

namespace {

class FrameworkMessageList final : public MessageListAccess {
 public:
  bool IsAvailable() override { return List() && List()->IsAvailable(); }
  bool HasNext() override { return List() && List()->HasNext(); }
  bool HasPrevious() override { return List() && List()->HasPrevious(); }
  bool IsCurrentDeletable() override { return List() && List()->IsCurrentDeletable(); }
  bool CurrentHasThread() override { return List() && List()->CurrentHasThread(); }
  bool IsCurrentFlaggable() override { return List() && List()->IsCurrentFlaggable(); }
  bool IsCurrentMarked() override { return List() && List()->IsCurrentMarked(); }
  void SetCurrentMarked(bool bMarked) override {
    if (MessageList* p = List()) p->SetCurrentMarked(bMarked);
  }
  bool IsCurrentRead() override { return List() && List()->IsCurrentRead(); }
  void SetCurrentRead(bool bRead) override {
    if (MessageList* p = List()) p->SetCurrentRead(bRead);
  }
  void MarkThreadRead() override {
    if (MessageList* p = List()) p->MarkThreadRead();
  }
  void MarkThreadUnread() override {
    if (MessageList* p = List()) p->MarkThreadUnread();
  }
  void DeleteCurrentAndMove(bool bForward) override {
    // The interface returns nothing here, so the list's result is dropped; the same holds for the
    // two moves below.
    if (MessageList* p = List()) (void)p->DeleteCurrentAndMove(bForward);
  }
  void GoToNext() override {
    if (MessageList* p = List()) (void)p->GoToNext();
  }
  void GoToPrevious() override {
    if (MessageList* p = List()) (void)p->GoToPrevious();
  }

 private:
  // The pointer is borrowed from the manager and is null when the application or its manager is
  // absent.
  static MessageList* List() {
    FrameworkApplication* pApp = FrameworkApplication::Get();
    MessageManager* pManager = pApp ? pApp->GetMessageManager() : nullptr;
    return pManager ? &pManager->GetMessageList() : nullptr;
  }
};

}  // namespace

MessageListAccess& GetFrameworkMessageList() {
  // Built at the first call and alive until the program ends, so callers may keep the reference.
  // It has no state of its own.
  static FrameworkMessageList aList;
  return aList;
}
