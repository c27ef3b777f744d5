/*
 * Supplies do-nothing defaults for a window's slot handling: nothing is executed or undone, each
 * slot reports disabled and a commit succeeds, so a derived class overrides only what it serves.
 * InvalidateSlot reads the virtual GetState, and thus an override's answer.
 */
#include "views/grid/slothandler.h"

#include <new>

#include "controls/toolbox.h"
#include "kotlib/sharednumberlist.h"
#include "tavfrm/frameworkapplication.h"

namespace {

// Its address identifies the type; the value is never read.
const char cSlotHandler = 0;
constexpr uint32_t kSlotListSize = 20;

}  // namespace

SlotHandler::SlotHandler(Window* pNewOwner, ToolBox* pNewToolBox)
    : pOwner(pNewOwner),
      xSlotIds(new (std::nothrow) SharedNumberList(kSlotListSize)),
      pToolBox(pNewToolBox) {}

SlotHandler::~SlotHandler() = default;

TypeId SlotHandler::StaticType() { return &cSlotHandler; }
TypeId SlotHandler::Type() const { return StaticType(); }
bool SlotHandler::IsA(TypeId aType) const { return aType == StaticType(); }
void SlotHandler::Execute(uint16_t, Request*) {}
bool SlotHandler::GetState(uint16_t) { return false; }
bool SlotHandler::CommitRecord(bool) { return true; }
void SlotHandler::ApplyUndoStep(DesignUndoAction&, uint32_t, uint16_t) {}

void SlotHandler::InvalidateSlot(uint16_t nSlot) {
  if (pToolBox) {
    pToolBox->EnableItem(nSlot, GetState(nSlot));
    return;
  }
  // Without a running application the request is dropped.
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetBindings().Invalidate(nSlot);
}
