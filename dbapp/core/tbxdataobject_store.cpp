// The stored column formats of a data object: its stored definition opened in nesting pairs,
// and the formats loaded from it and stored into it.
#include <algorithm>
#include <memory>

#include "core/tbxdataobject.h"
#include "core/tbxtext.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/uint32item.h"

namespace {

// An element of the engine's storage, given back when it goes out of scope.
struct ElementRef {
  explicit ElementRef(TbeStorage* pNew) : p(pNew) {}
  ElementRef(const ElementRef&) = delete;
  ElementRef& operator=(const ElementRef&) = delete;
  ~ElementRef() {
    if (p) p->Release();
  }
  TbeStorage* p;
};

uint16_t PositionOf(const ItemSet& rSet) {
  const auto* p = rSet.GetItemOf<UInt16Item>(TBX_ITEM_POSITION);
  return p ? p->GetValue() : 0;
}

}  // namespace

bool TbxDataObject::OpenDefinition(bool bWrite) {
  if (pDefinition) {
    ++nDefinitionUses;
    return true;
  }
  pDefinition = pDatabase ? pDatabase->OpenStorage(nDefinitionKind, bWrite) : nullptr;
  if (!pDefinition) {
    FailDefinition(bWrite ? TBX_ERRORKIND_WRITE : TBX_ERRORKIND_READ);
    return false;
  }
  nDefinitionUses = 1;
  return true;
}

bool TbxDataObject::CloseDefinition(bool bCommit) {
  if (!pDefinition) return false;
  // An outer user still holds it: only its own open ends here.
  if (--nDefinitionUses > 0) return true;
  TbeStorage* pOld = pDefinition;
  pDefinition = nullptr;
  pOld->Release();
  const bool bClosed = pDatabase->CloseStorage(nDefinitionKind, bCommit);
  if (!bClosed && bCommit) FailDefinition(TBX_ERRORKIND_WRITE);
  return bClosed;
}

void TbxDataObject::FailDefinition(uint16_t nKind) {
  if (pDatabase) SetError(pDatabase->GetStatus(), nKind);
}

bool TbxDataObject::LoadColumns(const TbeColumnList* pList) {
  bModified = false;
  ClearColumns(aColumns);
  if ((bNew || aName.IsEmpty()) && pList) {
    BeginBusy();
    const bool bBuilt = BuildColumnsFromEngine(*pList) && BuildFieldDescriptions();
    EndBusy();
    return bBuilt;
  }
  if (!OpenDefinition(false)) return false;
  BeginBusy();
  bool bLoaded = false;
  {
    // A table whose formats were never stored (one made outside the module) has no element
    // yet: with the engine's columns it opens with their default formats.
    const std::string aElementName = TbxStd(aName);
    if (pList && !pDefinition->HasElement(aElementName)) {
      bLoaded = true;
    } else {
      ElementRef aElement(pDefinition->OpenElement(aElementName, TBE_MODE_ELEMENT_READ));
      bLoaded = aElement.p && LoadStoredColumns(*aElement.p, pList != nullptr);
    }
  }
  if (bLoaded && pList) bLoaded = BuildColumnsFromEngine(*pList);
  if (bLoaded) bLoaded = BuildFieldDescriptions();
  if (bLoaded) {
    static_cast<void>(CloseDefinition(false));
    EndBusy();
    return true;
  }
  ClearColumns(aColumns);
  aFieldDescriptions.clear();
  FailDefinition(TBX_ERRORKIND_READ);
  ResetBusy();
  static_cast<void>(CloseDefinition(false));
  return false;
}

