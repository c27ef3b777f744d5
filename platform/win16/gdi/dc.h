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
  POINT brushOrg;                 // device units
  Mapping mapping;                // logical to device units
  std::shared_ptr<void> clipRgn;  // the drawing family's clip region in device units; null: none
};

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
  std::shared_ptr<void> visRgn;  // a complex visible region, the drawing family's
  std::shared_ptr<void> ext;     // room for a family's per-DC data (metafile recorder, ...)

  // The surface drawn on, or null (information DCs, a memory DC that lost its bitmap).
  Surface* Target();
  bool IsMonoTarget();
  // A logical point in device units, through the mapping.
  void ToDevice(int32_t& x, int32_t& y) const {
    x = a.mapping.ToDeviceX(x);
    y = a.mapping.ToDeviceY(y);
  }

 private:
  friend struct GdiState;
  Surface surface_;
};

// Narrows the spans of row y (surface coordinates) to the DC's clip and visible regions
// (drawdc.cpp).
void ClipSpansToRegions(const Dc& dc, int32_t y, std::vector<XSpan>& spans);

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

}  // namespace win16::gdi
