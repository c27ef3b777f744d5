/*
 * Dispatches slots for one shell. A slot id is looked up through the shell's interface, and the
 * record found supplies the execute or state function, which is called with this shell. A record
 * without an execute function goes on to the application.
 */
#include "tavfrm/shell.h"

#include "tavfrm/dispatcher.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/request.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"

Shell::~Shell() {
  // Popping edits the list: take the last one each time.
  while (!aDispatchers.empty()) aDispatchers.back()->Pop(*this);
}

TypeId Shell::StaticType() {
  static const char cType = 0;
  return &cType;
}

bool Shell::IsA(TypeId aType) const { return aType == StaticType() || TypedObject::IsA(aType); }

const SlotRecord* Shell::GetSlot(uint16_t nSlot) const {
  const SlotInterface* p = GetInterface();
  return p ? p->GetSlot(nSlot) : nullptr;
}

bool Shell::ExecuteSlot(Request& rRequest) {
  const SlotRecord* pSlot = GetSlot(rRequest.GetSlot());
  if (!pSlot) return false;
  if (pSlot->pExecFunc)
    pSlot->pExecFunc(this, rRequest);
  else
    ExecuteOwnSlot(rRequest);
  // True says that the slot exists, not that a handler finished the request.
  return true;
}

bool Shell::GetSlotState(uint16_t nSlot, ItemSet& rState) {
  const SlotRecord* pSlot = GetSlot(nSlot);
  if (!pSlot) return false;
  if (pSlot->pStateFunc) pSlot->pStateFunc(this, rState);
  return true;
}

void Shell::ExecuteOwnSlot(Request& rRequest) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  // The application must not forward to itself, or the call would recurse without end.
  if (pApp && static_cast<Shell*>(pApp) != this) pApp->ExecuteOwnSlot(rRequest);
}
