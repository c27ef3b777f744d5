/*
 * Stores the items of a drag as lists of records found by format id, and fills placeholder records
 * when they are first read. The Add calls go through RecordFor and TargetItem, the calls that read
 * data through Resolved. When Resolved meets a placeholder it notes item and format in the shared
 * state and notifies the listeners, whose Add calls then land in that very item. One request runs
 * at a time. StartDragServer also gives the graphics code an object that answers its questions
 * about formats, and EndDragServer takes it back.
 */
#include "app/dragserver.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/exchangelistener.h"
#include "app/globaldata.h"
#include "output/graphicexchange.h"

namespace {

constexpr uint32_t kIdString = 1;
constexpr uint32_t kIdBitmap = 2;
constexpr uint32_t kIdMetaFile = 3;
constexpr uint32_t kIdPrivate = 4;
constexpr uint32_t kIdFileName = 5;

// Null when there is no state as well as when there is no list; the callers treat both as no
// items.
std::vector<DragItem>* Items() {
  DragServerState* pState = GetDragServerState();
  return pState ? pState->pItems.get() : nullptr;
}

DragItem* ItemAt(uint16_t nItem) {
  std::vector<DragItem>* pItems = Items();
  if (!pItems || nItem >= pItems->size()) return nullptr;
  return &(*pItems)[nItem];
}

// Where an Add goes: the request item while a request runs, else the last item; a list with
// one empty item is made when there is none.
DragItem* TargetItem() {
  DragServerState* pState = GetDragServerState();
  if (!pState) return nullptr;
  if (!pState->pItems || pState->pItems->empty()) DragServer::NewItem();
  // Checked again because NewItem can fail for lack of memory.
  if (!pState->pItems || pState->pItems->empty()) return nullptr;
  if (pState->nRequestItem >= 0) {
    // The list may have been cleared while the request ran. If item 2 was asked for and the list
    // now holds one fresh item, there is no place for the answer.
    if (static_cast<size_t>(pState->nRequestItem) >= pState->pItems->size()) return nullptr;
    return &(*pState->pItems)[static_cast<size_t>(pState->nRequestItem)];
  }
  return &pState->pItems->back();
}

// The record of the id in the target item, emptied for new data, or a new one.
DragFormatRecord* RecordFor(uint32_t nId) {
  // The pointer returned leads into a vector, so it is good only until another record or item is
  // added.
  DragItem* pItem = TargetItem();
  if (!pItem) return nullptr;
  for (DragFormatRecord& r : pItem->aRecords) {
    if (r.nId == nId) {
      // Emptying the record also takes away its placeholder mark, which is how an answer to a data
      // request turns the placeholder into data. The record keeps its place in the order of
      // formats.
      r = DragFormatRecord{};
      r.nId = nId;
      return &r;
    }
  }
  pItem->aRecords.emplace_back();
  pItem->aRecords.back().nId = nId;
  return &pItem->aRecords.back();
}

void CallDataRequested(ExchangeListener& rListener) { rListener.DataRequested(); }

// The record of the id in item n, its placeholder first resolved by a data request; null
// when it is missing or still a placeholder.
const DragFormatRecord* Resolved(uint16_t nItem, uint32_t nId) {
  DragItem* pItem = ItemAt(nItem);
  if (!pItem) return nullptr;
  // Searches from the item number each time, because listeners may add records or items during the
  // request and so move the vectors that an earlier pointer led into.
  auto Find = [&]() -> const DragFormatRecord* {
    DragItem* p = ItemAt(nItem);
    if (!p) return nullptr;
    for (const DragFormatRecord& r : p->aRecords)
      if (r.nId == nId) return &r;
    return nullptr;
  };
  const DragFormatRecord* pRecord = Find();
  if (!pRecord) return nullptr;
  if (pRecord->bPlaceholder) {
    DragServerState* pState = GetDragServerState();
    ExchangeListenerList* pListeners = GetDragListeners();
    // A read made while a request is already running starts no second one; if it meets a
    // placeholder it gets null below.
    if (pState && pListeners && pState->nRequestItem < 0) {
      pState->nRequestItem = nItem;
      pState->nRequestFormat = nId;
      pListeners->Notify(&CallDataRequested);
      pState->nRequestItem = -1;
      pState->nRequestFormat = 0;
    }
    // The record counts as resolved only if some listener replaced it; one that is still a
    // placeholder reads as missing.
    pRecord = Find();
    if (!pRecord || pRecord->bPlaceholder) return nullptr;
  }
  return pRecord;
}

String TextOf(const DragFormatRecord& r) {
  // A stored String wins; otherwise the raw bytes count up to their first zero, or to their end if
  // there is none. The length is held to 0xFFFE, as it is passed on in 16 bits.
  if (r.pString) return *r.pString;
  const auto* pBegin = reinterpret_cast<const char*>(r.aBytes.data());
  const size_t nLen = std::find(pBegin, pBegin + r.aBytes.size(), '\0') - pBegin;
  return String(pBegin, static_cast<uint16_t>(std::min<size_t>(nLen, 0xFFFE)));
}

bool AddText(uint32_t nId, const String& rStr) {
  DragFormatRecord* pRecord = RecordFor(nId);
  if (!pRecord) return false;
  pRecord->pString.reset(new (std::nothrow) String(rStr));
  return true;
}

// Passes the graphics code's format question on to the drag server. It has no state of its own, so
// one static object is enough.
class DragFormats final : public GraphicDragFormats {
 public:
  bool HasFormat(uint16_t nItem, uint32_t nId) override {
    return DragServer::HasFormat(nItem, nId);
  }
};

DragFormats aGraphicDragFormats;

}  // namespace

