// The layout of DrawText, apart from any DC: the lines, their runs between tab stops and the
// mnemonic underlines, measured through an interface so that tests can lay out with any font.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win16/text.h"

namespace win16::gdi {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // The extent of a run as GetTextExtent measures it (overhang included once).
  virtual INT Extent(std::string_view text) const = 0;
  virtual const TEXTMETRIC& Metrics() const = 0;
};

struct DrawTextRun {
  INT x = 0;  // from the start of the line
  std::string text;
};

struct DrawTextLine {
  INT x = 0;  // the top-left of the line
  INT y = 0;
  INT width = 0;
  std::vector<DrawTextRun> runs;
  std::vector<std::pair<INT, INT>> underlines;  // mnemonic characters: x from the line, width
};

struct DrawTextLayout {
  std::vector<DrawTextLine> lines;
  INT lineHeight = 0;
  INT height = 0;  // what DrawText answers
  RECT bounds;     // the rectangle DT_CALCRECT gives back
  bool clip = true;
  bool draw = true;
};

DrawTextLayout LayoutDrawText(const TextMeasurer& measurer, std::string_view text, const RECT& rect,
                              UINT format);

}  // namespace win16::gdi
