// Font enumeration and measuring on the device's DC.
#include <cstring>
#include <new>

#include "foundation/nativeobjects.h"
#include "kutils/list.h"
#include "output/devicefontenum.h"
#include "output/devicefontsizes.h"
#include "output/outputdevice.h"
#include "win16.h"

namespace {

// The TrueType bit is tested first, because TrueType fonts carry the vector bit as well.
FontType TypeOf(uint8_t nPitchAndFamily) {
  if (nPitchAndFamily & win16::TMPF_TRUETYPE) return FONTTYPE_TRUETYPE;
  if (nPitchAndFamily & win16::TMPF_VECTOR) return FONTTYPE_VECTOR;
  return FONTTYPE_RASTER;
}

// Byte order, as the names are sorted.
int CompareBytes(const char* a, const char* b) {
  return std::strcmp(a, b) < 0 ? -1 : (std::strcmp(a, b) > 0 ? 1 : 0);
}

// A name that fills the whole field has no terminator, so the length is limited to the field.
String FaceOf(const win16::LOGFONT& rLf) {
  return String(rLf.lfFaceName, static_cast<uint16_t>(strnlen(rLf.lfFaceName, win16::LF_FACESIZE)));
}

}  // namespace

win16::INT DeviceFontEnum::FontEnumCallback(const win16::ENUMLOGFONT* pElf,
                                            const win16::NEWTEXTMETRIC* pTm, win16::INT nFontType,
                                            win16::LPARAM nData) {
  // nData carries the DeviceFontEnum that started the enumeration, and its mode decides what is
  // collected. Each path returns 1, as 0 would make GDI stop early.
  auto* pEnum = reinterpret_cast<DeviceFontEnum*>(nData);
  if (!pEnum || !pElf || !pTm) return 1;
  switch (pEnum->eMode) {
    case ENUM_NAMES: pEnum->AddName(pElf->elfLogFont); break;
    case ENUM_STYLES: pEnum->AddStyle(*pElf, *pTm, nFontType); break;
    // A raster font counts by its cell height less the internal leading: 16 less 3 gives 13.
    case ENUM_SIZES:
      // Scalable faces have no fixed sizes: they count as the one size 0.
      pEnum->pSizes->Add(
          (nFontType & win16::RASTER_FONTTYPE) ? pTm->tmHeight - pTm->tmInternalLeading : 0);
      break;
  }
  return 1;
}

// Keeps the names sorted and free of duplicates. The scan stops at the first greater name, and the
// new one goes in before it. The list's strings are freed at the end of EnumerateFonts.
void DeviceFontEnum::AddName(const win16::LOGFONT& rLf) {
  const String aFace = FaceOf(rLf);
  uint32_t nPos = 0;
  for (; nPos < pNames->Count(); ++nPos) {
    const int n =
        CompareBytes(static_cast<String*>(pNames->GetObject(nPos))->GetStr(), aFace.GetStr());
    if (n == 0) return;
    if (n > 0) break;
  }
  String* pName = new (std::nothrow) String(aFace);
  if (pName && !pNames->Insert(pName, nPos)) delete pName;
}

void DeviceFontEnum::AddStyle(const win16::ENUMLOGFONT& rElf, const win16::NEWTEXTMETRIC& rTm,
                              win16::INT nFontType) {
  const win16::LOGFONT& rLf = rElf.elfLogFont;
  const uint16_t nWeight = WeightFromWindows(rLf.lfWeight);
  const uint16_t nItalic = rLf.lfItalic ? 2 : 0;
  const bool bTrueType = (nFontType & win16::TRUETYPE_FONTTYPE) != 0;
  const String aStyle =
      bTrueType
          ? String(rElf.elfStyle, static_cast<uint16_t>(strnlen(rElf.elfStyle, win16::LF_FACESIZE)))
          : String();
  // Entries before nStart belong to faces already done. From there on the order is by weight, then
  // italic, and the scan stops at the first entry not below the new one, so only that entry can be
  // its equal.
  uint32_t nPos = nStart;
  for (; nPos < pFonts->Count(); ++nPos) {
    FontMetric* p = static_cast<FontMetric*>(pFonts->GetObject(nPos));
    if (p->GetWeight() > nWeight || (p->GetWeight() == nWeight && p->GetItalic() >= nItalic)) break;
  }
  if (nPos < pFonts->Count()) {
    FontMetric* p = static_cast<FontMetric*>(pFonts->GetObject(nPos));
    if (p->GetWeight() == nWeight && p->GetItalic() == nItalic) {
      // One entry per weight and italic; a later TrueType style only names it.
      if (p->GetStyleName().IsEmpty() && !aStyle.IsEmpty()) p->SetStyleName(aStyle);
      return;
    }
  }
  FontMetric* pNew = new (std::nothrow) FontMetric;
  if (!pNew) return;
  pNew->SetName(FaceOf(rLf));
  pNew->SetStyleName(aStyle);
  pNew->SetCharSet(CharSetFromWindows(rLf.lfCharSet));
  pNew->SetFamily(FamilyFromWindows(rLf.lfPitchAndFamily));
  pNew->SetPitch(PitchFromWindows(rLf.lfPitchAndFamily));
  pNew->SetWeight(nWeight);
  pNew->SetItalic(nItalic);
  FontMetric_Impl aMetrics;
  aMetrics.eType = TypeOf(rTm.tmPitchAndFamily);
  aMetrics.bDevice = (rTm.tmPitchAndFamily & win16::TMPF_DEVICE) ? 1 : 0;
  pNew->SetMetrics(aMetrics);
  // The list did not take the entry, so it is still owned here.
  if (!pFonts->Insert(pNew, nPos)) delete pNew;
}

