// Playing a native Windows metafile onto an output device, scaled into a rectangle of it.
#include <algorithm>
#include <cstdlib>

#include "output/gdimetafile.h"
#include "output/outputdevice.h"
#include "output/windowsmetafile.h"
#include "output/wmfrecord.h"
#include "win16.h"

namespace {

// Saturates instead of wrapping: 40000 becomes 32767, where a plain cast to 16 bits would give
// -25536 and throw the picture to the other side.
win16::INT Clamp16(int64_t n) {
  return static_cast<win16::INT>(std::clamp<int64_t>(n, INT16_MIN, INT16_MAX));
}

// Mirrored output keeps its text readable: the alignment flips with the axis, and a clip
// rectangle keeps its corners in order.
win16::INT PlayNativeMetaFileRecord(win16::HDC hDC, win16::HANDLETABLE* pTable,
                                    win16::METARECORD* pRecord, win16::INT nObjects,
                                    win16::LPARAM) {
  win16::SIZE aExt{1, 1};
  // Read anew for each record, since a record may itself change the mapping. PlayNativeMetaFile
  // makes the window extent positive, so a negative viewport extent marks a mirrored axis.
  win16::GetViewportExtEx(hDC, &aExt);
  WmfRecord aRecord(reinterpret_cast<uint8_t*>(pRecord));
  // A negative count would turn into a huge one in the unsigned type.
  const auto nHandles = static_cast<win16::UINT>(std::max<win16::INT>(nObjects, 0));
  if (aRecord.GetFunction() == win16::META_SETTEXTALIGN && aRecord.Has(1)) {
    const uint16_t nOld = aRecord.Word(0);
    uint16_t nAlign = nOld;
    if (aExt.cx < 0) {
      if (nAlign & win16::TA_RIGHT)
        nAlign &= static_cast<uint16_t>(~win16::TA_RIGHT);
      else if (!(nAlign & win16::TA_CENTER))
        nAlign |= win16::TA_RIGHT;
    }
    if (aExt.cy < 0) {
      if (nAlign & win16::TA_BOTTOM)
        nAlign &= static_cast<uint16_t>(~win16::TA_BOTTOM);
      else if (!(nAlign & win16::TA_BASELINE))
        nAlign |= win16::TA_BOTTOM;
    }
    aRecord.SetWord(0, nAlign);
    win16::PlayMetaFileRecord(hDC, pTable, pRecord, nHandles);
    // The caller's record bytes leave this function as they came; the changed word is there only
    // while the record plays.
    aRecord.SetWord(0, nOld);
    return 1;
  }
  // A record with fewer than four parameters skips this branch and plays unchanged below.
  if (aRecord.GetFunction() == win16::META_INTERSECTCLIPRECT && aRecord.Has(4)) {
    // Parameters: bottom, right, top, left.
    const uint16_t aOld[4] = {aRecord.Word(0), aRecord.Word(1), aRecord.Word(2), aRecord.Word(3)};
    // On a mirrored axis the larger logical coordinate is the smaller pixel. With left 10 and
    // right 30, the words become left 30 and right 10. Both values come from aOld, so the first
    // write cannot spoil the second.
    if (aExt.cx < 0) {
      aRecord.SetWord(1, aOld[3]);
      aRecord.SetWord(3, aOld[1]);
    }
    if (aExt.cy < 0) {
      aRecord.SetWord(0, aOld[2]);
      aRecord.SetWord(2, aOld[0]);
    }
    win16::PlayMetaFileRecord(hDC, pTable, pRecord, nHandles);
    for (size_t i = 0; i < 4; ++i) aRecord.SetWord(i, aOld[i]);
    return 1;
  }
  win16::PlayMetaFileRecord(hDC, pTable, pRecord, nHandles);
  // A nonzero result keeps the enumeration going; 0 would end it at this record.
  return 1;
}

}  // namespace

// Returns false, with nothing drawn, when there is no native metafile or no DC. True means that
// the records were handed to the enumeration, not that each of them drew.
bool PlayNativeMetaFile(const GDIMetaFile& rMtf, OutputDevice& rDevice, const Point& rPos,
                        const Size& rSize) {
  const uint16_t hMetaFile = rMtf.GetNativeMetaFile();
  if (!hMetaFile || !rDevice.AcquireDC()) return false;
  const win16::HDC hDC = rDevice.GetDC();
  const Point aPos = rDevice.LogicToPixel(rPos);
  const Size aPref = rDevice.LogicToPixel(rMtf.GetPrefSize(), rMtf.GetPrefMapMode());
  const Size aSize = rDevice.LogicToPixel(rSize);
  win16::SaveDC(hDC);
  // A preferred size of zero gives no scale. The records then play in the mapping the DC already
  // has, and rPos and rSize have no effect.
  if (aPref.Width() != 0 && aPref.Height() != 0) {
    win16::SetTextAlign(hDC, 0);
    // Must come before the extents, which GDI ignores in the fixed map modes.
    win16::SetMapMode(hDC, win16::MM_ANISOTROPIC);
    win16::SetWindowOrgEx(hDC, 0, 0, nullptr);
    // The window extent loses its sign and the viewport extent keeps it, so only rSize decides on
    // mirroring. With a preferred width of 200 pixels and a target width of -400, x = 50 lands 100
    // pixels left of the origin.
    win16::SetWindowExtEx(hDC, Clamp16(std::abs(int64_t{aPref.Width()})),
                          Clamp16(std::abs(int64_t{aPref.Height()})), nullptr);
    win16::SetViewportOrgEx(hDC, Clamp16(aPos.X()), Clamp16(aPos.Y()), nullptr);
    win16::SetViewportExtEx(hDC, Clamp16(aSize.Width()), Clamp16(aSize.Height()), nullptr);
    // Records that draw before choosing their own pen, brush or background find these defaults,
    // not what the device last used.
    win16::SelectObject(hDC, win16::GetStockObject(win16::BLACK_PEN));
    win16::SelectObject(hDC, win16::GetStockObject(win16::WHITE_BRUSH));
    win16::SetBkMode(hDC, win16::OPAQUE);
    win16::SetBkColor(hDC, win16::RGB(255, 255, 255));
    win16::SetROP2(hDC, win16::R2_COPYPEN);
  }
  win16::EnumMetaFile(hDC, hMetaFile, PlayNativeMetaFileRecord, 0);
  // -1 goes back to the state saved last.
  win16::RestoreDC(hDC, -1);
  return true;
}
