// Font objects, metrics and enumeration.
#include <algorithm>
#include <cstring>

#include "gdi/fontenum.h"
#include "gdi/fontstate.h"
#include "gdi/gdistate.h"
#include "gdi/textdc.h"
#include "win16.h"

namespace win16 {

using namespace gdi;

namespace {

// Metrics in the DC's logical units.
TEXTMETRIC ToLogical(const Dc& dc, TEXTMETRIC tm) {
  // The two axes are scaled separately because their mappings can differ. The work is done on the
  // by-value copy, so the caller's metrics keep their own units.
  auto h = [&](INT& v) { v = ClampCoord(dc.a.mapping.SizeToLogicalY(v)); };
  auto w = [&](INT& v) { v = ClampCoord(dc.a.mapping.SizeToLogicalX(v)); };
  h(tm.tmHeight);
  h(tm.tmAscent);
  h(tm.tmDescent);
  h(tm.tmInternalLeading);
  h(tm.tmExternalLeading);
  w(tm.tmAveCharWidth);
  w(tm.tmMaxCharWidth);
  w(tm.tmOverhang);
  return tm;
}

// Shared by EnumFonts and EnumFontFamilies, which differ only in the pointer they hand to the
// callback. proc is here for the null check alone; call is what invokes it.
template <class Proc, class Call>
INT Enumerate(HDC hdc, LPCSTR face, Proc proc, Call call) {
  Dc* dc = FindDc(hdc);
  FontState* fonts = Fonts();
  if (dc == nullptr || fonts == nullptr || proc == nullptr) return 0;
  // Stands as the answer when no font is visited, which tells that case from the 0 of a bad DC or
  // a null callback.
  INT answer = 1;
  VisitFonts(fonts->Provider(), face, DcFontDpi(*dc), [&](EnumeratedFont& e) {
    // Assigns only the TEXTMETRIC part, leaving the other fields of ntm as VisitFonts filled them.
    static_cast<TEXTMETRIC&>(e.ntm) = ToLogical(*dc, e.ntm);
    LOGFONT& lf = e.elf.elfLogFont;
    lf.lfHeight = ClampCoord(dc->a.mapping.SizeToLogicalY(lf.lfHeight));
    lf.lfWidth = ClampCoord(dc->a.mapping.SizeToLogicalX(lf.lfWidth));
    // The last callback's value becomes the answer, and a zero is passed back as false to end the
    // visit.
    answer = call(e);
    return answer != 0;
  });
  return answer;
}

}  // namespace

HFONT CreateFontIndirect(const LOGFONT* lplf) {
  GdiState* g = Gdi();
  if (g == nullptr || lplf == nullptr) return 0;
  FontObject font;
  font.logFont = *lplf;
  // The caller's array may be filled to its end with no terminator, so one is forced on the copy.
  font.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  return g->Add(std::move(font));
}

HFONT CreateFont(INT nHeight, INT nWidth, INT nEscapement, INT nOrientation, INT fnWeight,
                 BYTE fbItalic, BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet,
                 BYTE fbOutputPrecision, BYTE fbClipPrecision, BYTE fbQuality,
                 BYTE fbPitchAndFamily, LPCSTR lpszFace) {
  LOGFONT lf;
  lf.lfHeight = nHeight;
  lf.lfWidth = nWidth;
  lf.lfEscapement = nEscapement;
  lf.lfOrientation = nOrientation;
  lf.lfWeight = fnWeight;
  lf.lfItalic = fbItalic;
  lf.lfUnderline = fbUnderline;
  lf.lfStrikeOut = fbStrikeOut;
  lf.lfCharSet = fbCharSet;
  lf.lfOutPrecision = fbOutputPrecision;
  lf.lfClipPrecision = fbClipPrecision;
  lf.lfQuality = fbQuality;
  lf.lfPitchAndFamily = fbPitchAndFamily;
  // A name of LF_FACESIZE - 1 characters or more is copied without a terminator;
  // CreateFontIndirect writes it into the last byte.
  if (lpszFace != nullptr) std::strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

// The caller's structure is written only on success, so its contents mean nothing new after FALSE.
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr || lptm == nullptr) return FALSE;
  auto font = DcFont(*dc);
  if (!font) return FALSE;
  *lptm = ToLogical(*dc, font->Metrics());
  return TRUE;
}

