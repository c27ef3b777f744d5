// PSPRINT: a PostScript-like laser printer. Each page goes out as one image in the printable
// area, black and white or in colour, with the document conventions' comments around it.
#include <cstdio>

#include "modules/printers/printers.h"

namespace win16::printers {

namespace {

// Turns rendered pages into PostScript text for one fake laser printer. The tables describe the
// device, and kPostScript ties them to the three functions in kLanguage, which append to the
// caller's output string. StartDoc has to come first and EndDoc last, because the header defers
// the page count to the trailer. Between them, each call of Page writes one page from a 24-bit or
// a one-bit surface.
constexpr Paper kPapers[] = {
    {DMPAPER_LETTER, "Letter 8 1/2 x 11 in", 2159, 2794},
    {DMPAPER_LEGAL, "Legal 8 1/2 x 14 in", 2159, 3556},
    {DMPAPER_TABLOID, "Tabloid 11 x 17 in", 2794, 4318},
    {DMPAPER_EXECUTIVE, "Executive 7 1/4 x 10 1/2 in", 1842, 2667},
    {DMPAPER_A3, "A3 297 x 420 mm", 2970, 4200},
    {DMPAPER_A4, "A4 210 x 297 mm", 2100, 2970},
    {DMPAPER_A5, "A5 148 x 210 mm", 1480, 2100},
    {DMPAPER_B4, "B4 250 x 354 mm", 2500, 3540},
    {DMPAPER_B5, "B5 182 x 257 mm", 1820, 2570},
    {DMPAPER_ENV_10, "Envelope #10 4 1/8 x 9 1/2 in", 1048, 2413},
    {DMPAPER_ENV_DL, "Envelope DL 110 x 220 mm", 1100, 2200},
};

constexpr Bin kBins[] = {
    {DMBIN_UPPER, "Upper Tray"},
    {DMBIN_LOWER, "Lower Tray"},
    {DMBIN_MANUAL, "Manual Feed"},
    {DMBIN_ENVELOPE, "Envelope Feeder"},
};

constexpr Resolution kResolutions[] = {{75, 75}, {150, 150}, {300, 300}};

// The order is the index StartDoc hands to PrivateWord: 0 for LanguageLevel, 1 for JobTimeout.
// After the key come the default, the minimum and the maximum.
constexpr PrivateField kPrivate[] = {
    {"LanguageLevel", 2, 1, 2}, {"JobTimeout", 0, 0, 999},  // seconds; 0: none
};

// Points (1/72 inch) of a length in device pixels.
double Points(int32_t pixels, INT dpi) { return static_cast<double>(pixels) * 72.0 / dpi; }

std::string Format(const char* format, double a, double b) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

void StartDoc(const gdi::PrinterDevice& dev, const std::string& title, std::string& out) {
  std::string name = title;
  // The cast keeps characters above 0x7F, negative where char is signed, from counting as control
  // characters.
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';  // a comment is one line
  const WORD level = PrivateWord(kPostScript, dev.devmode, 0);
  const WORD timeout = PrivateWord(kPostScript, dev.devmode, 1);
  out += "%!PS-Adobe-3.0\n%%Title: " + name + "\n%%Creator: PSPRINT\n";
  out += "%%LanguageLevel: " + std::to_string(level) + "\n";
  // This text goes through snprintf, so four percent signs print as two; the plain literals around
  // it are appended as they stand.
  out += Format("%%%%BoundingBox: 0 0 %.0f %.0f\n", Points(dev.paperWidth, dev.dpiX),
                Points(dev.paperHeight, dev.dpiY));
  out += "%%Pages: (atend)\n%%EndComments\n";
  if (timeout > 0) out += "statusdict begin " + std::to_string(timeout) + " setjobtimeout end\n";
}

void Page(const gdi::PrinterDevice& dev, const gdi::Surface& page, INT number, INT copies,
          std::string& out) {
  const std::string n = std::to_string(number);
  const bool color = page.bitCount == 24;
  // Bytes of pixels in a row, without the padding that stride may add: 10 pixels take 30 bytes in
  // colour and (10 + 7) / 8 = 2 in black and white.
  const int32_t rowBytes = color ? page.width * 3 : (page.width + 7) / 8;
  const std::string w = std::to_string(page.width);
  const std::string h = std::to_string(page.height);
  out += "%%Page: " + n + " " + n + "\ngsave\n/#copies " + std::to_string(copies) + " def\n";
  // PostScript counts up from the sheet's bottom left corner.
  out += Format("%.2f %.2f translate\n", Points(dev.offsetX, dev.dpiX),
                Points(dev.paperHeight - dev.offsetY - page.height, dev.dpiY));
  // The image fills a unit square, so the scale is its printed size: 2400 pixels at 300 dpi are
  // 576 points.
  out += Format("%.2f %.2f scale\n", Points(page.width, dev.dpiX), Points(page.height, dev.dpiY));
  out += "/line " + std::to_string(rowBytes) + " string def\n";
  // The negative height in the matrix puts the first row sent at the top. Each run of the
  // procedure reads one row into the string "line".
  out += w + " " + h + (color ? " 8" : " 1") + " [" + w + " 0 0 -" + h + " 0 " + h +
         "] {currentfile line readhexstring pop}" + (color ? " false 3 colorimage\n" : " image\n");
  static const char kHex[] = "0123456789ABCDEF";
  auto hex = [&out](uint8_t b) {
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
  };
  for (int32_t y = 0; y < page.height; ++y) {
    const uint8_t* row = page.bits + static_cast<intptr_t>(y) * page.stride;
    // For colour, bytes 3, 4 and 5 are taken from 5, 4 and 3: i / 3 * 3 finds the pixel and 2 - i
    // % 3 counts back within it.
    for (int32_t i = 0; i < rowBytes; ++i) {
      // Colour is stored blue, green, red and sent red, green, blue.
      hex(color ? row[i / 3 * 3 + 2 - i % 3] : row[i]);
      // A line holds at most 32 bytes, 64 digits, and a row ends its line; readhexstring skips the
      // line breaks.
      if (i % 32 == 31 || i == rowBytes - 1) out += '\n';
    }
  }
  out += "grestore\nshowpage\n";
}

void EndDoc(const gdi::PrinterDevice&, INT pages, std::string& out) {
  out += "%%Trailer\n%%Pages: " + std::to_string(pages) + "\n%%EOF\n";
}

constexpr gdi::PrinterLanguage kLanguage{StartDoc, Page, EndDoc};

}  // namespace

// The resolution default is an index, so 2 picks 300 dpi from kResolutions.
const Driver kPostScript{
    .name = printing::kPostScriptDriver,
    .device = printing::kPostScriptDevice,
    .version = 0x0310,
    .signature = {'P', 'S', 'P', 'R'},
    .fields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES |
              DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR | DM_YRESOLUTION,
    .papers = kPapers,
    .defaultPaper = DMPAPER_A4,
    .minExtent = {762, 1270},
    .maxExtent = {2970, 4318},
    .bins = kBins,
    .defaultBin = DMBIN_UPPER,
    .resolutions = kResolutions,
    .defaultResolution = 2,
    .orientationAngle = 90,
    .maxCopies = 99,
    .color = true,
    .banding = false,
    .vector = true,
    .halftone = true,
    .marginX = 42,
    .marginY = 42,
    .privateFields = kPrivate,
    .language = &kLanguage,
};

}  // namespace win16::printers