DragServerState* GetDragServerState() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return nullptr;
  if (!pData->pDragServer) pData->pDragServer.reset(new (std::nothrow) DragServerState);
  return pData->pDragServer.get();
}

void StartDragServer() { SetGraphicExchange(GetGraphicClipboard(), &aGraphicDragFormats); }

void EndDragServer() {
  // Goes to the global data directly, because GetDragServerState would make a new state just to
  // drop it.
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  pData->pDragServer.reset();
  // Only an answer that is still this one is taken back; another one set in the meantime stays.
  if (GetGraphicDragFormats() == &aGraphicDragFormats)
    SetGraphicExchange(GetGraphicClipboard(), nullptr);
}

void DragServer::Clear() {
  GlobalData* pData = GetGlobalData();
  // Drops just the items. The request fields and the current drop target stay, and a state that
  // doesn't exist yet isn't made for this.
  if (pData && pData->pDragServer) pData->pDragServer->pItems.reset();
}

void DragServer::NewItem() {
  DragServerState* pState = GetDragServerState();
  if (!pState) return;
  if (!pState->pItems) pState->pItems.reset(new (std::nothrow) std::vector<DragItem>);
  if (pState->pItems) pState->pItems->emplace_back();
}

bool DragServer::AddString(const String& rStr) { return AddText(kIdString, rStr); }

bool DragServer::AddFileName(const String& rStr) { return AddText(kIdFileName, rStr); }

bool DragServer::AddBitmap(const Bitmap& rBitmap) {
  DragFormatRecord* pRecord = RecordFor(kIdBitmap);
  if (!pRecord) return false;
  pRecord->pBitmap.reset(new (std::nothrow) Bitmap(rBitmap));
  return true;
}

bool DragServer::AddGDIMetaFile(const GDIMetaFile& rMtf) {
  DragFormatRecord* pRecord = RecordFor(kIdMetaFile);
  if (!pRecord) return false;
  pRecord->pMetaFile.reset(new (std::nothrow) GDIMetaFile(rMtf));
  return true;
}

bool DragServer::AddPrivate(void* pData) {
  DragFormatRecord* pRecord = RecordFor(kIdPrivate);
  if (!pRecord) return false;
  // Only the pointer is stored; the record never frees what it leads to.
  pRecord->pPrivate = pData;
  return true;
}

bool DragServer::AddData(const void* pData, uint32_t nLen, uint32_t nId) {
  DragFormatRecord* pRecord = RecordFor(nId);
  if (!pRecord) return false;
  // Without data or with length 0 the record stays empty, but the item still has the format.
  if (pData && nLen) {
    const auto* p = static_cast<const uint8_t*>(pData);
    pRecord->aBytes.assign(p, p + nLen);
    pRecord->nLen = nLen;
  }
  return true;
}

bool DragServer::AddFormat(uint32_t nId) {
  DragServerState* pState = GetDragServerState();
  // During a request this is refused, since RecordFor would empty the record that is being
  // answered and the mark would make it a placeholder again.
  if (!pState || pState->nRequestItem >= 0) return false;
  DragFormatRecord* pRecord = RecordFor(nId);
  if (!pRecord) return false;
  pRecord->bPlaceholder = true;
  return true;
}

uint16_t DragServer::GetItemCount() {
  std::vector<DragItem>* pItems = Items();
  return pItems ? static_cast<uint16_t>(pItems->size()) : 0;
}

String DragServer::GetString(uint16_t nItem) {
  const DragFormatRecord* r = Resolved(nItem, kIdString);
  return r ? TextOf(*r) : String();
}

String DragServer::GetFileName(uint16_t nItem) {
  const DragFormatRecord* r = Resolved(nItem, kIdFileName);
  return r ? TextOf(*r) : String();
}

Bitmap DragServer::GetBitmap(uint16_t nItem) {
  const DragFormatRecord* r = Resolved(nItem, kIdBitmap);
  return r && r->pBitmap ? *r->pBitmap : Bitmap();
}

bool DragServer::GetGDIMetaFile(uint16_t nItem, GDIMetaFile& rMtf) {
  const DragFormatRecord* r = Resolved(nItem, kIdMetaFile);
  if (!r || !r->pMetaFile) return false;
  rMtf = *r->pMetaFile;
  return true;
}

void* DragServer::GetPrivate(uint16_t nItem) {
  const DragFormatRecord* r = Resolved(nItem, kIdPrivate);
  return r ? r->pPrivate : nullptr;
}

