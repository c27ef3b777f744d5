/*
 * Keeps two 16-bit forms of one size in step: whichever is set, the static conversions compute the
 * other, by the main window or by a fixed ratio. Create and Store carry the pair through a stream,
 * and the version that Create leaves in the item later decides which of the two Equals compares.
 */
#include "core/tbxsizeitem.h"

#include <algorithm>
#include <new>

#include "app/application.h"
#include "app/window.h"
#include "foundation/mapmode.h"
#include "kutils/stream.h"

namespace {
// Only the address of this variable matters: it is the type's identity.
const char cSizeItemType = 0;

// Saturates instead of wrapping: 40000 becomes 32767.
int16_t Clamp16(int32_t n) { return static_cast<int16_t>(std::clamp<int32_t>(n, -32768, 32767)); }

// Without a main window (a stream read outside the application) the screen's usual 96 pixels
// an inch stand in for it.
constexpr int32_t kTenthMmPerInch = 254;
constexpr int32_t kPixelsPerInch = 96;
}  // namespace

// nPixel is initialized before nLogic, so it must be computed from the parameter and not from the
// member.
TbxSizeItem::TbxSizeItem(uint16_t nNewWhich, int16_t nNewLogic)
    : PoolItem(nNewWhich), nPixel(LogicToPixel(nNewLogic)), nLogic(nNewLogic) {}

TbxSizeItem::~TbxSizeItem() = default;

TypeId TbxSizeItem::StaticType() { return &cSizeItemType; }

bool TbxSizeItem::IsA(TypeId aType) const { return aType == StaticType() || PoolItem::IsA(aType); }

void TbxSizeItem::SetPixel(int16_t nNewPixel) {
  nPixel = nNewPixel;
  nLogic = PixelToLogic(nNewPixel);
}

void TbxSizeItem::SetLogic(int16_t nNewLogic) {
  nLogic = nNewLogic;
  nPixel = LogicToPixel(nNewLogic);
}

bool TbxSizeItem::Equals(const PoolItem& rItem) const {
  if (rItem.GetType() != GetType()) return false;
  const auto& r = static_cast<const TbxSizeItem&>(rItem);
  return GetVersion(ITEM_FILEFORMAT_CURRENT) != 0 ? nLogic == r.nLogic : nPixel == r.nPixel;
}

std::unique_ptr<PoolItem> TbxSizeItem::Clone() const {
  return std::unique_ptr<PoolItem>(new (std::nothrow) TbxSizeItem(*this));
}

uint16_t TbxSizeItem::GetVersion(uint16_t) const { return nVersion; }

std::unique_ptr<PoolItem> TbxSizeItem::Create(Stream& rStream, uint16_t nReadVersion) const {
  int16_t nReadPixel = 0;
  rStream >> nReadPixel;
  int16_t nReadLogic = 0;
  // A version 0 stream holds no second number; reading one would consume bytes that belong to
  // whatever follows.
  if (nReadVersion >= 1) {
    rStream >> nReadLogic;
  } else {
    nReadLogic = PixelToLogic(nReadPixel);
  }
  std::unique_ptr<TbxSizeItem> pItem(new (std::nothrow)
                                         TbxSizeItem(Which(), nReadPixel, nReadLogic));
  // The constructor leaves version 1, so the version read has to be put in afterwards.
  if (pItem) pItem->nVersion = nReadVersion;
  return Checked(rStream, std::move(pItem));
}

void TbxSizeItem::Store(Stream& rStream, uint16_t nWriteVersion) const {
  rStream << nPixel;
  if (nWriteVersion >= 1) rStream << nLogic;
}

int16_t TbxSizeItem::PixelToLogic(int16_t nValue) {
  if (Window* pMain = Application::GetMainWindow()) {
    return Clamp16(pMain->PixelToLogic(Point(nValue, 0), MapMode(MAP_10TH_MM)).X());
  }
  // The division truncates: 10 pixels give 2540 / 96 = 26, and 26 converted back gives 2496 / 254
  // = 9. A round trip can therefore lose a pixel.
  return Clamp16(int32_t{nValue} * kTenthMmPerInch / kPixelsPerInch);
}

int16_t TbxSizeItem::LogicToPixel(int16_t nValue) {
  if (Window* pMain = Application::GetMainWindow()) {
    return Clamp16(pMain->LogicToPixel(Point(nValue, 0), MapMode(MAP_10TH_MM)).X());
  }
  return Clamp16(int32_t{nValue} * kPixelsPerInch / kTenthMmPerInch);
}
