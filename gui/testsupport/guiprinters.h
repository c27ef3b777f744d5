// How the tests print the foundation's values and the stand-in's census in a failed
// comparison.
#pragma once

#include <ostream>

#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/font.h"
#include "foundation/gradient.h"
#include "foundation/mapmode.h"
#include "foundation/palette.h"
#include "foundation/pen.h"
#include "foundation/polygon.h"
#include "foundation/polypolygon.h"
#include "foundation/region.h"
#include "kutilsprinters.h"
#include "win16.h"

namespace win16 {
// Lies in win16 because GoogleTest finds PrintTo through the namespace of the printed type.
inline void PrintTo(const GdiCensus& c, std::ostream* os) {
  *os << "{pens " << c.pens << ", brushes " << c.brushes << ", fonts " << c.fonts << ", bitmaps "
      << c.bitmaps << ", palettes " << c.palettes << ", regions " << c.regions << ", dcs " << c.dcs
      << "}";
}
}  // namespace win16

// The printers below call this one, so it has to be declared before them.
inline void PrintTo(const Color& c, std::ostream* os) {
  // std::hex stays set on the stream. Without std::dec after it, a pen of width 16 in a user
  // colour would be printed as width 10.
  if (c.IsUserColor()) {
    *os << std::hex << "user(" << c.GetRed() << ", " << c.GetGreen() << ", " << c.GetBlue() << ")"
        << std::dec;
  } else {
    *os << "name " << c.GetColorName();
  }
}
inline void PrintTo(const Pen& r, std::ostream* os) {
  *os << "pen ";
  PrintTo(r.GetColor(), os);
  *os << " width " << r.GetWidth() << " style " << r.GetStyle();
}
// The line colour comes before "on" and the fill colour after it. The transparent flag shows only
// when it is set.
inline void PrintTo(const Brush& r, std::ostream* os) {
  *os << "brush ";
  PrintTo(r.GetColor(), os);
  *os << " on ";
  PrintTo(r.GetFillColor(), os);
  *os << " style " << r.GetStyle() << (r.GetTransparentFlag() ? " transparent" : "");
}
// Name, size and colour go through their own PrintTo overloads; weight and character set are
// streamed as they are.
inline void PrintTo(const Font& r, std::ostream* os) {
  *os << "font ";
  PrintTo(r.GetName(), os);
  *os << " ";
  PrintTo(r.GetSize(), os);
  *os << " weight " << r.GetWeight() << " set " << r.GetCharSet() << " ";
  PrintTo(r.GetColor(), os);
}
inline void PrintTo(const Gradient& r, std::ostream* os) {
  *os << "gradient style " << r.GetStyle() << " ";
  PrintTo(r.GetStartColor(), os);
  *os << " to ";
  PrintTo(r.GetEndColor(), os);
  *os << " angle " << r.GetAngle() << " border " << r.GetBorder();
}
// The count stands before the braces, so an empty palette reads "palette of 0 {}".
inline void PrintTo(const Palette& r, std::ostream* os) {
  *os << "palette of " << r.GetEntryCount() << " {";
  for (uint16_t i = 0; i < r.GetEntryCount(); ++i) {
    // The separator goes before each entry but the first, which leaves no trailing comma.
    if (i) *os << ", ";
    PrintTo(r.GetEntry(i), os);
  }
  *os << "}";
}
inline void PrintTo(const MapMode& r, std::ostream* os) {
  *os << "map unit " << r.GetMapUnit() << " origin ";
  PrintTo(r.GetOrigin(), os);
  *os << " scale ";
  PrintTo(r.GetScaleX(), os);
  *os << ", ";
  PrintTo(r.GetScaleY(), os);
}
// Prints the points in stored order, since two polygons with the same points in another order may
// compare as different.
inline void PrintTo(const Polygon& r, std::ostream* os) {
  *os << "polygon {";
  for (uint16_t i = 0; i < r.GetSize(); ++i) {
    if (i) *os << ", ";
    PrintTo(r.GetPoint(i), os);
  }
  *os << "}";
}
// Each member is printed by the Polygon overload, giving nested braces: "polypolygon {polygon
// {...}, polygon {...}}".
inline void PrintTo(const PolyPolygon& r, std::ostream* os) {
  *os << "polypolygon {";
  for (uint16_t i = 0; i < r.Count(); ++i) {
    if (i) *os << ", ";
    PrintTo(r.GetObject(i), os);
  }
  *os << "}";
}
// Gives only the type and the bounding rectangle. Two regions of different shape can therefore
// print the same text in a failed comparison.
inline void PrintTo(const Region& r, std::ostream* os) {
  *os << "region of type " << r.GetType() << " bound ";
  PrintTo(r.GetBoundRect(), os);
}
