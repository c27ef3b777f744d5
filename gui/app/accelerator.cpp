/*
 * Keeps tables of keyboard shortcuts and turns key-downs into activate, deactivate and select
 * handler calls. A key is looked up in the application's list: a plain item is selected at once,
 * while one that leads to a nested accelerator starts a sequence, whose stack in the
 * AcceleratorList decides where the next key goes until an item is selected or the sequence is
 * cancelled. Handlers may delete accelerators and items on the way, so they run under a flag that
 * the destructor raises, and items are found again by id afterwards.
 */
#include "app/accelerator.h"

#include <new>

#include "app/application.h"
#include "app/creditswindow.h"
#include "app/globaldata.h"
#include "app/handlerchain.h"
#include "foundation/resourcevaluereader.h"
#include "foundation/windowtype.h"
#include "kutils/keyedtable.h"
#include "kutils/list.h"

// Lookups follow pAccel alone. It equals pOwnedAccel.get() for items from a resource or a copy,
// and points to someone else's accelerator after SetAccel.
struct Accelerator::Item {
  uint16_t nId = 0;
  KeyCode aKeyCode;
  Accelerator* pAccel = nullptr;
  std::unique_ptr<Accelerator> pOwnedAccel;  // made from a resource or by copying
  bool bEnabled = true;
};

// Every item is in the id table and in the key table (keyed by its key) or, when its key
// names a standard function, in the function table (keyed by the function).
struct AcceleratorImpl {
  KeyedTable aKeyTable;
  KeyedTable aFuncTable;
  // Stands for ownership: items are deleted through this table, while the other two only hold the
  // same pointers.
  KeyedTable aIdTable;
  HandlerChain aChains[3];  // activate, deactivate, select
};

namespace {

// The values index AcceleratorImpl::aChains, so they must match its size and order.
enum ChainKind { kActivate = 0, kDeactivate = 1, kSelect = 2 };

// A nested accelerator of an item resource, built by its own resource constructor.
struct NestedAccel {
  NestedAccel() = default;
  explicit NestedAccel(const ResourceId& rId) : p(new (std::nothrow) Accelerator(rId)) {}
  std::unique_ptr<Accelerator> p;
};

// One item of an accelerator resource: flags (0x0001 a nested accelerator follows, 0x0002 a
// key code), id, disabled, then the key code and the nested accelerator.
struct ItemResource {
  ItemResource() = default;
  explicit ItemResource(const ResourceId& rId) {
    ResourceValueReader aReader(rId, WindowType::AcceleratorItem);
    uint16_t nFlags = 0, nDisabled = 0;
    // A resource too short for its three fixed values returns with bRead false, and the item is
    // skipped.
    if (!aReader.ReadShort(nFlags) || !aReader.ReadShort(nId) || !aReader.ReadShort(nDisabled))
      return;
    bDisabled = nDisabled != 0;
    // Tested in the order of the data, not of the bits: with flags 0x0003 the key code comes first
    // and the nested accelerator after it.
    if ((nFlags & 0x0002) != 0) aReader.ReadEmbedded(aKeyCode);
    if ((nFlags & 0x0001) != 0) aReader.ReadEmbedded(aNested);
    bRead = true;
  }
  bool bRead = false;
  uint16_t nId = 0;
  bool bDisabled = false;
  KeyCode aKeyCode;
  NestedAccel aNested;
};

}  // namespace

// When the allocation fails the accelerator exists without tables: lookups find nothing, and
// inserting or pushing a handler does nothing.
Accelerator::Accelerator() : pImpl(new (std::nothrow) AcceleratorImpl) {}

Accelerator::Accelerator(const ResourceId& rId) : Accelerator() {
  ResourceValueReader aReader(rId, WindowType::Accelerator);
  uint16_t nCount = 0;
  if (!aReader.ReadString(aText) || !aReader.ReadShort(nCount)) return;
  for (uint16_t i = 0; i < nCount; ++i) {
    ItemResource aRes;
    if (!aReader.ReadEmbedded(aRes)) break;
    // An item that cannot be embedded ends the loop, but one that was only incomplete costs just
    // itself.
    if (!aRes.bRead) continue;
    InsertItem(aRes.nId, aRes.aKeyCode);
    Item* pItem = FindId(aRes.nId);
    // InsertItem does not report a refusal. If id 5 comes twice with different keys, the second is
    // refused and FindId gives the first; the differing key shows this, and the first item keeps
    // its state and nested accelerator.
    if (!pItem || pItem->aKeyCode != aRes.aKeyCode) continue;
    pItem->bEnabled = !aRes.bDisabled;
    // Ownership moves to the item, as aRes is destroyed at the end of each round.
    pItem->pOwnedAccel = std::move(aRes.aNested.p);
    pItem->pAccel = pItem->pOwnedAccel.get();
  }
}

