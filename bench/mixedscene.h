// The scene of the drawing benchmarks: 100,000 small actions of ten kinds in turn
// (attributes, lines, shapes, a polygon and text) over a 1024 x 768 device.
#pragma once

#include <cstdint>

#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/pen.h"
#include "foundation/polygon.h"
#include "output/outputdevice.h"
#include "kutils/string.h"

namespace bench {

constexpr uint32_t kActions = 100000;
constexpr int32_t kSceneWidth = 1024;
constexpr int32_t kSceneHeight = 768;

// Calls each(i, n) for the scene's steps: step i draws its ten actions about n.
template <class Each>
void ForEachStep(Each aEach) {
  for (uint32_t i = 0; i < kActions / 10; ++i) aEach(i, static_cast<int32_t>(i % 500));
}

inline void DrawMixed(OutputDevice& rDev) {
  const Polygon aTriangle(Rectangle(Point(0, 0), Point(20, 20)));
  const String aText("mixed");
  ForEachStep([&](uint32_t i, int32_t n) {
    rDev.SetPen(Pen(Color(static_cast<ColorName>(i % 16))));
    rDev.SetFillBrush(Brush(Color(static_cast<ColorName>((i + 3) % 16)), BRUSH_SOLID));
    rDev.DrawLine(Point(n, 0), Point(0, n));
    rDev.DrawRect(Rectangle(Point(n, n), Point(n + 30, n + 20)), 0, 0);
    rDev.DrawEllipse(Rectangle(Point(n, 10), Point(n + 40, 50)));
    rDev.DrawPixel(Point(n, n), Color(COL_RED));
    rDev.DrawPolygon(aTriangle);
    rDev.DrawText(Point(n, 100), aText, 0, 0xFFFF);
    rDev.InvertRect(Rectangle(Point(n, 200), Point(n + 10, 210)));
    rDev.DrawPoint(Point(n, 300));
  });
}

}  // namespace bench