INT GetTextFace(HDC hdc, INT cbBuffer, LPSTR lpszFace) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  auto font = DcFont(*dc);
  if (!font) return 0;
  const std::string& name = font->FaceName();
  // The size query counts the terminator, while the copy below answers the characters without it:
  // for a face name of 7 characters a null buffer gives 8, and a buffer of 5 receives 4 characters
  // and answers 4.
  if (lpszFace == nullptr) return ClampCoord(static_cast<long>(name.size()) + 1);
  if (cbBuffer <= 0) return 0;
  const size_t n = std::min(name.size(), static_cast<size_t>(cbBuffer - 1));
  std::memcpy(lpszFace, name.data(), n);
  lpszFace[n] = '\0';
  return static_cast<INT>(n);
}

BOOL GetCharWidth(HDC hdc, UINT uFirstChar, UINT uLastChar, INT* lpnWidths) {
  Dc* dc = FindDc(hdc);
  // The limit of 255 keeps the cast to BYTE below lossless and lets the counter pass uLastChar
  // without wrapping round.
  if (dc == nullptr || lpnWidths == nullptr || uFirstChar > uLastChar || uLastChar > 255)
    return FALSE;
  auto font = DcFont(*dc);
  if (!font) return FALSE;
  // Each width includes the overhang, as GetTextExtent of the character alone.
  for (UINT c = uFirstChar; c <= uLastChar; ++c) {
    // The array is indexed from the first character, so the caller must provide uLastChar -
    // uFirstChar + 1 entries. Advance and overhang are added before scaling, so the sum is
    // converted once.
    lpnWidths[c - uFirstChar] = ClampCoord(dc->a.mapping.SizeToLogicalX(
        static_cast<long>(font->Advance(static_cast<BYTE>(c))) + font->Metrics().tmOverhang));
  }
  return TRUE;
}

INT GetKerningPairs(HDC hdc, INT cPairs, KERNINGPAIR* lpkrnpair) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr) return 0;
  auto font = DcFont(*dc);
  if (!font) return 0;
  const std::vector<KERNINGPAIR>& pairs = font->KerningPairs();
  // Without room for any pair the answer is how many the font has, which lets a caller size its
  // array first.
  if (lpkrnpair == nullptr || cPairs <= 0) return ClampCoord(static_cast<long>(pairs.size()));
  const size_t n = std::min(pairs.size(), static_cast<size_t>(cPairs));
  for (size_t i = 0; i < n; ++i) {
    lpkrnpair[i] = pairs[i];
    // Kerning moves along the line, so it takes the X mapping. Only the caller's copy is scaled;
    // the font's own list stays as it is.
    lpkrnpair[i].iKernAmount = ClampCoord(dc->a.mapping.SizeToLogicalX(pairs[i].iKernAmount));
  }
  return static_cast<INT>(n);
}

// The callback gets just the LOGFONT inside the enumerated record, already in logical units.
INT EnumFonts(HDC hdc, LPCSTR lpszFace, FONTENUMPROC proc, LPARAM lParam) {
  return Enumerate(hdc, lpszFace, proc, [&](const EnumeratedFont& e) {
    return proc(&e.elf.elfLogFont, &e.ntm, e.fontType, lParam);
  });
}

// Here the callback gets the whole elf record, not only its LOGFONT.
INT EnumFontFamilies(HDC hdc, LPCSTR lpszFamily, FONTFAMILYENUMPROC proc, LPARAM lParam) {
  return Enumerate(hdc, lpszFamily, proc, [&](const EnumeratedFont& e) {
    return proc(&e.elf, &e.ntm, e.fontType, lParam);
  });
}

}  // namespace win16