Accelerator::Accelerator(const Accelerator& rAccel) : Accelerator() {
  CopyFrom(rAccel);
  aCurKeyCode = rAccel.aCurKeyCode;
}

Accelerator& Accelerator::operator=(const Accelerator& rAccel) {
  // Without this test Clear would empty the source before it is copied.
  if (this == &rAccel) return *this;
  Clear();
  CopyFrom(rAccel);
  aCurKeyCode = KeyCode();
  nCurId = 0;
  nCurRepeat = 0;
  pCurAccelStack = nullptr;
  bCancelled = 0;
  return *this;
}

Accelerator::~Accelerator() {
  // Tells the operation under way, whose flag is a local variable of a caller, that this object
  // must not be touched any more.
  if (pGone) *pGone = true;
  // Not left behind in the application's list.
  if (GlobalData* pData = GetGlobalData(); pData && pData->pAccelList) {
    AcceleratorList& r = *pData->pAccelList;
    if (r.pList) r.pList->Remove(static_cast<const void*>(this));
    // A sequence that includes this accelerator is dropped whole, without running deactivate
    // handlers.
    if (r.pActivateStack && r.pActivateStack->GetPos(this) != LIST_ENTRY_NOTFOUND)
      r.pActivateStack.reset();
  }
  Clear();
}

// Points pGone at a local flag while the operation runs, so the answer can be read after the
// object is gone. Calls nest: if a select handler uses Call and a handler inside deletes the
// accelerator, the destructor raises the innermost flag only, and each level passes it on to the
// next outer one. The operation is virtual, so overrides are covered too.
bool Accelerator::Survives(void (Accelerator::*pOperation)()) {
  bool* pOuter = pGone;
  bool bGone = false;
  pGone = &bGone;
  (this->*pOperation)();
  if (bGone) {
    if (pOuter) *pOuter = true;
    return false;
  }
  pGone = pOuter;
  return true;
}

// Copies text, mode and items, but no handlers and no place in the application's list. Next takes
// no position, so the table itself keeps the cursor; the loop changes only the new object's
// tables.
void Accelerator::CopyFrom(const Accelerator& rAccel) {
  aText = rAccel.aText;
  nMode = rAccel.nMode;
  if (!pImpl || !rAccel.pImpl) return;
  KeyedTable& rIds = rAccel.pImpl->aIdTable;
  for (auto* p = static_cast<Item*>(rIds.First()); p; p = static_cast<Item*>(rIds.Next())) {
    InsertItem(p->nId, p->aKeyCode);
    Item* pNew = FindId(p->nId);
    if (!pNew) continue;
    pNew->bEnabled = p->bEnabled;
    if (p->pAccel) {
      // A nested accelerator the source merely refers to is copied as well, so the copy never
      // shares one with it. If memory runs out, the item is left with none.
      pNew->pOwnedAccel.reset(new (std::nothrow) Accelerator(*p->pAccel));
      pNew->pAccel = pNew->pOwnedAccel.get();
    }
  }
}

// Files the item by function when its key names one, else by code. The function is sign-extended
// to 32 bits (0x8001 becomes 0xFFFF8001); RemoveKey and Find must build the key in the same way or
// the item is not found.
bool Accelerator::InsertKey(Item* pItem) {
  const KeyCode& k = pItem->aKeyCode;
  if (k.eFunc != 0)
    return pImpl->aFuncTable.Insert(static_cast<uint32_t>(static_cast<int16_t>(k.eFunc)), pItem);
  return pImpl->aKeyTable.Insert(k.nCode, pItem);
}

