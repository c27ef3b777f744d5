// The device context record: all the state of a Windows 3.1 DC, the surface it draws on, and
// the mapping from logical coordinates to the surface. Every GDI family works on it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "gdi/mapping.h"
#include "gdi/polygonclip.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "win16/gdi.h"

namespace win16::gdi {

enum class DcKind : uint8_t {
  Screen,       // on the screen surface (GetDC, CreateDC("DISPLAY"))
  Memory,       // draws on the bitmap selected into it
  Information,  // CreateIC: answers questions, draws nothing
  Device,       // another driver by name (printers)
  Metafile,     // records
};

// The part of a DC that SaveDC saves and RestoreDC brings back.
struct DcAttributes {
  HPEN hPen = 0;
  HBRUSH hBrush = 0;
  HFONT hFont = 0;
  HBITMAP hBitmap = 0;
  HPALETTE hPalette = 0;
  bool paletteBackground = false;
  COLORREF bkColor = RGB(255, 255, 255);
  INT bkMode = OPAQUE;
  COLORREF textColor = RGB(0, 0, 0);
  INT rop2 = 13;  // R2_COPYPEN
  INT stretchMode = BLACKONWHITE;
  INT polyFillMode = 1;  // ALTERNATE
  UINT textAlign = 0;
  INT textCharExtra = 0;
  INT breakExtra = 0;
  INT breakCount = 0;
  POINT currentPosition;
  POINT brushOrg;   // device units
  Mapping mapping;  // logical to device units
  // The clip region in device units; null: none. Shared with the saved states and replaced,
  // never changed in place.
  std::shared_ptr<const Region> clipRgn;
  // Where the clip comes from a polygon, what of it is built so far (polygonclip.h).
  std::optional<PolygonClip> clipPolygon;
};

// Builds a clip taken from a polygon over the box (device units) where it is not built yet.
void CoverClip(DcAttributes& a, const Box& need);

// A run of visible pixels of a row, right edge exclusive.
struct XSpan {
  int32_t left = 0;
  int32_t right = 0;
};

struct Dc {
  HDC hdc = 0;
  DcKind kind = DcKind::Screen;
  std::string driver;  // "DISPLAY" or the driver's name
  DcAttributes a;
  std::vector<DcAttributes> saved;  // SaveDC stack, oldest first
  // Device units are the surface's shifted by this origin (window DCs).
  POINT origin;
  // The visible part of the surface, in surface coordinates (USER's window DCs); none: all.
  std::optional<RECT> visRect;
  std::shared_ptr<const Region> visRgn;  // a complex visible region, surface coordinates
  std::shared_ptr<void> ext;             // room for a family's per-DC data (metafile recorder, ...)

  // The surface drawn on, or null (information DCs, a memory DC that lost its bitmap).
  Surface* Target();
  // Where the DC may draw, in surface coordinates: the surface, the visible rectangle and
  // region, and the clip region moved by the origin. It is kept, and worked out again only
  // when one of those has changed, so drawing calls clip without building regions. Empty
  // without a surface.
  const Region& Clip();
  bool IsMonoTarget();
  // A logical point in device units, through the mapping.
  void ToDevice(int32_t& x, int32_t& y) const {
    x = a.mapping.ToDeviceX(x);
    y = a.mapping.ToDeviceY(y);
  }

 private:
  friend struct GdiState;
  // What the kept clip was worked out from; the regions are compared by identity, since they
  // are replaced, never changed in place.
  struct ClipKey {
    int32_t width = -1;
    int32_t height = -1;
    std::optional<RECT> visRect;
    const Region* visRgn = nullptr;
    const Region* clipRgn = nullptr;
    POINT origin;
    bool operator==(const ClipKey& o) const;
  };
  Surface surface_;
  HBITMAP targetBitmap_ = 0;  // what surface_ shows, and GdiState::deletions then
  uint64_t targetDeletions_ = 0;
  ClipKey clipKey_;
  Region clip_;
  // The regions the kept clip was made of, held so that their addresses stay theirs.
  std::shared_ptr<const Region> clipVis_;
  std::shared_ptr<const Region> clipOwn_;
};

// A region in surface coordinates narrowed to the DC's visible region and to its clip region,
// which is in device units.
Region WithinRegions(const Dc& dc, Region r);

// The visible spans of surface row y within [left, right): the surface, the visible rectangle,
// then the regions.
void VisibleSpans(Dc& dc, int32_t y, int32_t left, int32_t right, std::vector<XSpan>& out);

// A DC on the screen surface whose device origin is at `origin` and which shows only `visible`
// (surface coordinates); what USER's GetDC and BeginPaint hand out. Null rect: the whole screen.
HDC CreateScreenDC(POINT origin, const RECT* visible);

Dc* FindDc(HDC hdc);

// Sets one attribute when the DC exists and the value is valid; answers the previous value.
template <class T>
T SetAttribute(HDC hdc, T DcAttributes::*field, T value, bool valid,
               std::type_identity_t<T> failure) {
  Dc* dc = FindDc(hdc);
  if (dc == nullptr || !valid) return failure;
  return std::exchange(dc->a.*field, value);
}

template <class T>
T GetAttribute(HDC hdc, T DcAttributes::*field, std::type_identity_t<T> failure) {
  Dc* dc = FindDc(hdc);
  return dc ? dc->a.*field : failure;
}

// Resolves a colour reference (plain, PALETTERGB or PALETTEINDEX) to a pixel of the DC's
// surface format, through the DC's palette where the device has one.
uint32_t ColorToPixel(Dc& dc, COLORREF color);
// The plain colour a colour reference shows on the DC.
COLORREF NearestColor(Dc& dc, COLORREF color);
// The plain colour a colour reference names, before the device's own colours: a palette
// index gives the entry of the DC's palette (black beyond its end).
COLORREF PlainColor(Dc& dc, COLORREF color);

}  // namespace win16::gdi
