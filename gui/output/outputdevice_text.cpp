// Text output and measurement of an output device: the cut of a text part, kerning, natural,
// array and stretched positions, sizes and line breaks, built on the width and kerning tables
// that outputdevice_text_sys.cpp reads from the platform. The effects the library draws itself
// are in outputdevice_textfx_sys.cpp.
#include <algorithm>
#include <cstdlib>

#include "output/clamp16.h"
#include "output/gdimetafile.h"
#include "output/metatextactions.h"
#include "output/outputdevice.h"
#include "output/pointbuffer.h"

namespace {

// The part of the string that is drawn: cut to its end.
uint16_t CutPart(const String& rStr, uint16_t nIndex, uint16_t nLen) {
  const uint16_t nStrLen = rStr.Len();
  if (nIndex >= nStrLen) return 0;
  // The sum is taken in 32 bits, as index and length together can exceed 65535. In a string of 10,
  // index 7 and length 5 leave 3.
  if (uint32_t{nIndex} + nLen > nStrLen) return static_cast<uint16_t>(nStrLen - nIndex);
  return nLen;
}

// Where char is signed, a character such as 0xE4 would index the tables at -28; the cast makes it
// 228.
uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

}  // namespace

// ---- Width and kerning tables ---------------------------------------------------------------

int32_t OutputDevice::CharAdvance(uint8_t c) const {
  // The table widths include the font's overhang, which must not be counted between characters:
  // width 9 with overhang 1 advances by 8. Without a table the advance is 0.
  return pCharWidths ? int32_t{pCharWidths[c]} - pCharWidths[kOverhangEntry] : 0;
}

int32_t OutputDevice::KernAmount(uint8_t c, uint8_t d) const {
  // pKernIndex has two halves: at c the first pair that begins with c, at 256 + c the last one,
  // inclusive. kNoPair marks characters without pairs.
  if (!pKerningPairs || !pKernIndex || pKernIndex[c] == kNoPair) return 0;
  int32_t nSum = 0;
  for (uint32_t k = pKernIndex[c]; k <= pKernIndex[256 + c] && k < nKerningPairs; ++k)
    if (pKerningPairs[k].nFirst == c && pKerningPairs[k].nSecond == d)
      nSum += pKerningPairs[k].nAmount;
  // Several entries for the same pair add up.
  return nSum;
}

int32_t OutputDevice::KernText(const char* pStr, uint16_t nLen, int32_t* pPositions,
                               int16_t* pAdvances) const {
  // Returns the sum of the kerning and, where given, works it into end positions, advances or
  // both. The amount of a pair goes to its first character: advances of 8 and 8 with -1 between
  // them become 7 and 8.
  int32_t nSum = 0;
  for (uint16_t i = 0; i + 1 < nLen; ++i) {
    const int32_t nAmount = KernAmount(Byte(pStr[i]), Byte(pStr[i + 1]));
    if (!nAmount) continue;
    nSum += nAmount;
    // An end position contains everything before it, so the shift applies from this character to
    // the last one.
    if (pPositions)
      for (uint16_t j = i; j < nLen; ++j) pPositions[j] += nAmount;
    if (pAdvances) pAdvances[i] = ClampTo16(int32_t{pAdvances[i]} + nAmount);
  }
  return nSum;
}

// ---- Measuring --------------------------------------------------------------------------------

Size OutputDevice::GetTextSize(const String& rStr, uint16_t nIndex, uint16_t nLen) {
  if (!AcquireDC()) return Size();
  const uint16_t n = CutPart(rStr, nIndex, nLen);
  // With nothing to measure the pointer stays at the start of the string, as nIndex may lie behind
  // its end. The height is still asked for.
  return PixelToLogic(TextExtentPixels(rStr.GetStr() + (n ? nIndex : 0), n));
}