// Goes by the item's present key, so it has to run before aKeyCode changes or the item is deleted.
void Accelerator::RemoveKey(Item* pItem) {
  const KeyCode& k = pItem->aKeyCode;
  if (k.eFunc != 0)
    pImpl->aFuncTable.Remove(static_cast<uint32_t>(static_cast<int16_t>(k.eFunc)));
  else
    pImpl->aKeyTable.Remove(k.nCode);
}

void Accelerator::InsertItem(uint16_t nId, const KeyCode& rKeyCode) {
  if (!pImpl) return;
  auto* pItem = new (std::nothrow) Item;
  if (!pItem) return;
  pItem->nId = nId;
  pItem->aKeyCode = rKeyCode;
  if (!InsertKey(pItem)) {
    delete pItem;
    return;
  }
  // The key went in first; when the id is taken it is withdrawn again, so that no table keeps a
  // pointer to the deleted item.
  if (!pImpl->aIdTable.Insert(nId, pItem)) {
    RemoveKey(pItem);
    delete pItem;
  }
}

void Accelerator::RemoveItem(uint16_t nId) {
  if (!pImpl) return;
  auto* pItem = static_cast<Item*>(pImpl->aIdTable.Remove(nId));
  if (!pItem) return;
  RemoveKey(pItem);
  delete pItem;
}

void Accelerator::Clear() {
  if (!pImpl) return;
  KeyedTable& rIds = pImpl->aIdTable;
  // Between this loop and the Clear calls the three tables hold dangling pointers, so nothing may
  // look anything up there. Each deleted item takes its owned nested accelerator along. Handlers
  // stay in place.
  for (auto* p = static_cast<Item*>(rIds.First()); p; p = static_cast<Item*>(rIds.Next())) delete p;
  rIds.Clear();
  pImpl->aKeyTable.Clear();
  pImpl->aFuncTable.Clear();
}

uint16_t Accelerator::GetItemCount() const {
  return pImpl ? static_cast<uint16_t>(pImpl->aIdTable.Count()) : uint16_t{0};
}

// Walks from the first item on every call and moves the table's cursor. The 0 for a position past
// the end cannot be told from an item whose id is 0.
uint16_t Accelerator::GetItemId(uint16_t nPos) const {
  if (!pImpl) return 0;
  KeyedTable& rIds = pImpl->aIdTable;
  auto* p = static_cast<Item*>(rIds.First());
  for (uint16_t i = 0; p && i < nPos; ++i) p = static_cast<Item*>(rIds.Next());
  return p ? p->nId : uint16_t{0};
}

Accelerator::Item* Accelerator::FindId(uint16_t nId) const {
  return pImpl ? static_cast<Item*>(pImpl->aIdTable.Get(nId)) : nullptr;
}

// Matches in both directions. A key that names a function looks for an item of that function, then
// for an item whose key code produces it. A plain key looks for its exact code, then for an item
// of the function it produces.
Accelerator::Item* Accelerator::Find(const KeyCode& rKeyCode) const {
  if (!pImpl) return nullptr;
  if (rKeyCode.eFunc != 0) {
    if (auto* p = static_cast<Item*>(
            pImpl->aFuncTable.Get(static_cast<uint32_t>(static_cast<int16_t>(rKeyCode.eFunc)))))
      return p;
    KeyedTable& rKeys = pImpl->aKeyTable;
    // The key table is ordered by code, not function, so every item may have to be tried; the
    // first that fits wins.
    for (auto* p = static_cast<Item*>(rKeys.First()); p; p = static_cast<Item*>(rKeys.Next()))
      if (p->aKeyCode.GetFunction() == rKeyCode.eFunc) return p;
    return nullptr;
  }
  if (auto* p = static_cast<Item*>(pImpl->aKeyTable.Get(rKeyCode.nCode))) return p;
  const uint16_t nFunction = rKeyCode.GetFunction();
  if (nFunction == 0) return nullptr;
  return static_cast<Item*>(
      pImpl->aFuncTable.Get(static_cast<uint32_t>(static_cast<int16_t>(nFunction))));
}

uint16_t Accelerator::GetItemId(const KeyCode& rKeyCode) const {
  const Item* p = Find(rKeyCode);
  return p ? p->nId : uint16_t{0};
}

bool Accelerator::HasItem(uint16_t nId) const { return FindId(nId) != nullptr; }