// Works in two passes: without a family name GDI reports one font for each family, and with a name
// it reports that family's styles. The first pass relies on DeviceFontEnum starting out in the
// mode for names. The caller must have taken the DC.
void OutputDevice::EnumerateFonts() {
  List aNames;
  DeviceFontEnum aEnum;
  aEnum.pNames = &aNames;
  win16::EnumFontFamilies(hDC, nullptr, &DeviceFontEnum::FontEnumCallback,
                          reinterpret_cast<win16::LPARAM>(&aEnum));
  pFontList = new (std::nothrow) List;
  if (pFontList) {
    aEnum.eMode = ENUM_STYLES;
    aEnum.pFonts = pFontList;
    for (uint32_t i = 0; i < aNames.Count(); ++i) {
      // Each face starts at the present end of the list, so its styles are sorted among themselves
      // only.
      aEnum.nStart = pFontList->Count();
      win16::EnumFontFamilies(hDC, static_cast<String*>(aNames.GetObject(i))->GetStr(),
                              &DeviceFontEnum::FontEnumCallback,
                              reinterpret_cast<win16::LPARAM>(&aEnum));
    }
  }
  // The names are freed even when the font list could not be made.
  for (uint32_t i = 0; i < aNames.Count(); ++i) delete static_cast<String*>(aNames.GetObject(i));
}

// GetFontSizeCount has created and cleared pSizeList and taken the DC before this call.
void OutputDevice::EnumerateSizes(const String& rFace) {
  DeviceFontEnum aEnum;
  aEnum.eMode = ENUM_SIZES;
  aEnum.pSizes = pSizeList;
  win16::EnumFontFamilies(hDC, rFace.GetStr(), &DeviceFontEnum::FontEnumCallback,
                          reinterpret_cast<win16::LPARAM>(&aEnum));
}

FontMetric OutputDevice::GetFontMetric() {
  FontMetric aMetric;
  if (!AcquireDC()) return aMetric;
  win16::TEXTMETRIC aTm;
  if (!win16::GetTextMetrics(hDC, &aTm)) return aMetric;
  char aFace[win16::LF_FACESIZE] = {};
  win16::GetTextFace(hDC, win16::LF_FACESIZE, aFace);

  // Starts from the font that was asked for and overwrites what GDI really selected, which may be
  // another face or size.
  Font aCopy = aFont;
  aCopy.SetName(String(aFace, static_cast<uint16_t>(strnlen(aFace, win16::LF_FACESIZE))));
  // The height leaves out the internal leading, the same measure EnumerateSizes uses for raster
  // fonts.
  aCopy.SetSize(PixelToLogic(Size(aTm.tmAveCharWidth, aTm.tmHeight - aTm.tmInternalLeading)));
  aCopy.SetCharSet(CharSetFromWindows(aTm.tmCharSet));
  aCopy.SetFamily(FamilyFromWindows(aTm.tmPitchAndFamily));
  aCopy.SetPitch(PitchFromTextMetric(aTm.tmPitchAndFamily));
  aCopy.SetWeight(WeightFromWindows(aTm.tmWeight));
  if (!pKerningPairs) aCopy.SetKerning(false);

  FontMetric_Impl aMetrics;
  aMetrics.eType = TypeOf(aTm.tmPitchAndFamily);
  aMetrics.bDevice = (aTm.tmPitchAndFamily & win16::TMPF_DEVICE) ? 1 : 0;
  if (aCopy.GetOrientation() || aCopy.GetCharOrientation()) {
    // Turned text draws no outline or shadow behind it, and lines only plain.
    if (!aCopy.IsTransparent()) {
      aCopy.SetOutline(false);
      aCopy.SetShadow(false);
    }
    aCopy.SetWordLineMode(false);
    if (aCopy.GetUnderline()) aCopy.SetUnderline(1);
    if (aCopy.GetStrikeout()) aCopy.SetStrikeout(1);
  }
  int32_t nAscent = aTm.tmAscent;
  int32_t nDescent = aTm.tmDescent;
  // Outline and shadow need two more pixels each, above and below. This follows the block for
  // turned text, which may have switched them off. The pixels are added before the conversion to
  // logical units.
  if (aCopy.IsOutline()) {
    nAscent += 2;
    aMetrics.bDevice = 0;
  }
  if (aCopy.IsShadow()) {
    nDescent += 2;
    aMetrics.bDevice = 0;
  }
  aMetrics.nAscent = PixelToLogic(Size(0, nAscent)).Height();
  aMetrics.nDescent = PixelToLogic(Size(0, nDescent)).Height();
  aMetrics.nLeading = PixelToLogic(Size(0, aTm.tmInternalLeading)).Height();
  if (aCopy.GetItalic()) {
    // The extent of a text, whose low word is the width, holds the overhang of a slanted font
    // once, however long the text is. Twice one letter less two letters leaves just that: widths
    // of 10 and 17 give 20 - 17 = 3.
    const win16::DWORD nOne = win16::GetTextExtent(hDC, "I", 1);
    const win16::DWORD nTwo = win16::GetTextExtent(hDC, "II", 2);
    const int32_t nSlant = 2 * int32_t{static_cast<int16_t>(nOne & 0xFFFF)} -
                           int32_t{static_cast<int16_t>(nTwo & 0xFFFF)};
    aMetrics.nSlant = PixelToLogic(Size(nSlant, 0)).Width();
  }
  aMetrics.nFirstChar = aTm.tmFirstChar;
  aMetrics.nLastChar = aTm.tmLastChar;

  aMetric = aCopy;
  aMetric.SetMetrics(aMetrics);
  return aMetric;
}
