/*
 * Maps three slots to calls on the grid and reports their state from it. Execute() and GetState()
 * must know the same slots; for others they return false and 0.
 */
#include "views/grid/browseslotinterceptor.h"

#include <new>

#include "core/tbxcursorobject.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemstate.h"
#include "kotlib/stringitem.h"
#include "views/grid/documentbrowsecontrol.h"

BrowseSlotInterceptor::~BrowseSlotInterceptor() = default;

bool BrowseSlotInterceptor::Execute(uint16_t nSlot, Request& rRequest) {
  switch (nSlot) {
    // The commit's result is dropped: true says that the slot was handled here, not that the
    // record was written.
    case DOCGRID_SLOT_SAVE: (void)rGrid.CommitRecord(false); return true;
    case DOCGRID_SLOT_UNDO: rGrid.UndoRecord(); return true;
    case DOCGRID_SLOT_EDITDOC: rGrid.Execute(nSlot, &rRequest); return true;
    default: return false;
  }
}

uint16_t BrowseSlotInterceptor::GetState(uint16_t nSlot, std::unique_ptr<PoolItem>& rpState) {
  switch (nSlot) {
    case DOCGRID_SLOT_SAVE:
    case DOCGRID_SLOT_UNDO:
      // An unmodified row has nothing to save or undo, and rpState is left untouched.
      if (!rGrid.IsRowModified()) return ITEM_STATE_DISABLED;
      rpState.reset(new (std::nothrow) StringItem(nSlot));
      return ITEM_STATE_SET;
    case DOCGRID_SLOT_EDITDOC:
      if (!rGrid.CanToggleEditMode()) return ITEM_STATE_DISABLED;
      rpState.reset(new (std::nothrow) BoolItem(nSlot, rGrid.IsEditMode()));
      return ITEM_STATE_SET;
    default: return 0;
  }
}