void Accelerator::EnableItem(uint16_t nId, bool bEnable) {
  if (Item* p = FindId(nId)) p->bEnabled = bEnable;
}

bool Accelerator::IsItemEnabled(uint16_t nId) const {
  const Item* p = FindId(nId);
  return p && p->bEnabled;
}

void Accelerator::SetAccel(uint16_t nId, Accelerator* pAccel) {
  // Only the reference changes. A nested accelerator the item owns stays allocated until the item
  // is deleted.
  if (Item* p = FindId(nId)) p->pAccel = pAccel;
}

Accelerator* Accelerator::GetAccel(uint16_t nId) const {
  const Item* p = FindId(nId);
  return p ? p->pAccel : nullptr;
}

void Accelerator::ChangeKeyCode(uint16_t nId, const KeyCode& rKeyCode) {
  Item* p = FindId(nId);
  if (!p) return;
  // The key has to leave its table while aKeyCode still holds the old value.
  RemoveKey(p);
  const KeyCode aOld = p->aKeyCode;
  p->aKeyCode = rKeyCode;
  if (InsertKey(p)) return;
  p->aKeyCode = aOld;
  // Its old place was free a moment ago.
  if (!InsertKey(p)) {
    // An item without a place in a key table cannot stay, since RemoveKey would later act on a key
    // it does not hold. It goes entirely, with its owned nested accelerator.
    pImpl->aIdTable.Remove(nId);
    delete p;
  }
}

KeyCode Accelerator::GetKeyCode(uint16_t nId) const {
  const Item* p = FindId(nId);
  return p ? p->aKeyCode : KeyCode();
}

bool Accelerator::Select(Item* pItem, const KeyCode& rKeyCode, uint16_t nRepeat, List* pStack) {
  aCurKeyCode = rKeyCode;
  // The id is copied before the handlers run, as they may delete the item; pItem is not used after
  // OnSelect.
  nCurId = pItem->nId;
  nCurRepeat = nRepeat;
  pCurAccelStack = pStack;
  if (!Survives(&Accelerator::OnSelect)) return false;
  // Reached only when the accelerator still exists, so these writes are valid.
  aCurKeyCode = KeyCode();
  nCurId = 0;
  nCurRepeat = 0;
  pCurAccelStack = nullptr;
  return true;
}

// Selects directly, without activate or deactivate and without opening a nested accelerator. The
// result is true even when a handler deleted the accelerator, because the key was used.
bool Accelerator::Call(const KeyCode& rKeyCode, uint16_t nRepeat) {
  Item* p = Find(rKeyCode);
  if (!p || !p->bEnabled) return false;
  Select(p, rKeyCode, nRepeat, pCurAccelStack);
  return true;
}

void Accelerator::PushActivateHandler(const Link& rLink) {
  if (pImpl) pImpl->aChains[kActivate].Push(rLink);
}
void Accelerator::PushDeactivateHandler(const Link& rLink) {
  if (pImpl) pImpl->aChains[kDeactivate].Push(rLink);
}
void Accelerator::PushSelectHandler(const Link& rLink) {
  if (pImpl) pImpl->aChains[kSelect].Push(rLink);
}
Link Accelerator::PopActivateHandler() { return pImpl ? pImpl->aChains[kActivate].Pop() : Link(); }
Link Accelerator::PopDeactivateHandler() {
  return pImpl ? pImpl->aChains[kDeactivate].Pop() : Link();
}
Link Accelerator::PopSelectHandler() { return pImpl ? pImpl->aChains[kSelect].Pop() : Link(); }

// Runs the accelerator's own chain, then that of the outermost accelerator in the sequence, which
// is last in the stack. With the stack {nested, listed}, a nested accelerator without an answering
// handler is served by the listed one.
void Accelerator::RunChain(int nKind) {
  // The flag of the operation under way lives outside this object, which a handler may delete.
  const bool* pStop = pGone;
  if (pImpl && pImpl->aChains[nKind].Run(this, pStop)) return;
  if (!pCurAccelStack || pCurAccelStack->Count() == 0) return;
  auto* pOuter =
      static_cast<Accelerator*>(pCurAccelStack->GetObject(pCurAccelStack->Count() - 1));
  // For a shortcut of one key the stack holds this accelerator alone, and its chain is not run
  // twice.
  if (pOuter && pOuter != this && pOuter->pImpl) pOuter->pImpl->aChains[nKind].Run(this, pStop);
}

