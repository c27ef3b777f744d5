// The metafile DC: a DC of kind Metafile whose drawing calls become records of the Windows 3.x
// metafile format instead of pixels. The drawing API reaches it through the hooks below, one
// line at the top of each entry function; everything else about the format lives in the
// metafile files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "win16/gdi.h"
#include "win16/metafile.h"

namespace win16::gdi {

struct Dc;

// What a metafile DC has recorded so far.
struct MetaRecorder {
  std::string dosPath;         // empty: a memory metafile
  std::vector<uint8_t> bytes;  // the header (filled in when closed), then the records
  // The object table as playback will see it: the object in each slot, 0 for a free slot.
  std::vector<HGDIOBJ> slots;
  uint32_t maxRecord = 0;  // in words
  bool failed = false;     // a record did not fit; closing fails

  // Appends a record of the given parameter words; false when the metafile is full.
  bool Add(WORD function, const std::vector<uint16_t>& params);
  // The slot of an object already in the table.
  std::optional<uint16_t> SlotOf(HGDIOBJ h) const;
  // The lowest free slot, taken for h; the table grows by one when none is free.
  std::optional<uint16_t> TakeSlot(HGDIOBJ h);
  // The slot of h stays taken but no longer stands for h: the object goes without a record
  // of its deletion, and playback keeps it there to the end.
  void Retire(HGDIOBJ h);
};

// The recorder of a metafile DC; null for any other DC.
MetaRecorder* RecorderOf(HDC hdc);
MetaRecorder* RecorderOf(Dc& dc);

// A validated copy of a metafile's bytes (header and records, mtSize words); none for a
// handle that is no metafile or whose memory or file does not hold a whole one.
std::optional<std::vector<uint8_t>> MetaFileBytes(HMETAFILE hmf);
// Whether the bytes start with a metafile header this GDI reads and hold all mtSize words.
bool IsWholeMetaFile(const uint8_t* p, size_t size);

// Runs GDI calls of the stand-in's own without adding them to the call log.
class QuietCalls {
 public:
  QuietCalls();
  ~QuietCalls();
  QuietCalls(const QuietCalls&) = delete;
  QuietCalls& operator=(const QuietCalls&) = delete;

 private:
  bool was_ = false;
};

}  // namespace win16::gdi

// The hooks. Each does nothing and answers nullopt when hdc is no metafile DC. On a metafile
// DC it records the call and answers whether the record was stored; drawing calls then
// return, while calls that change the DC's state go on so that the DC keeps the state the
// records give it (later calls answer previous values from it, as the caller expects).
namespace win16::gdi::meta {

// A record of plain words, given in the record's own order (for most records the call's
// arguments last to first, a COLORREF or ROP as its low word then its high word).
std::optional<bool> Params(HDC hdc, WORD function, std::initializer_list<int32_t> words);
std::optional<bool> SelectObject(HDC hdc, HGDIOBJ h);
std::optional<bool> SelectPalette(HDC hdc, HPALETTE hpal);
std::optional<bool> SelectClipRgn(HDC hdc, HRGN hrgn);
// META_POLYGON or META_POLYLINE.
std::optional<bool> Points(HDC hdc, WORD function, const POINT* pts, INT count);
std::optional<bool> PolyPolygon(HDC hdc, const POINT* pts, const INT* counts, INT polygons);
std::optional<bool> TextOut(HDC hdc, INT x, INT y, LPCSTR text, INT count);
std::optional<bool> ExtTextOut(HDC hdc, INT x, INT y, UINT options, const RECT* rect, LPCSTR text,
                               UINT count, const INT* dx);
// META_FILLREGION, META_FRAMEREGION, META_PAINTREGION or META_INVERTREGION; the brush and the
// frame's width and height only where the record has them.
std::optional<bool> RegionDraw(HDC hdc, WORD function, HRGN hrgn, HBRUSH hbr = 0, INT w = 0,
                               INT h = 0);
// BitBlt (stretch false) and StretchBlt: the source becomes a DIB in the record.
std::optional<bool> StretchBlt(HDC hdc, INT x, INT y, INT w, INT h, HDC hdcSrc, INT xs, INT ys,
                               INT ws, INT hs, DWORD rop, bool stretch);
std::optional<bool> StretchDIBits(HDC hdc, INT x, INT y, INT w, INT h, INT xs, INT ys, INT ws,
                                  INT hs, const void* bits, const BITMAPINFO* info, UINT usage,
                                  DWORD rop);
std::optional<bool> SetDIBitsToDevice(HDC hdc, INT x, INT y, INT w, INT h, INT xs, INT ys,
                                      UINT start, UINT lines, const void* bits,
                                      const BITMAPINFO* info, UINT usage);
std::optional<bool> Escape(HDC hdc, INT escape, INT count, LPCSTR data);
// USER's rectangle calls, recorded as the brush selections and blits they are made of.
std::optional<bool> FillRect(HDC hdc, const RECT* rect, HBRUSH hbr);
std::optional<bool> FrameRect(HDC hdc, const RECT* rect, HBRUSH hbr);
// What GetDeviceCaps answers for a metafile DC.
std::optional<INT> DeviceCaps(HDC hdc, INT index);
// An object is being deleted: every metafile DC that has it in its table records the deletion
// and frees the slot.
void ObjectDeleted(HGDIOBJ h);

}  // namespace win16::gdi::meta
