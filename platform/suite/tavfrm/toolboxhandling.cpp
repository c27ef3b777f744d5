/*
 * Ties the items of a tool box to the slots whose ids they carry. Registering a box builds an
 * entry that makes a status binding for each item with a nonzero id, and the bindings report state
 * changes back to that entry, which enables and checks the items. The entry keeps only a reference
 * to the tool box, so the box must outlive its registration. The image part is separate: it copies
 * framework images to the items once per update and follows no state.
 */
#include "tavfrm/toolboxhandling.h"

#include <algorithm>
#include <new>

#include "controls/toolbox.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemstate.h"
#include "tavfrm/bindings.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkimages.h"
#include "tavfrm/statusbinding.h"
#include "tavfrm/statuslistener.h"

// One registered tool box: a binding per item.
class ToolBoxHandling::Entry final : public StatusListener {
 public:
  Entry(Bindings& rBindings, ToolBox& rNewToolBox, uint16_t nNewMode)
      : rToolBox(rNewToolBox), nMode(nNewMode) {
    // Without this bit the tool box still counts as registered, but nothing is bound. The items
    // are read only here, so one added later follows its slot after the next Register.
    if (nMode & TOOLBOX_HANDLING_STATES)
      for (uint16_t n = 0; n < rToolBox.GetItemCount(); ++n)
        if (const uint16_t nId = rToolBox.GetItemId(n))
          aBindings.push_back(std::make_unique<StatusBinding>(rBindings, nId, *this));
  }
  // The bindings hold this entry as their listener, so they go while it is still whole.
  ~Entry() override { aBindings.clear(); }

  void SlotStateChanged(uint16_t nSlot, uint16_t nState, const PoolItem* pState) override {
    rToolBox.EnableItem(nSlot, nState >= ITEM_STATE_DEFAULT);
    // A null state or an item of another type leaves the check mark as it was.
    if (pState && pState->IsA(BoolItem::StaticType()))
      rToolBox.SetItemState(nSlot, static_cast<const BoolItem*>(pState)->GetValue()
                                       ? TOOLBOXSTATE_CHECK
                                       : TOOLBOXSTATE_NOCHECK);
  }

  ToolBox& rToolBox;
  uint16_t nMode;
  std::vector<std::unique_ptr<StatusBinding>> aBindings;
};

ToolBoxHandling::ToolBoxHandling(Bindings& rNewBindings) : rBindings(rNewBindings) {}

ToolBoxHandling::~ToolBoxHandling() = default;

void ToolBoxHandling::Register(ToolBox& rToolBox, uint16_t nMode) {
  // Dropping the old entry first keeps one entry per tool box, so no item is bound twice.
  Unregister(rToolBox);
  std::unique_ptr<Entry> p(new (std::nothrow) Entry(rBindings, rToolBox, nMode));
  if (p) aToolBoxes.push_back(std::move(p));
}

void ToolBoxHandling::Unregister(ToolBox& rToolBox) {
  std::erase_if(aToolBoxes, [&rToolBox](const auto& p) { return &p->rToolBox == &rToolBox; });
}

void ToolBoxHandling::Clear() { aToolBoxes.clear(); }

bool ToolBoxHandling::IsRegistered(const ToolBox& rToolBox) const {
  return std::any_of(aToolBoxes.begin(), aToolBoxes.end(),
                     [&rToolBox](const auto& p) { return &p->rToolBox == &rToolBox; });
}

ToolBoxImageBinding::ToolBoxImageBinding(ToolBox& rNewToolBox, uint16_t nNewMode)
    : rToolBox(rNewToolBox), nMode(nNewMode) {
  (void)Update();
}

ToolBoxImageBinding::~ToolBoxImageBinding() = default;

uint16_t ToolBoxImageBinding::Update() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return 0;
  uint16_t nSet = 0;
  for (uint16_t n = 0; n < rToolBox.GetItemCount(); ++n) {
    const uint16_t nId = rToolBox.GetItemId(n);
    if (!nId) continue;
    const Image aImage = pApp->GetDesktop().GetImages().GetImage(nId);
    if (aImage.IsEmpty()) continue;
    rToolBox.SetItemImage(nId, aImage);
    ++nSet;
  }
  return nSet;
}