void Accelerator::OnActivate() { RunChain(kActivate); }
void Accelerator::OnDeactivate() { RunChain(kDeactivate); }
void Accelerator::OnSelect() { RunChain(kSelect); }

// Defined here because the unique_ptr members need the complete List type, which the header only
// declares.
AcceleratorList::AcceleratorList() = default;
AcceleratorList::~AcceleratorList() = default;

// The dispatch of the application's list: Accelerator's friend.
class AcceleratorDispatch {
 public:
  static bool Dispatch(AcceleratorList& rList, uint16_t nRepeat, const KeyCode& rKeyCode,
                       uint16_t nMode);
  static void EndSequence(AcceleratorList& rList, bool bCancel);

 private:
  static bool Continue(AcceleratorList& rList, uint16_t nRepeat, const KeyCode& rKeyCode);
  // Handlers can read the stack and IsCancelled during the call; both are reset afterwards if the
  // accelerator still exists.
  static void Deactivate(Accelerator& rAccel, List* pStack, bool bCancel) {
    rAccel.pCurAccelStack = pStack;
    rAccel.bCancelled = bCancel ? 1 : 0;
    if (!rAccel.Survives(&Accelerator::OnDeactivate)) return;
    rAccel.bCancelled = 0;
    rAccel.pCurAccelStack = nullptr;
  }
};

void AcceleratorDispatch::EndSequence(AcceleratorList& rList, bool bCancel) {
  // Taken out of the list first, so a handler that cancels the sequence again finds none and
  // returns at once.
  std::unique_ptr<List> pStack = std::move(rList.pActivateStack);
  if (!pStack) return;
  for (uint32_t i = 0; i < pStack->Count(); ++i)
    if (auto* p = static_cast<Accelerator*>(pStack->GetObject(i)))
      Deactivate(*p, pStack.get(), bCancel);
}

// The next key of a sequence under way, for the innermost accelerator.
bool AcceleratorDispatch::Continue(AcceleratorList& rList, uint16_t nRepeat,
                                   const KeyCode& rKeyCode) {
  List& rStack = *rList.pActivateStack;
  auto* pInner = static_cast<Accelerator*>(rStack.GetObject(0));
  Accelerator::Item* pItem = pInner ? pInner->Find(rKeyCode) : nullptr;
  // A key the innermost accelerator does not know, or one with id 0, cancels the sequence and is
  // reported as not taken.
  if (!pItem || pItem->nId == 0) {
    EndSequence(rList, true);
    return false;
  }
  // Comes before the test of bEnabled, which therefore applies only to items without a nested
  // accelerator.
  if (pItem->pAccel) {
    Accelerator* pNested = pItem->pAccel;
    // Position 0 makes it the innermost, so the next key goes to it.
    if (!rStack.Insert(pNested, 0)) return false;
    pNested->pCurAccelStack = &rStack;
    if (pNested->Survives(&Accelerator::OnActivate)) pNested->pCurAccelStack = nullptr;
    return true;
  }
  if (!pItem->bEnabled) {
    EndSequence(rList, true);
    return false;
  }
  // The handlers may change the accelerators: they see a copy of the stack.
  List aCopy;
  for (uint32_t i = 0; i < rStack.Count(); ++i)
    if (!aCopy.Insert(rStack.GetObject(i))) break;
  // Kept because a deactivate handler may delete the item before it is selected.
  const uint16_t nId = pItem->nId;
  bool bGone = false;
  bool* pOuter = pInner->pGone;
  // Does by hand what Survives does for a single operation, since the flag has to span the
  // deactivation of the whole stack. Survives calls inside pass a deletion on to it.
  pInner->pGone = &bGone;
  // The sequence ends before the selection, so a key dispatched from a select handler starts
  // afresh.
  EndSequence(rList, false);
  if (bGone) return true;  // a deactivate handler deleted it
  pInner->pGone = pOuter;
  // The item may have gone with a deactivate handler as well.
  if (Accelerator::Item* pStill = pInner->FindId(nId))
    pInner->Select(pStill, rKeyCode, nRepeat, &aCopy);
  return true;
}

