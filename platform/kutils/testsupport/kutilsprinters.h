// How the tests print the utility library's values in a failed comparison.
#pragma once

#include <ostream>
#include <string>

#include "kutils/fraction.h"
#include "kutils/international.h"
#include "kutils/point.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"
#include "kutils/string.h"

// GoogleTest finds a PrintTo by the type of its argument, so these stand in the global namespace
// beside the types they print. They are inline so that several test sources can include them.
inline void PrintTo(const String& r, std::ostream* os) {
  *os << '"' << std::string(r.GetStr(), r.Len()) << '"';
}
inline void PrintTo(const Point& r, std::ostream* os) {
  *os << "(" << r.X() << ", " << r.Y() << ")";
}
inline void PrintTo(const Size& r, std::ostream* os) { *os << r.Width() << " x " << r.Height(); }
inline void PrintTo(const Rectangle& r, std::ostream* os) {
  *os << "[" << r.Left() << ", " << r.Top() << ", " << r.Right() << ", " << r.Bottom() << "]";
}
inline void PrintTo(const Fraction& r, std::ostream* os) {
  *os << r.GetNumerator() << "/" << r.GetDenominator();
}
// The base stays set on a stream, so std::dec restores it for later numbers; language 0x0407 shows
// as 407.
inline void PrintTo(const International& r, std::ostream* os) {
  *os << std::hex << "language " << r.GetLanguage() << ", formats " << r.GetFormatLanguage()
      << std::dec;
}
