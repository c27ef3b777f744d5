/*
 * Loads a Windows metafile that has no placeable header, works out the rectangle its picture fills
 * and plays it stretched to a given size. Read enumerates the records on a memory DC: the callback
 * measures each record and then plays it, while Bounds gathers the result. A window set before the
 * first drawing wins over the measured box. Play maps aBounds onto the device and needs a Read
 * that returned true. In aBounds, right and bottom hold the extent, not the far corner.
 */
#include "plainmetafile.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// A record's parameters as the enumeration hands them over: the record lies whole in the
// metafile, its size (in words, the six bytes of size and function included) checked.
class Params {
 public:
  // rdSize counts words, three of them for size and function: a line record of 5 words has 2
  // parameters.
  explicit Params(const win16::METARECORD* p)
      : pBytes(reinterpret_cast<const uint8_t*>(p) + 6), nCount(p->rdSize - 3) {}
  size_t Count() const { return nCount; }
  // Takes a count, not an index, so S(i) needs Has(i + 1).
  bool Has(size_t n) const { return n <= nCount; }
  // Parameter i, which must be there.
  int32_t S(size_t i) const {
    int16_t n = 0;
    std::memcpy(&n, pBytes + 2 * i, 2);
    return n;
  }
  const char* Text(size_t i) const { return reinterpret_cast<const char*>(pBytes + 2 * i); }

 private:
  const uint8_t* pBytes;
  size_t nCount;
};

// What the walk through the records finds.
struct Bounds {
  win16::HDC hDC = 0;
  bool bDrawn = false;
  bool bWindow = false;  // a window set before the first drawing
  int32_t nOrgX = 0, nOrgY = 0, nExtX = 0, nExtY = 0;
  int64_t nLeft = std::numeric_limits<int64_t>::max();
  int64_t nTop = std::numeric_limits<int64_t>::max();
  int64_t nRight = std::numeric_limits<int64_t>::min();
  int64_t nBottom = std::numeric_limits<int64_t>::min();
  int32_t nPosX = 0, nPosY = 0;  // the current position

  // A box with its right and bottom edges outside it.
  void Box(int64_t l, int64_t t, int64_t r, int64_t b) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    nLeft = std::min(nLeft, l);
    nTop = std::min(nTop, t);
    // A box without width or height still takes one unit: l = r = 5 gives a right edge of 6, so a
    // measured size never comes to 0.
    nRight = std::max(nRight, std::max(r, l + 1));
    nBottom = std::max(nBottom, std::max(b, t + 1));
    bDrawn = true;
  }
  void Point(int32_t x, int32_t y) { Box(x, y, int64_t{x} + 1, int64_t{y} + 1); }
  void Points(const Params& q, size_t nFirst, size_t nPoints) {
    for (size_t n = 0; n < nPoints && q.Has(nFirst + 2 * n + 2); ++n)
      Point(q.S(nFirst + 2 * n), q.S(nFirst + 2 * n + 1));
  }
  // nLeftAt is the index of the left edge, the highest of the four: with 3, left is S(3) and
  // bottom S(0).
  void Rect(const Params& q, size_t nLeftAt) {
    // Stored bottom, right, top, left.
    if (q.Has(nLeftAt + 1)) Box(q.S(nLeftAt), q.S(nLeftAt - 1), q.S(nLeftAt - 2), q.S(nLeftAt - 3));
  }
  // A blit's destination: x, y, width and height stored from `nAt` down.
  void Destination(const Params& q, size_t nAt) {
    // A negative extent, as in a mirrored blit, is put in order by Box: x 100 with width -20
    // covers 80 to 100.
    if (q.Has(nAt + 1))
      Box(q.S(nAt), q.S(nAt - 1), int64_t{q.S(nAt)} + q.S(nAt - 2),
          int64_t{q.S(nAt - 1)} + q.S(nAt - 3));
  }
  // Text at (x, y) in the DC's font and alignment as the metafile has set them so far.
  void Text(int32_t x, int32_t y, const char* pText, int32_t nCount) {
    if (nCount <= 0) return;
    const win16::DWORD nExtent = win16::GetTextExtent(hDC, pText, static_cast<win16::INT>(nCount));
    const int32_t cx = win16::LOWORD(nExtent), cy = win16::HIWORD(nExtent);
    const win16::UINT nAlign = win16::GetTextAlign(hDC);
    int64_t l = x, t = y;
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the wider
    // value is compared whole and first; otherwise centred text would be measured as
    // right-aligned.
    if ((nAlign & win16::TA_CENTER) == win16::TA_CENTER)
      l -= cx / 2;
    else if (nAlign & win16::TA_RIGHT)
      l -= cx;
    if ((nAlign & win16::TA_BASELINE) == win16::TA_BASELINE) {
      win16::TEXTMETRIC tm;
      if (win16::GetTextMetrics(hDC, &tm)) t -= tm.tmAscent;
    } else if (nAlign & win16::TA_BOTTOM) {
      t -= cy;
    }
    Box(l, t, l + cx, t + cy);
  }
};