Size OutputDevice::GetTextArray(const String& rStr, int32_t* pDXAry, uint16_t nIndex,
                                uint16_t nLen) {
  if (!pDXAry) return GetTextSize(rStr, nIndex, nLen);
  if (!LoadCharWidths()) return Size();
  // The array receives the end position of each character, so it must have room for as many
  // entries as the cut part has characters.
  const uint16_t n = CutPart(rStr, nIndex, nLen);
  const char* pStr = rStr.GetStr() + (n ? nIndex : 0);
  int32_t nPos = 0;
  for (uint16_t i = 0; i < n; ++i) {
    nPos += CharAdvance(Byte(pStr[i]));
    pDXAry[i] = nPos;
  }
  // Kerning is worked in while the positions are still pixels, the unit of the table.
  if (pKerningPairs) KernText(pStr, n, pDXAry, nullptr);
  int32_t nWidth = n ? pDXAry[n - 1] : 0;
  int32_t nHeight = pCharWidths[kHeightEntry];
  // Outline and shadow widen the text once as a whole. The positions in the array do not include
  // them, and an empty text keeps width 0.
  if (const int32_t nExtra = OutlineShadowExtra()) {
    if (nWidth) nWidth += nExtra;
    nHeight += nExtra;
  }
  // Whole positions are converted, not single widths, so rounding errors do not pile up along the
  // text.
  for (uint16_t i = 0; i < n; ++i) pDXAry[i] = PixelToLogic(Size(pDXAry[i], 0)).Width();
  return PixelToLogic(Size(nWidth, nHeight));
}

void OutputDevice::StretchAdvances(const char* pStr, uint16_t nLen, int32_t nPixelWidth,
                                   int16_t* pAdvances) const {
  int64_t nNatural = 0;
  for (uint16_t i = 0; i < nLen; ++i) {
    pAdvances[i] = ClampTo16(CharAdvance(Byte(pStr[i])));
    nNatural += pAdvances[i];
  }
  // A metafile without font measures still spreads the text over its width.
  if (bMetafileTarget && nNatural == 0 && nLen) nNatural = nPixelWidth / nLen;
  // A single character has no gap to stretch and keeps its natural advance.
  if (nLen < 2) return;
  const int64_t nGaps = nLen - 1;
  // Just the gaps take up the difference; the last advance stays natural. In the metafile case,
  // five characters over 100 give a natural width of 20, a difference of 80 and 20 for each gap.
  const int64_t nDiff = nPixelWidth - nNatural;
  const int64_t nEach = nDiff / nGaps;
  const int64_t nRest = nDiff % nGaps;
  const int64_t nStep = nRest < 0 ? -1 : 1;
  const int64_t nAbsRest = std::llabs(nRest);
  // Spreads the remainder evenly, one pixel at a time. Four characters of 10 over 45 leave 5 for 3
  // gaps: 1 each and a rest of 2. The advances become 11, 12, 12 and 10, together 45. Over 35 the
  // step is -1 and they become 9, 8, 8 and 10.
  int64_t nAcc = nAbsRest;
  for (uint16_t i = 0; i + 1 < nLen; ++i) {
    int64_t nAdvance = int64_t{pAdvances[i]} + nEach;
    if (nAcc >= nGaps) {
      nAcc -= nGaps;
      nAdvance += nStep;
    }
    nAcc += nAbsRest;
    pAdvances[i] = ClampTo16(nAdvance);
  }
}

Size OutputDevice::GetStretchTextSize(const String& rStr, int32_t nWidth, uint16_t nPartIndex,
                                      uint16_t nPartLen, uint16_t nIndex, uint16_t nLen) {
  if (!LoadCharWidths()) return Size();
  const int32_t nHeight = GetTextSize(String()).Height();
  const uint16_t n = CutPart(rStr, nIndex, nLen);
  const uint32_t nEnd = uint32_t{nIndex} + n;
  // The measured part must lie wholly within the stretched one, otherwise only the height is
  // returned.
  if (!n || !nPartLen || nPartIndex < nIndex || uint32_t{nPartIndex} + nPartLen > nEnd)
    return Size(0, nHeight);
  PointBuffer aBuffer(size_t{n} * sizeof(int16_t));
  auto* pAdvances = static_cast<int16_t*>(aBuffer.Data());
  if (!pAdvances) return Size(0, nHeight);
  const char* pStr = rStr.GetStr() + nIndex;
  // The whole stretched text is laid out first, as the advances of the part depend on all its
  // characters.
  StretchAdvances(pStr, n, LogicToPixel(Size(nWidth, 0)).Width(), pAdvances);
  const uint16_t nFirst = static_cast<uint16_t>(nPartIndex - nIndex);
  const uint16_t nLast = static_cast<uint16_t>(nFirst + nPartLen - 1);
  // The last character counts with its full table width, overhang included and without the gap
  // behind it.
  int64_t nPartWidth = pCharWidths[Byte(pStr[nLast])];
  for (uint16_t i = nFirst; i < nLast; ++i) nPartWidth += pAdvances[i];
  if (nPartWidth) nPartWidth += OutlineShadowExtra();
  return Size(PixelToLogic(Size(FitOrZero(nPartWidth), 0)).Width(), nHeight);
}