uint32_t DragServer::GetDataLength(uint16_t nItem, uint32_t nId) {
  const DragFormatRecord* r = Resolved(nItem, nId);
  if (!r) return 0;
  // A stored text counts its ending zero, so "abc" gives 4. Records filled by AddData give their
  // byte count.
  if ((nId == kIdString || nId == kIdFileName) && r->pString) return r->pString->Len() + 1u;
  return r->nLen;
}

bool DragServer::GetData(uint16_t nItem, void* pBuf, uint32_t nLen, uint32_t nId) {
  const DragFormatRecord* r = Resolved(nItem, nId);
  if (!r || !pBuf) return false;
  auto* pOut = static_cast<uint8_t*>(pBuf);
  if (nId == kIdString || nId == kIdFileName) {
    // GetDataLength looks the record up again, but it is resolved by now, so no new request runs
    // and r stays valid.
    const uint32_t nCopy = std::min(nLen, GetDataLength(nItem, nId));
    if (nCopy == 0) return true;
    if (r->pString)
      std::memcpy(pOut, r->pString->GetStr(), nCopy);
    else
      std::memcpy(pOut, r->aBytes.data(), nCopy);
    // A buffer that is too small still gets an ended text: "hello" read into 4 bytes copies "hell"
    // and then becomes "hel" and a zero.
    pOut[nCopy - 1] = 0;
    return true;
  }
  // Copies no more than the record holds; the caller learns the full size from GetDataLength, not
  // from here.
  const uint32_t nCopy = std::min(nLen, r->nLen);
  if (nCopy) std::memcpy(pOut, r->aBytes.data(), nCopy);
  return true;
}

uint16_t DragServer::GetFormatCount(uint16_t nItem) {
  const DragItem* pItem = ItemAt(nItem);
  // Placeholders are counted as well. This and the other format questions only look at ids and
  // start no data request.
  return pItem ? static_cast<uint16_t>(pItem->aRecords.size()) : 0;
}

uint32_t DragServer::GetFormat(uint16_t nItem, uint16_t nPos) {
  const DragItem* pItem = ItemAt(nItem);
  if (!pItem || nPos >= pItem->aRecords.size()) return 0;
  return pItem->aRecords[nPos].nId;
}

bool DragServer::HasFormat(uint16_t nItem, uint32_t nId) {
  const DragItem* pItem = ItemAt(nItem);
  // A placeholder counts as present, so a target can decide on a drop before any data is made.
  if (!pItem) return false;
  return std::any_of(pItem->aRecords.begin(), pItem->aRecords.end(),
                     [nId](const DragFormatRecord& r) { return r.nId == nId; });
}

uint16_t DragServer::GetRequestItem() {
  DragServerState* pState = GetDragServerState();
  // Gives 0 both for the first item and when no request runs, so the number means something only
  // inside a request.
  return pState && pState->nRequestItem >= 0 ? static_cast<uint16_t>(pState->nRequestItem) : 0;
}

uint32_t DragServer::GetRequestFormat() {
  DragServerState* pState = GetDragServerState();
  return pState ? pState->nRequestFormat : 0;
}

std::string DragServer::DescribeItems() {
  std::string aText;
  const uint16_t nCount = GetItemCount();
  // Two items, the first with formats 1 and 2 and the second with 5, give "1,2", a line break and
  // "5". Placeholders appear like records with data.
  for (uint16_t n = 0; n < nCount; ++n) {
    if (n) aText += '\n';
    const uint16_t nFormats = GetFormatCount(n);
    for (uint16_t k = 0; k < nFormats; ++k) {
      if (k) aText += ',';
      aText += std::to_string(GetFormat(n, k));
    }
  }
  return aText;
}

// Adds to the list as it stands, so a caller wanting just the described items clears it first.
void DragServer::RebuildFromDescription(const char* pText, uint32_t nLen) {
  const char* pEnd = std::find(pText, pText + nLen, '\0');
  bool bFirstLine = true;
  const char* p = pText;
  while (p < pEnd || bFirstLine) {
    const char* pLineEnd = std::find(p, pEnd, '\n');
    // The first line needs no NewItem, because the first AddFormat on an empty list makes the
    // item. Each later line opens its own.
    if (!bFirstLine) NewItem();
    bFirstLine = false;
    const char* q = p;
    while (q < pLineEnd) {
      const char* pFieldEnd = std::find(q, pLineEnd, ',');
      uint32_t nId = 0;
      // An empty field or one with anything but digits is skipped, and the fields after it are
      // still read.
      bool bDigits = q < pFieldEnd;
      for (const char* c = q; c < pFieldEnd; ++c) {
        if (*c < '0' || *c > '9') {
          bDigits = false;
          break;
        }
        nId = nId * 10 + static_cast<uint32_t>(*c - '0');
      }
      if (bDigits) AddFormat(nId);
      q = pFieldEnd < pLineEnd ? pFieldEnd + 1 : pLineEnd;
    }
    // An empty text passes through the loop once and adds nothing. A line break at the very end
    // adds no further item either, since no text follows it.
    if (pLineEnd >= pEnd) break;
    p = pLineEnd + 1;
  }
}