// The string is padded to whole words: 5 characters take 3.
size_t TextWords(int32_t nCount) { return (static_cast<size_t>(nCount) + 1) / 2; }

void Measure(Bounds& b, const win16::METARECORD* pRecord) {
  using namespace win16;
  // Call arguments are stored last first, so y comes before x; the point lists of polygons keep x
  // before y.
  const Params q(pRecord);
  switch (pRecord->rdFunction) {
    case META_SETWINDOWORG:
      if (!b.bDrawn && q.Has(2)) {
        b.nOrgX = q.S(1);
        b.nOrgY = q.S(0);
      }
      return;
    case META_SETWINDOWEXT:
      // Only an extent makes the window count; an origin alone leaves the measured box in force. A
      // zero extent is passed over, as it would give the picture no size.
      if (!b.bDrawn && q.Has(2) && q.S(0) != 0 && q.S(1) != 0) {
        b.nExtX = q.S(1);
        b.nExtY = q.S(0);
        b.bWindow = true;
      }
      return;
    case META_MOVETO:
      if (q.Has(2)) {
        b.nPosX = q.S(1);
        b.nPosY = q.S(0);
      }
      return;
    case META_LINETO:
      if (q.Has(2)) {
        b.Point(b.nPosX, b.nPosY);
        b.nPosX = q.S(1);
        b.nPosY = q.S(0);
        b.Point(b.nPosX, b.nPosY);
      }
      return;
    case META_RECTANGLE:
    case META_ELLIPSE: b.Rect(q, 3); return;
    case META_ROUNDRECT: b.Rect(q, 5); return;
    case META_ARC:
    case META_PIE:
    case META_CHORD: b.Rect(q, 7); return;
    case META_PATBLT: b.Destination(q, 5); return;
    case META_SETPIXEL:
      if (q.Has(4)) b.Point(q.S(3), q.S(2));
      return;
    case META_POLYGON:
    case META_POLYLINE:
      if (q.Has(1) && q.S(0) > 0) b.Points(q, 1, static_cast<size_t>(q.S(0)));
      return;
    case META_POLYPOLYGON: {
      // The number of polygons comes first, then a point count for each, then all points together.
      // Counts of 3 and 4 lie at 1 and 2, and their 7 points start at 3. This test keeps the
      // summing inside the record.
      if (!q.Has(1) || q.S(0) <= 0 || !q.Has(1 + static_cast<size_t>(q.S(0)))) return;
      const size_t nPolygons = static_cast<size_t>(q.S(0));
      size_t nPoints = 0;
      for (size_t n = 0; n < nPolygons; ++n)
        nPoints += static_cast<size_t>(std::max(q.S(1 + n), 0));
      b.Points(q, 1 + nPolygons, nPoints);
      return;
    }
    case META_TEXTOUT: {
      if (!q.Has(1) || q.S(0) <= 0) return;
      // With 5 characters the text fills parameters 1 to 3, y is at 4 and x at 5.
      const size_t nAt = 1 + TextWords(q.S(0));
      if (q.Has(nAt + 2)) b.Text(q.S(nAt + 1), q.S(nAt), q.Text(1), q.S(0));
      return;
    }
    case META_EXTTEXTOUT: {
      if (!q.Has(4)) return;
      const auto nOptions = static_cast<UINT>(q.S(3)) & 0xFFFF;
      const bool bRect = (nOptions & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
      // The rectangle's four words are present only with one of these options and push the text
      // from 4 to 8. Only an opaque one is painted, so a clipping rectangle does not widen the
      // bounds.
      const size_t nText = bRect ? 8 : 4;
      if (bRect && (nOptions & ETO_OPAQUE) && q.Has(8)) b.Box(q.S(4), q.S(5), q.S(6), q.S(7));
      if (q.S(2) > 0 && q.Has(nText + TextWords(q.S(2))))
        b.Text(q.S(1), q.S(0), q.Text(nText), q.S(2));
      return;
    }
    case META_BITBLT:
    // Without a source bitmap the record holds one unused word more, which moves the destination
    // up by one.
    case META_DIBBITBLT: b.Destination(q, q.Count() == 9 ? 8 : 7); return;
    case META_STRETCHBLT:
    case META_DIBSTRETCHBLT: b.Destination(q, q.Count() == 11 ? 10 : 9); return;
    case META_STRETCHDIB: b.Destination(q, 10); return;
    case META_SETDIBTODEV: b.Destination(q, 8); return;
    default: return;
  }
}

win16::INT MeasureAndPlay(win16::HDC hDC, win16::HANDLETABLE* pTable, win16::METARECORD* pRecord,
                          win16::INT nObjects, win16::LPARAM nData) {
  Bounds& b = *reinterpret_cast<Bounds*>(nData);
  Measure(b, pRecord);
  // Played, so that the fonts and the alignment of later text are the metafile's.
  win16::PlayMetaFileRecord(hDC, pTable, pRecord, static_cast<win16::UINT>(nObjects));
  // Nonzero keeps the enumeration going, even after a record that could not be played.
  return 1;
}

win16::INT Clamp16(int64_t n) {
  return static_cast<win16::INT>(std::clamp<int64_t>(n, -32768, 32767));
}

}  // namespace

