/*
 * Turns a text, a rectangle and DT_ flags into placed lines, with all measuring done through the
 * TextMeasurer. The text is cut into paragraphs, each loses its mnemonic prefixes, and wrapping
 * tries out ranges of characters before the chosen one is laid out again to record runs and
 * underlines. Placement comes last, once line widths are known; runs and underlines stay relative
 * to their line, so only the line's own x and y are set then.
 */
#include "gdi/drawtextlayout.h"

#include <algorithm>

namespace win16::gdi {

namespace {

// One character of a line after the mnemonic prefixes are taken out.
struct Shown {
  char c;
  bool mnemonic;
};

// The mnemonic mark travels with its character, so later steps can cut the line anywhere without
// adjusting positions: "&File" gives F marked, then i, l, e, while "A&&B" gives A, & and B, none
// marked.
std::vector<Shown> RemovePrefixes(std::string_view line, bool prefixes) {
  std::vector<Shown> shown;
  for (size_t i = 0; i < line.size(); ++i) {
    if (prefixes && line[i] == '&') {
      if (i + 1 >= line.size()) break;  // a prefix with nothing after it shows nothing
      ++i;
      shown.push_back({line[i], line[i] != '&'});
      continue;
    }
    shown.push_back({line[i], false});
  }
  return shown;
}

class LineMeasure {
 public:
  LineMeasure(const TextMeasurer& m, long tabWidth) : m_(m), tabWidth_(tabWidth) {}

  // Lays the characters [from, to) out as runs between tab stops; answers the width.
  long Layout(const std::vector<Shown>& s, size_t from, size_t to, DrawTextLine* line) const {
    long x = 0;
    size_t runStart = from;
    // Ends the run that began at runStart and moves x past it. Nothing is recorded for an empty
    // run, so adjacent tabs only move x.
    auto flush = [&](size_t end) {
      if (end == runStart) return;
      std::string text;
      for (size_t i = runStart; i < end; ++i) text.push_back(s[i].c);
      // A null line asks for the width alone, as the wrapping trials do; x advances the same way
      // in both cases, so trial and final widths agree.
      if (line != nullptr) {
        const INT overhang = m_.Metrics().tmOverhang;
        for (size_t i = runStart; i < end; ++i) {
          if (!s[i].mnemonic) continue;
          // Extent counts the overhang once per call, so it comes off to leave the plain advance:
          // with an overhang of 1, a prefix measuring 21 puts the underline at 20.
          long before = i == runStart ? 0 : m_.Extent(text.substr(0, i - runStart)) - overhang;
          long width = m_.Extent(text.substr(i - runStart, 1)) - overhang;
          line->underlines.emplace_back(static_cast<INT>(x + before), static_cast<INT>(width));
        }
        line->runs.push_back({static_cast<INT>(x), text});
      }
      x += m_.Extent(text);
    };
    for (size_t i = from; i < to; ++i) {
      if (tabWidth_ > 0 && s[i].c == '\t') {
        flush(i);
        // Goes to the next stop strictly beyond x: with stops every 40, 50 becomes 80, and 40 also
        // becomes 80.
        x = (x / tabWidth_ + 1) * tabWidth_;
        runStart = i + 1;
      }
    }
    flush(to);
    return x;
  }

 private:
  const TextMeasurer& m_;
  long tabWidth_;
};

// A tab is not a space here, so wrapping never breaks a line at one.
bool IsSpace(char c) { return c == ' '; }

}  // namespace

DrawTextLayout LayoutDrawText(const TextMeasurer& measurer, std::string_view text, const RECT& rect,
                              UINT format) {
  // With DT_TABSTOP the high byte counts characters per tab stop and no flag lives there.
  long tabChars = 8;
  if (format & DT_TABSTOP) {
    tabChars = (format >> 8) & 0xFF;
    format = static_cast<UINT>(format & 0x00FF);
  }
  const TEXTMETRIC& tm = measurer.Metrics();
  const bool single = (format & DT_SINGLELINE) != 0;
  const bool wrap = !single && (format & DT_WORDBREAK) != 0;
  // Zero turns expansion off, and tabs then stay in the run as ordinary characters.
  const long tabWidth = (format & DT_EXPANDTABS) ? tabChars * tm.tmAveCharWidth : 0;
  const LineMeasure measure(measurer, tabWidth);

  DrawTextLayout layout;
  layout.clip = (format & DT_NOCLIP) == 0;
  layout.draw = (format & DT_CALCRECT) == 0;
  layout.lineHeight =
      static_cast<INT>(tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0));
  const long boxWidth = static_cast<long>(rect.right) - rect.left;