int32_t OutputDevice::GetTextBreak(const String& rStr, int32_t nWidth, uint16_t nIndex,
                                   uint16_t nLen, int32_t nExtra) {
  // The zero character switches the hyphen search off, so this index is not used.
  int32_t nHyphen = -1;
  return GetTextBreak(rStr, nWidth, '\0', nHyphen, nIndex, nLen, nExtra);
}

int32_t OutputDevice::GetTextBreak(const String& rStr, int32_t nWidth, char cHyphen,
                                   int32_t& rHyphenIndex, uint16_t nIndex, uint16_t nLen,
                                   int32_t nExtra) {
  rHyphenIndex = -1;
  // Returns the index in rStr of the first character that no longer fits, or -1 if all fit. Zero
  // also comes back when the start lies behind the text or no widths can be loaded.
  if (nIndex >= rStr.Len() || !LoadCharWidths()) return 0;
  const uint16_t n = CutPart(rStr, nIndex, nLen);
  const char* pStr = rStr.GetStr() + nIndex;
  const int64_t nPixelWidth = LogicToPixel(Size(nWidth, 0)).Width();
  const int64_t nPixelExtra = LogicToPixel(Size(nExtra, 0)).Width();
  // Past this the hyphen would no longer fit behind the text.
  const int64_t nHyphenLimit = nPixelWidth - CharAdvance(Byte(cHyphen)) - nPixelExtra;
  const bool bHyphen = cHyphen != '\0';
  int64_t nRunning = OutlineShadowExtra();
  for (uint16_t i = 0; i < n; ++i) {
    nRunning += CharAdvance(Byte(pStr[i]));
    // Tested before the break, so the character that breaks the line can set it too. With a width
    // of 50, advances of 10 and a hyphen of 5, the limit is 45: the hyphen index is 4 and the
    // break 5.
    if (bHyphen && rHyphenIndex < 0 && nRunning > nHyphenLimit) rHyphenIndex = nIndex + i;
    if (nPixelWidth < nRunning) return nIndex + i;
    // Kerning and extra space count only towards the next character, so they cannot push the
    // present one over the edge.
    if (i + 1 < n) nRunning += KernAmount(Byte(pStr[i]), Byte(pStr[i + 1]));
    nRunning += nPixelExtra;
  }
  return -1;
}

void OutputDevice::GetCharWidths(uint8_t nFirst, uint8_t nLast, int32_t* pWidths) {
  if (nLast < nFirst || !pWidths) return;
  const bool bLoaded = LoadCharWidths();
  // The counter is wider than the characters, since with nLast at 255 a byte would wrap and never
  // end the loop.
  for (uint16_t c = nFirst; c <= nLast; ++c)
    pWidths[c - nFirst] =
        bLoaded ? PixelToLogic(Size(CharAdvance(static_cast<uint8_t>(c)), 0)).Width() : 0;
}

// ---- Drawing ----------------------------------------------------------------------------------

