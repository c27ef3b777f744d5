/*
 * Holds the value types that the slot tables point at, and registers interfaces and view factories
 * for the module's view shells. The tables need only the addresses of these types, so they can be
 * constant data; the item types are filled in by SetUpTypes, which RegisterInterface runs before
 * it builds an interface.
 */
#include "views/shells/tbxviewslots.h"

#include <new>

#include "core/tbxmodule.h"
#include "core/tbxresid.h"
#include "koxlib/languageitem.h"
#include "qimlib/qimaddressitem.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotitemtype.h"

// Null item types until SetUpTypes has run; the index is the type number that the slot tables use.
SlotValueType aTbxSlotTypes[6] = {{nullptr, 0}, {nullptr, 0}, {nullptr, 0},
                                  {nullptr, 0}, {nullptr, 0}, {nullptr, 0}};
// The count 14 stands both in the template argument and in the head entry, and must match the
// member list, ids 80 to 93.
SlotValueTypeWith<14> aTbxAddressSlotType{
    {nullptr, 14},
    {{80, "City"}, {81, "Company"}, {82, "Country"}, {83, "EMail"}, {84, "Fax"},
     {85, "FirstName"}, {86, "ID"}, {87, "LastName"}, {88, "Phone"}, {89, "PhonePrivate"},
     {90, "Position"}, {91, "Street"}, {92, "Title"}, {93, "ZIPCode"}}};
SlotValueType aTbxLanguageSlotType{nullptr, 0};
// Refers to the general type, index 5, by address, so it needs no set-up of its own.
const SlotArgument aTbxUnreadArgument{&aTbxSlotTypes[5], nullptr, 0};

// Running it again stores the same addresses, so each interface registration may call it.
void TbxViewSlots::SetUpTypes() {
  aTbxSlotTypes[0].pItemType = &SlotItemType::Text();
  aTbxSlotTypes[1].pItemType = &SlotItemType::Int32();
  aTbxSlotTypes[2].pItemType = &SlotItemType::Bool();
  aTbxSlotTypes[3].pItemType = &SlotItemType::UInt16();
  aTbxSlotTypes[4].pItemType = &SlotItemType::StringList();
  aTbxSlotTypes[5].pItemType = &SlotItemType::General();
  aTbxAddressSlotType.aType.pItemType = &QimAddressItem::SlotType();
  aTbxLanguageSlotType.pItemType = &LanguageItem::SlotType();
}

SlotInterface* TbxViewSlots::RegisterInterface(const char* pName, uint16_t nId,
                                               const TypeLibraryRecord* pLibrary,
                                               const SlotRecord* pSlots, uint16_t nCount,
                                               uint16_t nObjectBar, uint16_t nObjectBarPos) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  TbxModule* pModule = TbxModule::Get();
  // Tested before anything is allocated, so a repeated id creates no second interface. Without a
  // module nothing is made, whereas RegisterTbxViewInterface goes on with a null parent.
  if (!pApp || !pModule || pApp->FindInterface(nId)) return nullptr;
  SetUpTypes();
  auto* pInterface = new (std::nothrow) SlotInterface(
      pModule, pName, TbxResId(0), nId, pModule->GetInterface(), pLibrary, pSlots, nCount);
  pApp->RegisterInterface(pInterface);
  if (pInterface && nObjectBar) pInterface->RegisterObjectBar(nObjectBarPos, TbxResId(nObjectBar));
  // A table the framework refuses leaves the interface unfinished: its slots find nothing.
  (void)pApp->CompleteInterface(pInterface);
  return pInterface;
}

ViewFactory* TbxViewSlots::RegisterViewFactory(DocumentFactory** ppFactory, ViewCreateFunc pCreate,
                                               ViewInitFunc pInit, uint16_t nViewId) {
  TbxModule* pModule = TbxModule::Get();
  if (!pModule || !ppFactory || !*ppFactory) return nullptr;
  auto* pFactory =
      new (std::nothrow) ViewFactory(pModule, pCreate, pInit, nViewId, TbxResId(0));
  (*ppFactory)->AddViewFactory(pFactory);
  return pFactory;
}

// Four single ids and the run of seven from 12221 to 12227 make the eleven: 12227 is accepted,
// 12228 is not, 12234 is. The set must stay in step with the records of TbxBrowseSlotTable.
bool IsTbxBrowseSlot(uint16_t nSlot) {
  switch (nSlot) {
    case 5505:
    case 5701:
    case 6312:
    case 12234: return true;
    default: return nSlot >= 12221 && nSlot <= 12227;
  }
}
