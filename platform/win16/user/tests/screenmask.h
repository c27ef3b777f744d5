// Pixel results as text: the screen in [x, x+w) x [y, y+h), one letter per pixel from a legend
// of colours; a colour not in the legend is '.'.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "win16.h"

namespace seq {

std::vector<std::string> Screen(win16::INT x, win16::INT y, win16::INT w, win16::INT h,
                                const std::map<win16::COLORREF, char>& legend);

// The bounding box of the pixels of one colour in such an area, relative to the area; empty
// (right 0) when there are none.
win16::RECT ColorBounds(win16::INT x, win16::INT y, win16::INT w, win16::INT h,
                        win16::COLORREF color);
// How many pixels of the area have one letter of the legend.
int CountOf(const std::vector<std::string>& rows, char letter);

}  // namespace seq