void OutputDevice::DrawText(const Point& rPos, const String& rStr, uint16_t nIndex, uint16_t nLen) {
  const uint16_t n = CutPart(rStr, nIndex, nLen);
  if (!n) return;
  // Recorded before BeginOutput, so the metafile receives the text even if the device cannot draw
  // now.
  RecordMetaAction<MetaTextAction>(pMetaFile, rPos, rStr, nIndex, n);
  if (!BeginOutput()) return;
  const char* pStr = rStr.GetStr() + nIndex;
  const Point aPos = LogicToPixel(rPos);
  // Without kerning a null pointer is passed instead of advances, and no table is needed.
  if (!pKerningPairs || !LoadCharWidths()) {
    DrawTextPixels(aPos, pStr, n, nullptr);
    return;
  }
  PointBuffer aBuffer(size_t{n} * sizeof(int16_t));
  auto* pAdvances = static_cast<int16_t*>(aBuffer.Data());
  if (!pAdvances) return;
  for (uint16_t i = 0; i < n; ++i) pAdvances[i] = ClampTo16(CharAdvance(Byte(pStr[i])));
  KernText(pStr, n, nullptr, pAdvances);
  DrawTextPixels(aPos, pStr, n, pAdvances);
}

void OutputDevice::DrawTextArray(const Point& rPos, const String& rStr, const int32_t* pDXAry,
                                 uint16_t nIndex, uint16_t nLen) {
  const uint16_t n = CutPart(rStr, nIndex, nLen);
  // With fewer than two characters the array has no spacing to give. DrawText records its own
  // action, so this must come before the recording below.
  if (!pDXAry || n < 2) {
    DrawText(rPos, rStr, nIndex, nLen);
    return;
  }
  RecordMetaAction<MetaTextArrayAction>(pMetaFile, rPos, rStr, pDXAry, nIndex, n);
  if (!BeginOutput() || !LoadCharWidths()) return;
  const char* pStr = rStr.GetStr() + nIndex;
  const Point aPos = LogicToPixel(rPos);
  PointBuffer aBuffer(size_t{n} * sizeof(int16_t));
  auto* pAdvances = static_cast<int16_t*>(aBuffer.Data());
  if (!pAdvances) return;
  int64_t nPrev = 0;
  int64_t nLastPos = 0;
  for (uint16_t i = 0; i + 1 < n; ++i) {
    int64_t nPixel = pDXAry[i];
    if (bMapActive) {
      // The absolute position is converted and the start subtracted, so rounding is that of the
      // real place on the device and not of a bare distance.
      const Point aAt = LogicToPixel(Point(FitOrZero(int64_t{rPos.X()} + pDXAry[i]), rPos.Y()));
      nPixel = int64_t{aAt.X()} - aPos.X();
    }
    // End positions turn into advances: 8, 17 and 25 give 8, 9 and 8.
    pAdvances[i] = ClampTo16(nPixel - nPrev);
    nPrev = nLastPos = nPixel;
  }
  // Nothing follows the last character, so its array entry is not used and it gets its natural
  // advance.
  pAdvances[n - 1] = ClampTo16(CharAdvance(Byte(pStr[n - 1])));
  if (bMetafileTarget && pCharWidths[kOverhangEntry] == 0) {
    // A metafile keeps the last character where the array put it.
    DrawTextPixels(aPos, pStr, static_cast<uint16_t>(n - 1), pAdvances);
    // nLastPos is the end of the last but one character, hence the start of this one.
    DrawTextPixels(Point(FitOrZero(aPos.X() + nLastPos), aPos.Y()), pStr + n - 1, 1,
                   pAdvances + n - 1);
    return;
  }
  DrawTextPixels(aPos, pStr, n, pAdvances);
}

void OutputDevice::DrawStretchText(const Point& rPos, const String& rStr, int32_t nWidth,
                                   uint16_t nIndex, uint16_t nLen) {
  const uint16_t n = CutPart(rStr, nIndex, nLen);
  if (!n) return;
  RecordMetaAction<MetaStretchTextAction>(pMetaFile, rPos, static_cast<uint32_t>(nWidth), rStr,
                                          nIndex, n);
  if (!BeginOutput() || !LoadCharWidths()) return;
  const char* pStr = rStr.GetStr() + nIndex;
  PointBuffer aBuffer(size_t{n} * sizeof(int16_t));
  auto* pAdvances = static_cast<int16_t*>(aBuffer.Data());
  if (!pAdvances) return;
  // The same spreading as in GetStretchTextSize, so measured parts agree with the advances drawn.
  StretchAdvances(pStr, n, LogicToPixel(Size(nWidth, 0)).Width(), pAdvances);
  DrawTextPixels(LogicToPixel(rPos), pStr, n, pAdvances);
}