PlainMetaFile::~PlainMetaFile() {
  if (hMetaFile) win16::DeleteMetaFile(hMetaFile);
}

bool PlainMetaFile::Looks(const uint8_t* pBytes, size_t nCount) {
  if (nCount < 6) return false;
  auto Word = [pBytes](size_t i) { return static_cast<uint16_t>(pBytes[i] | pBytes[i + 1] << 8); };
  return (Word(0) == win16::MEMORYMETAFILE || Word(0) == win16::DISKMETAFILE) && Word(2) == 9 &&
         (Word(4) == 0x0100 || Word(4) == 0x0300);
}

bool PlainMetaFile::Read(const std::vector<uint8_t>& rBytes, std::string& rWhy) {
  using namespace win16;
  const HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(rBytes.size()));
  void* p = hBlock ? GlobalLock(hBlock) : nullptr;
  if (!p) {
    if (hBlock) GlobalFree(hBlock);
    rWhy = "no memory for it";
    return false;
  }
  std::memcpy(p, rBytes.data(), rBytes.size());
  GlobalUnlock(hBlock);
  // On success the block belongs to the metafile and goes with it, so it is freed here only on
  // failure.
  hMetaFile = SetMetaFileBits(hBlock);
  if (!hMetaFile) {
    GlobalFree(hBlock);
    rWhy = "not a readable plain Windows metafile";
    return false;
  }
  // The records are walked on a DC of their own, whose drawing goes onto one pixel.
  Bounds b;
  b.hDC = CreateCompatibleDC(0);
  if (!b.hDC) {
    rWhy = "no device to measure it on";
    return false;
  }
  const BOOL bWhole = EnumMetaFile(b.hDC, hMetaFile, &MeasureAndPlay, reinterpret_cast<LPARAM>(&b));
  DeleteDC(b.hDC);
  if (!bWhole) {
    rWhy = "not a readable plain Windows metafile";
    return false;
  }
  if (b.bWindow) {
    aBounds = RECT{Clamp16(b.nOrgX), Clamp16(b.nOrgY), Clamp16(b.nExtX), Clamp16(b.nExtY)};
  } else if (b.bDrawn) {
    aBounds = RECT{Clamp16(b.nLeft), Clamp16(b.nTop), Clamp16(b.nRight - b.nLeft),
                   Clamp16(b.nBottom - b.nTop)};
  } else {
    rWhy = "a plain Windows metafile that draws nothing";
    return false;
  }
  return true;
}

// A window whose axis runs the other way has a negative extent: -500 is a height of 500 here,
// while Play keeps the sign so that the picture stays upright.
int32_t PlainMetaFile::GetWidth() const { return std::abs(int32_t{aBounds.right}); }
int32_t PlainMetaFile::GetHeight() const { return std::abs(int32_t{aBounds.bottom}); }

bool PlainMetaFile::Play(win16::HDC hDC, int32_t nWidth, int32_t nHeight) const {
  using namespace win16;
  if (!hMetaFile || SaveDC(hDC) == 0) return false;
  // The mode comes before the extents, which the fixed map modes ignore. A window 1000 wide on a
  // device of 400 pixels puts x = 500 at pixel 200. RestoreDC undoes this and whatever the
  // metafile sets.
  SetMapMode(hDC, MM_ANISOTROPIC);
  SetWindowOrgEx(hDC, aBounds.left, aBounds.top, nullptr);
  SetWindowExtEx(hDC, aBounds.right, aBounds.bottom, nullptr);
  SetViewportOrgEx(hDC, 0, 0, nullptr);
  SetViewportExtEx(hDC, Clamp16(nWidth), Clamp16(nHeight), nullptr);
  const BOOL bPlayed = PlayMetaFile(hDC, hMetaFile);
  RestoreDC(hDC, -1);
  return bPlayed != 0;
}
