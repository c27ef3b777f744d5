/*
 * Shares cursor records between pointer objects by reference counting. Predefined styles come from
 * a table in the task's global data, built on the first request and filled with cursors as they
 * are asked for. Cursors from resources or native handles get a heap record of their own. Copying
 * only counts up; Release counts down and frees a heap record with its last user.
 */
#include "pointer.h"

#include <new>

#include "foundation/resourcemanager.h"
#include "foundation/resourcevaluereader.h"
#include "globaldata.h"
#include "kutils/allocation.h"

namespace {

// One record per style and one without a cursor for every other style value.
constexpr uint16_t nTableRecords = POINTER_STYLE_COUNT + 1;

}  // namespace

PointerData* Pointer::StaticRecord(uint16_t nStyle) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return nullptr;
  if (!pGlobal->pPointerTable) {
    auto* pTable = static_cast<PointerData*>(
        Allocate(static_cast<uint16_t>(sizeof(PointerData) * nTableRecords)));
    if (!pTable) return nullptr;
    // The count starts at 1 for the table itself, so it is back at 1, not 0, when the last pointer
    // lets go.
    for (uint16_t n = 0; n < nTableRecords; ++n) pTable[n] = PointerData{0, 1, 0, 1};
    pGlobal->pPointerTable = pTable;
  }
  // Styles 52 and up share the extra last record, whose hCursor stays 0.
  if (nStyle >= POINTER_STYLE_COUNT) return &pGlobal->pPointerTable[POINTER_STYLE_COUNT];
  PointerData* pRecord = &pGlobal->pPointerTable[nStyle];
  // Loaded on first use; a cursor that could not be had is tried again next time.
  if (!pRecord->hCursor) pRecord->hCursor = LoadStyleCursor(nStyle);
  return pRecord;
}

Pointer::Pointer(uint16_t nStyle) : pData(StaticRecord(nStyle)) {
  if (pData) ++pData->nRefCount;
}

Pointer::Pointer(const ResourceId& rId) : pData(nullptr) {
  uint16_t nStyle = POINTER_ARROW;
  uint16_t nCursorId = 0xFFFF;
  const ResourceLibrary* pLibrary = nullptr;
  {
    ResourceValueReader aReader(rId, WindowType::Pointer);
    uint16_t nReserved = 0;
    String aName;
    aReader.ReadShort(nStyle);
    aReader.ReadShort(nReserved);
    aReader.ReadShort(nCursorId);
    aReader.ReadString(aName);  // read over
    ResourceManager* pManager = aReader.IsOpen() ? ResourceManager::GetResourceManager() : nullptr;
    pLibrary = pManager ? pManager->GetLibrary() : nullptr;
  }
  if (nCursorId == 0xFFFF) {
    pData = StaticRecord(nStyle);
    if (pData) ++pData->nRefCount;
    return;
  }
  bool bOwned = false;
  // For a loaded cursor the temporary assigned below holds one count; the assignment adds a second
  // and the temporary's end takes one back, leaving 1.
  uint16_t hCursor = LoadCursorResource(nCursorId, pLibrary, bOwned);
  *this = hCursor ? PointerFromHandle(hCursor, bOwned) : Pointer(POINTER_STYLE_COUNT);
}

Pointer::Pointer(const Pointer& rPointer) : pData(rPointer.pData) {
  if (pData) ++pData->nRefCount;
}

Pointer& Pointer::operator=(const Pointer& rPointer) {
  PointerData* pNew = rPointer.pData;  // rPointer may be this pointer
  // Counting up before Release keeps the record alive in a self-assignment whose count is 1.
  if (pNew) ++pNew->nRefCount;
  Release();
  pData = pNew;
  return *this;
}

Pointer::~Pointer() { Release(); }

void Pointer::Release() {
  if (!pData) return;
  if (pData->nRefCount < 2) {
    if (!pData->bStatic) {
      if (pData->bOwned) DestroyNativeCursor(pData->hCursor);
      delete pData;
    }
  } else {
    --pData->nRefCount;
  }
  pData = nullptr;
}

bool operator==(const Pointer& a, const Pointer& b) {
  return a.pData == b.pData || (a.pData && b.pData && a.pData->hCursor == b.pData->hCursor);
}

Pointer PointerFromHandle(uint16_t hCursor, bool bOwned) {
  auto* pRecord = new (std::nothrow) PointerData{hCursor, 1, static_cast<uint8_t>(bOwned), 0};
  if (!pRecord) {
    // Ownership passed in with the call, so without a record the cursor has to be destroyed here.
    if (bOwned) Pointer::DestroyNativeCursor(hCursor);
    return Pointer(POINTER_STYLE_COUNT);
  }
  // This constructor adopts the record's initial count of 1 and adds none.
  return Pointer(pRecord);
}

bool Pointer::IsPointerShown() {
  GlobalData* pGlobal = GetGlobalData();
  return pGlobal && pGlobal->bCursorShown;
}

// Pointers of a static style must be gone by now, because their pData points into the table.
void FreePointerTable() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal || !pGlobal->pPointerTable) return;
  // The system cursors of the table are shared, not owned: nothing to destroy.
  Free(pGlobal->pPointerTable);
  pGlobal->pPointerTable = nullptr;
}
