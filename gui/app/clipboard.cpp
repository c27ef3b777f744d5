/*
 * Holds the parts of the clipboard code that need no Windows call of their own: sizing a metafile
 * for a 16-bit picture header, turning picture map modes into map units, and translating between
 * library ids and system formats through the format table. The render and private data queries
 * read the task's GlobalData and answer 0, false or null when there is none.
 */
#include "app/clipboard.h"

#include "app/dataformattable.h"
#include "app/globaldata.h"
#include "output/virtualdevice.h"

namespace {

bool FitsPicture(const Size& r) {
  return r.Width() >= -32768 && r.Width() <= 32767 && r.Height() >= -32768 && r.Height() <= 32767;
}

}  // namespace

PictureExtent GetPictureExtent(const GDIMetaFile& rMtf) {
  VirtualDevice aScreen;
  const MapMode aMM(MAP_100TH_MM);
  Size aPixels = aScreen.LogicToPixel(rMtf.GetPrefSize(), rMtf.GetPrefMapMode());
  PictureExtent aExtent{aScreen.PixelToLogic(aPixels, aMM), 1};
  // A pixel size of 0 always fits, so the halving ends.
  while (!FitsPicture(aExtent.aSize)) {
    // A width of 100000 shrinks to about 50000 and then 25000, which fits with nFactor 4;
    // MetaFileToPicture scales by 1/4 to match.
    aExtent.nFactor *= 2;
    aPixels = Size(aPixels.Width() / 2, aPixels.Height() / 2);
    aExtent.aSize = aScreen.PixelToLogic(aPixels, aMM);
  }
  return aExtent;
}

MapUnit GetPictureMapUnit(int16_t nMapMode) {
  switch (nMapMode) {
    case 1: return MAP_PIXEL;
    case 2: return MAP_10TH_MM;
    case 4: return MAP_100TH_INCH;
    case 5: return MAP_1000TH_INCH;
    case 6: return MAP_TWIP;
    default:  // MM_HIMETRIC, MM_ISOTROPIC, MM_ANISOTROPIC, and what has no unit
      return MAP_100TH_MM;
  }
}

uint32_t Clipboard::GetRenderFormat() {
  const GlobalData* pData = GetGlobalData();
  return pData ? FromSystemFormat(pData->nRenderFormat) : 0;
}

bool Clipboard::IsRendering() {
  const GlobalData* pData = GetGlobalData();
  return pData && pData->nRenderFormat != 0;
}

void* Clipboard::GetPrivateData() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->pPrivateData : nullptr;
}

uint16_t Clipboard::ToSystemFormat(uint32_t nId) {
  const DataFormatTable* pTable = GetDataFormatTable();
  // An id without a table entry is cut to its low 16 bits and serves as the format number itself.
  const DataFormatEntry* pEntry = pTable ? pTable->FindId(nId) : nullptr;
  return pEntry ? pEntry->nSysFormat : static_cast<uint16_t>(nId);
}

uint32_t Clipboard::FromSystemFormat(uint16_t nSysFormat) {
  const DataFormatTable* pTable = GetDataFormatTable();
  const DataFormatEntry* pEntry = pTable ? pTable->FindSysFormat(nSysFormat) : nullptr;
  return pEntry ? pEntry->nId : nSysFormat;
}
