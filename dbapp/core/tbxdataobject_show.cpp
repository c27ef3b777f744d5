// Showing a table or query: the framework opens the object's view, which finds the object
// through the services.
#include "core/tbxdataobject.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "tavfrm/callmode.h"
#include "tavfrm/frameworkapplication.h"

namespace {
constexpr uint16_t kSlotOpen = 5501;
constexpr uint16_t kItemReadOnly = 5590;
constexpr uint16_t kItemUrl = 5507;
constexpr uint16_t kItemReferrer = 5654;
}  // namespace

bool TbxDataObject::Show(bool bReadOnly, std::initializer_list<const PoolItem*> aItems) {
  ResetError();
  if (!IsOpen()) return false;
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return false;
  ItemSet aSet(pApp->GetItemPool(), {WhichRange{1, 0xFFFF}});
  bool bPut = true;
  for (const PoolItem* pItem : aItems)
    if (pItem) bPut = aSet.Put(*pItem) && bPut;
  bShownReadOnly = bReadOnly;
  TbxModule* pModule = TbxModule::Get();
  if (pModule && pModule->GetServices()) pModule->GetServices()->OfferObject(this);
  bPut = aSet.Put(BoolItem(kItemReadOnly, bReadOnly)) && bPut;
  bPut = aSet.Put(StringItem(kItemUrl, GetURL())) && bPut;
  bPut = aSet.Put(StringItem(kItemReferrer, String("private:"))) && bPut;
  // A request without its items would open something else: nothing is opened then.
  if (bPut) (void)pApp->GetDispatcher().Execute(kSlotOpen, CALLMODE_LATER, &aSet);
  return bPut;
}