bool AcceleratorDispatch::Dispatch(AcceleratorList& rList, uint16_t nRepeat,
                                   const KeyCode& rKeyCode, uint16_t nMode) {
  // The credits window's key-sequence watcher sees the key first and takes none.
  WatchCreditsKeys(rKeyCode);
  if (!rList.pList || rList.pList->Count() == 0) return false;
  // While a sequence is under way neither the mode nor the rest of the list matters.
  if (rList.pActivateStack) return Continue(rList, nRepeat, rKeyCode);
  List& rAll = *rList.pList;
  for (uint32_t i = 0; i < rAll.Count(); ++i) {
    auto* pAccel = static_cast<Accelerator*>(rAll.GetObject(i));
    // Mode 0 reaches accelerators added with 0 or 1, mode 1 only those added with 1.
    if (!pAccel || (pAccel->nMode != nMode && pAccel->nMode != ACCEL_MODE_ALWAYS)) continue;
    Accelerator::Item* pItem = pAccel->Find(rKeyCode);
    if (!pItem || pItem->nId == 0) continue;
    if (pItem->pAccel) {
      auto pStack = std::unique_ptr<List>(new (std::nothrow) List);
      // The nested accelerator goes in first and the listed one is appended, giving innermost
      // first. The stack is installed only once complete, so a failure here starts no sequence.
      if (!pStack || !pStack->Insert(pItem->pAccel) || !pStack->Insert(pAccel)) return false;
      Accelerator* pNested = pItem->pAccel;
      rList.pActivateStack = std::move(pStack);
      pNested->pCurAccelStack = rList.pActivateStack.get();
      if (pNested->Survives(&Accelerator::OnActivate)) pNested->pCurAccelStack = nullptr;
      return true;
    }
    // The search stops at a disabled item: older accelerators with the same key are not asked.
    if (!pItem->bEnabled) return false;
    const uint16_t nId = pItem->nId;
    // A plain shortcut runs activate and deactivate back to back before its selection. If either
    // deletes the accelerator, the key still counts as taken.
    if (!pAccel->Survives(&Accelerator::OnActivate) ||
        !pAccel->Survives(&Accelerator::OnDeactivate))
      return true;
    // Lives only for this call; Select clears the accelerator's pointer to it before returning.
    List aStack;
    if (!aStack.Insert(pAccel)) return false;
    // A handler may have taken the item away meanwhile.
    if (Accelerator::Item* pStill = pAccel->FindId(nId))
      pAccel->Select(pStill, rKeyCode, nRepeat, &aStack);
    return true;
  }
  return false;
}

bool DispatchAcceleratorKey(AcceleratorList* pList, uint16_t nRepeat, const KeyCode& rKeyCode,
                            uint16_t nMode) {
  return pList && AcceleratorDispatch::Dispatch(*pList, nRepeat, rKeyCode, nMode);
}

bool Application::AddAccelerator(Accelerator* pAccel, uint16_t nMode) {
  GlobalData* pData = GetGlobalData();
  if (!pAccel || !pData || !pData->pAccelList) return false;
  AcceleratorList& r = *pData->pAccelList;
  if (!r.pList) r.pList.reset(new (std::nothrow) List);
  // An accelerator already in the list is refused and keeps its mode.
  if (!r.pList || r.pList->GetPos(pAccel) != LIST_ENTRY_NOTFOUND) return false;
  // Position 0 puts the newest first, so it is offered keys before older ones.
  if (!r.pList->Insert(pAccel, 0)) return false;
  pAccel->nMode = nMode;
  return true;
}

// The list does not own its accelerators, so nothing is deleted. A sequence under way is not ended
// by this.
void Application::RemoveAccelerator(Accelerator* pAccel) {
  GlobalData* pData = GetGlobalData();
  if (!pData || !pData->pAccelList || !pData->pAccelList->pList) return;
  pData->pAccelList->pList->Remove(pAccel);
}

void Application::CancelAcceleratorSequence() {
  GlobalData* pData = GetGlobalData();
  // Deactivate handlers then see IsCancelled return true.
  if (pData && pData->pAccelList) AcceleratorDispatch::EndSequence(*pData->pAccelList, true);
}
