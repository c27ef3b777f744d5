/*
 * Ties a document to one table object: Init binds it and sets the title, Save sends out the news
 * of a new table, and Notify reacts to later changes of the database or the table. Until Init
 * succeeds there is no table, and Save and Notify have no effect.
 */
#include "core/tbxtabledocsh.h"

#include "core/tbxhint.h"
#include "core/tbxmodule.h"
#include "core/tbxtableobject.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/stringhint.h"

namespace {

const char cTableDocSh = 0;

constexpr uint16_t kTitleText = 15641;
constexpr uint16_t kHintStored = 5002;

}  // namespace

TbxTableDocSh::TbxTableDocSh(uint16_t nMode) : TbxContentDocSh(nMode, TBX_INTERFACE_TABLE_DOCUMENT, kTitleText, &TbxTableDocSh::Factory) {}

TbxTableDocSh::~TbxTableDocSh() {
  if (pTable) pTable->Release();
}

TypeId TbxTableDocSh::StaticType() { return &cTableDocSh; }

bool TbxTableDocSh::IsA(TypeId aType) const {
  return aType == StaticType() || TbxContentDocSh::IsA(aType);
}

DocumentFactory** TbxTableDocSh::Factory() {
  TbxModule* pModule = TbxModule::Get();
  return pModule ? &pModule->pTableFactory : nullptr;
}

bool TbxTableDocSh::Init() {
  if (pTable) return true;
  // The requested type is what the static_cast below relies on.
  TbxDataObject* pObject = BindOffered(TbxTableObject::StaticType());
  if (!pObject) return false;
  pTable = static_cast<TbxTableObject*>(pObject);
  bAnnounceNew = pTable->IsNew();
  Retitle(pTable->GetName());
  return true;
}

bool TbxTableDocSh::Save() {
  if (bAnnounceNew && pTable) {
    // Cleared before the broadcast, so that a Save reached from a listener does not announce the
    // table twice.
    bAnnounceNew = false;
    String aText = GetDatabaseName();
    aText += ';';
    aText += pTable->GetName();
    if (FrameworkApplication* pApp = FrameworkApplication::Get())
      pApp->Broadcast(StringHint(kHintStored, aText));
  }
  return true;
}

void TbxTableDocSh::ExecuteSlot(Request&) {}

void TbxTableDocSh::GetSlotState(ItemSet&) {}

void TbxTableDocSh::Notify(Broadcaster&, const Hint& rHint) {
  if (!pTable) return;
  if (NotifyDatabase(rHint, pTable->GetName())) return;
  if (!rHint.IsA(TbxTableHint::StaticType())) return;
  const auto& rTableHint = static_cast<const TbxTableHint&>(rHint);
  // A renamed table object takes its new name before it broadcasts, so the hint's name equals
  // pTable's for a rename as well as for a removal.
  if (!IsOwnDatabase(rTableHint.GetDatabase()) || rTableHint.GetTable() != pTable->GetName())
    return;
  if (rHint.IsA(TbxTableRemovedHint::StaticType())) {
    DoClose();
  } else if (rHint.IsA(TbxTableRenamedHint::StaticType())) {
    Retitle(pTable->GetName());
  }
}
