// DOTPRINT: a dot-matrix printer with an eight-pin head. Each page goes out as passes of
// eight rows of bit-image columns, blank passes as paper feeds, and a form feed at its end.
#include <algorithm>

#include "modules/printers/printers.h"

namespace win16::printers {

namespace {

constexpr Paper kPapers[] = {
    {DMPAPER_LETTER, "Letter 8 1/2 x 11 in", 2159, 2794},
    {DMPAPER_LEGAL, "Legal 8 1/2 x 14 in", 2159, 3556},
    {DMPAPER_A4, "A4 210 x 297 mm", 2100, 2970},
    {DMPAPER_FANFOLD_US, "US Std Fanfold 14 7/8 x 11 in", 3778, 2794},
    {DMPAPER_FANFOLD_STD_GERMAN, "German Std Fanfold 8 1/2 x 12 in", 2159, 3048},
};

constexpr Bin kBins[] = {
    {DMBIN_TRACTOR, "Tractor"},
    {DMBIN_MANUAL, "Manual Feed"},
    {DMBIN_AUTO, "Auto Sheet Feeder"},
};

constexpr Resolution kResolutions[] = {{60, 72}, {120, 72}, {120, 144}, {240, 144}};

constexpr PrivateField kPrivate[] = {
    {"Unidirectional", 0, 0, 1},  // the head prints in one direction only
};

constexpr char kEsc = 0x1B;
constexpr int32_t kPins = 8;
constexpr int32_t kFeedUnitsPerInch = 216;

void StartDoc(const gdi::PrinterDevice& dev, const std::string&, std::string& out) {
  out += {kEsc, '@'};
  if (PrivateWord(kDotMatrix, dev.devmode, 0) != 0) out += {kEsc, 'U', 1};
}

// Feeds the paper by whole passes of the head.
void Feed(const gdi::PrinterDevice& dev, int32_t passes, std::string& out) {
  int32_t units = passes * kPins * kFeedUnitsPerInch / dev.dpiY;
  while (units > 0) {
    const int32_t step = std::min<int32_t>(units, 255);
    out += {kEsc, 'J', static_cast<char>(step)};
    units -= step;
  }
}

void Page(const gdi::PrinterDevice& dev, const gdi::Surface& page, INT, INT, std::string& out) {
  // The bit-image density of the resolution across: single, double or quadruple.
  const char density = dev.dpiX >= 240 ? 3 : dev.dpiX >= 120 ? 1 : 0;
  std::vector<char> columns(static_cast<size_t>(page.width));
  int32_t blank = 0;
  for (int32_t top = 0; top < page.height; top += kPins) {
    int32_t used = 0;
    for (int32_t x = 0; x < page.width; ++x) {
      unsigned bits = 0;
      for (int32_t pin = 0; pin < kPins; ++pin) {
        // A black dot is pixel 0; the top pin is the high bit.
        const bool dot = top + pin < page.height && page.Get(x, top + pin) == 0;
        bits = (bits << 1) | (dot ? 1u : 0u);
      }
      columns[static_cast<size_t>(x)] = static_cast<char>(bits);
      if (bits != 0) used = x + 1;
    }
    if (used > 0) {
      Feed(dev, blank, out);
      blank = 0;
      out += {kEsc, '*', density, static_cast<char>(used & 0xFF), static_cast<char>(used >> 8)};
      out.append(columns.data(), static_cast<size_t>(used));
      out += '\r';
    }
    ++blank;
  }
  out += '\f';
}

void EndDoc(const gdi::PrinterDevice&, INT, std::string& out) { out += {kEsc, '@'}; }

constexpr gdi::PrinterLanguage kLanguage{StartDoc, Page, EndDoc};

}  // namespace

const Driver kDotMatrix{
    .name = printing::kDotMatrixDriver,
    .device = printing::kDotMatrixDevice,
    .version = 0x0104,
    .signature = {'D', 'O', 'T', 'P'},
    .fields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_DEFAULTSOURCE |
              DM_PRINTQUALITY | DM_YRESOLUTION,
    .papers = kPapers,
    .defaultPaper = DMPAPER_LETTER,
    .minExtent = {1016, 762},
    .maxExtent = {3778, 5588},
    .bins = kBins,
    .defaultBin = DMBIN_TRACTOR,
    .resolutions = kResolutions,
    .defaultResolution = 2,
    .orientationAngle = 270,
    .maxCopies = 1,
    .color = false,
    .banding = true,
    .vector = false,
    .halftone = true,
    .marginX = 64,
    .marginY = 85,
    .privateFields = kPrivate,
    .language = &kLanguage,
};

}  // namespace win16::printers