  // Logical lines end at CR, LF or CR LF unless the text is a single line.
  std::vector<std::string_view> paragraphs;
  if (single) {
    paragraphs.push_back(text);
  } else {
    size_t start = 0;
    // Runs one step past the last character to collect the tail. "a\r\n" gives one paragraph,
    // "a\n\nb" three, and an empty text one empty paragraph.
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size()) {
        if (i > start || paragraphs.empty()) paragraphs.push_back(text.substr(start));
        break;
      }
      if (text[i] == '\r' || text[i] == '\n') {
        paragraphs.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
      }
    }
  }

  long widest = 0;
  for (std::string_view paragraph : paragraphs) {
    const std::vector<Shown> s = RemovePrefixes(paragraph, (format & DT_NOPREFIX) == 0);
    size_t from = 0;
    // The body runs at least once, so an empty paragraph still takes up a line.
    do {
      size_t to = s.size();
      if (wrap) {
        // The longest run of whole words that fits; a word too long for the box stands alone.
        size_t fit = 0;
        // With characters 10 wide, no overhang and a box of 50, "ab cd ef" has word ends at 2, 5
        // and 8; 5 measures 50 and fits, 8 measures 80 and stops the search, so the line is "ab
        // cd".
        for (size_t i = from; i <= s.size(); ++i) {
          const bool wordEnd =
              i > from && !IsSpace(s[i - 1].c) && (i == s.size() || IsSpace(s[i].c));
          if (!wordEnd) continue;
          if (fit != 0 && measure.Layout(s, from, i, nullptr) > boxWidth) break;
          fit = i;
        }
        // No word end was found, as when only spaces are left, so the rest is taken whole and the
        // loop still advances.
        to = fit == 0 ? s.size() : fit;
      }
      DrawTextLine line;
      line.width = static_cast<INT>(measure.Layout(s, from, to, &line));
      widest = std::max<long>(widest, line.width);
      layout.lines.push_back(std::move(line));
      // Spaces at a break belong to neither line, and trailing ones do not start another line.
      from = to;
      while (wrap && from < s.size() && IsSpace(s[from].c)) ++from;
    } while (from < s.size());
  }

  const long total = static_cast<long>(layout.lines.size()) * layout.lineHeight;
  long y = rect.top;
  if (single && (format & DT_VCENTER)) {
    // A box from 20 to 60 with a line height of 16 starts the line at 32. A line taller than the
    // box starts above its top.
    y = rect.top + (static_cast<long>(rect.bottom) - rect.top - layout.lineHeight) / 2;
  } else if (single && (format & DT_BOTTOM)) {
    y = static_cast<long>(rect.bottom) - layout.lineHeight;
  }
  for (DrawTextLine& line : layout.lines) {
    long x = rect.left;
    if (format & DT_CENTER) {
      x = rect.left + (boxWidth - line.width) / 2;
    } else if (format & DT_RIGHT) {
      x = rect.right - line.width;
    }
    line.x = static_cast<INT>(x);
    line.y = static_cast<INT>(y);
    y += layout.lineHeight;
  }
  layout.height = static_cast<INT>(total);
  // The left and top stay as given; only the right and bottom follow the text, whatever the
  // alignment.
  layout.bounds = rect;
  layout.bounds.right = static_cast<INT>(rect.left + widest);
  layout.bounds.bottom = static_cast<INT>(rect.top + total);
  return layout;
}

}  // namespace win16::gdi