bool TbxDataObject::LoadStoredColumns(TbeStorage& rElement, bool bKeepUnplaced) {
  {
    // An element whose stream was never written is no failure: the formats come from the
    // engine's columns alone. Every element has its stream, so one that cannot be opened is
    // a failure (memory ran out), never a format left out.
    std::unique_ptr<TbeStream> pStream(rElement.OpenStream(TBE_MODE_ELEMENT_READ));
    if (!pStream) return false;
    if (pStream->Remaining() == 0) return true;
    if (!pPool->Load(*pStream) || !pTableFormats->Load(*pStream)) return false;
  }
  ColumnList aLoaded;
  for (const std::string& rName : rElement.ListElements()) {
    std::unique_ptr<ItemSet> pSet(new (std::nothrow) ItemSet(*pPool, kColumnRanges));
    if (!pSet) return false;
    ElementRef aColumn(rElement.OpenElement(rName, TBE_MODE_ELEMENT_READ));
    if (!aColumn.p) return false;
    std::unique_ptr<TbeStream> pStream(aColumn.p->OpenStream(TBE_MODE_ELEMENT_READ));
    String aColumnName;
    if (!pStream || !pSet->Load(*pStream) || !TakeName(rName, aColumnName)) return false;
    if (!pSet->Put(StringItem(TBX_ITEM_COLUMN_NAME, aColumnName)) ||
        !pSet->Put(UInt32Item(TBX_ITEM_COLUMN_HASH, 0)) ||
        !pSet->Put(BoolItem(TBX_ITEM_COLUMN_CHANGED, false)))
      return false;
    aLoaded.push_back(std::move(pSet));
  }
  // The columns in the order of their positions 1, 2, ... up to the first position missing.
  for (uint16_t nPos = 1; !aLoaded.empty(); ++nPos) {
    auto it = std::find_if(aLoaded.begin(), aLoaded.end(),
                           [nPos](const auto& p) { return PositionOf(*p) == nPos; });
    if (it == aLoaded.end()) break;
    aColumns.push_back(std::move(*it));
    aLoaded.erase(it);
  }
  // Sets beyond a gap are dropped, unless the engine's columns follow: those find their sets by
  // name, wherever they were placed.
  if (bKeepUnplaced)
    for (auto& p : aLoaded) aColumns.push_back(std::move(p));
  return true;
}

bool TbxDataObject::StoreColumnFormats() {
  if (!OpenDefinition(true)) return false;
  BeginBusy();
  bool bStored = false;
  {
    ElementRef aElement(pDefinition->OpenElement(TbxStd(aName), TBE_MODE_DOCUMENT_CREATE));
    bStored = aElement.p && StoreInto(*aElement.p);
  }
  if (bStored) {
    bStored = CloseDefinition(true);
    if (bStored) bModified = false;
    EndBusy();
    if (!bStored) ResetBusy();
    return bStored;
  }
  FailDefinition(TBX_ERRORKIND_WRITE);
  static_cast<void>(CloseDefinition(false));
  ResetBusy();
  return false;
}

bool TbxDataObject::StoreInto(TbeStorage& rElement) {
  for (const std::string& rName : rElement.ListElements()) {
    String aColumnName;
    if (!TakeName(rName, aColumnName)) return false;
    if (!FindColumn(aColumnName, String()) && !rElement.RemoveElement(rName)) return false;
  }
  {
    std::unique_ptr<TbeStream> pStream(rElement.OpenStream(TBE_MODE_DOCUMENT_WRITE));
    if (!pStream || !pPool->Store(*pStream) || !pTableFormats->Store(*pStream)) return false;
    pStream->Flush();
    if (pStream->GetError() != 0) return false;
  }
  for (const auto& pSet : aColumns) {
    const auto* pName = pSet->GetItemOf<StringItem>(TBX_ITEM_COLUMN_NAME);
    ElementRef aColumn(rElement.OpenElement(TbxStd(pName ? pName->GetValue() : String()),
                                            TBE_MODE_DOCUMENT_WRITE));
    if (!aColumn.p) return false;
    std::unique_ptr<TbeStream> pStream(aColumn.p->OpenStream(TBE_MODE_DOCUMENT_WRITE));
    if (!pStream || !pSet->Store(*pStream)) return false;
    pStream->Flush();
    if (pStream->GetError() != 0) return false;
  }
  return true;
}
