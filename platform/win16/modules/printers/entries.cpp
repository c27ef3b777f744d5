// The entries of every fake driver: ExtDeviceMode with its setup dialog answered from the
// machine's modal answers, DeviceCapabilities, and the enable entry that gives GDI the device
// a DC draws on.
#include <algorithm>
#include <cstring>
#include <utility>

#include "modules/printers/printers.h"
#include "win16/modal.h"

namespace win16::printers {

namespace {

// All bits set, which is -1 to a caller, since 0 is a proper answer, as for DC_DUPLEX.
constexpr DWORD kCapsFailed = 0xFFFFFFFF;
// A band holds about this many bytes, as the drivers of the time kept them below 64 KB.
constexpr int32_t kBandBytes = 32768;

// Device pixels of a length in 0.1 mm, rounded.
int32_t Pixels(INT tenths, INT dpi) {
  // An inch is 254 tenths of a millimetre; doubling both sides lets the added 254 round to the
  // nearest pixel. A width of 2159 at 120 dpi gives (518160 + 254) / 508 = 1020. The product is
  // taken in 64 bits so that it can't overflow.
  return static_cast<int32_t>((static_cast<int64_t>(tenths) * dpi * 2 + 254) / 508);
}

// Turns settings into the geometry and abilities GDI draws with.
gdi::PrinterDevice MakeDevice(const Driver& d, const Settings& s) {
  gdi::PrinterDevice dev;
  const Resolution r = EffectiveResolution(d, s);
  POINT paper = PaperSize(d, s);
  INT marginX = d.marginX;
  INT marginY = d.marginY;
  // Papers and margins are listed upright, so landscape swaps both pairs. The resolution is not
  // swapped.
  if (s.orientation == DMORIENT_LANDSCAPE) {
    std::swap(paper.x, paper.y);
    std::swap(marginX, marginY);
  }
  dev.dpiX = r.x;
  dev.dpiY = r.y;
  dev.paperWidth = Pixels(paper.x, r.x);
  dev.paperHeight = Pixels(paper.y, r.y);
  dev.offsetX = Pixels(marginX, r.x);
  dev.offsetY = Pixels(marginY, r.y);
  // The margin is taken off both sides: 1020 pixels of paper with an offset of 30 leave 960.
  dev.width = dev.paperWidth - 2 * dev.offsetX;
  dev.height = dev.paperHeight - 2 * dev.offsetY;
  // Colour needs both a driver that has it and settings that ask for it; halftoning is then left
  // to one-bit pages.
  dev.bitCount = d.color && s.color == DMCOLOR_COLOR ? 24 : 1;
  dev.halftone = d.halftone && dev.bitCount == 1;
  if (d.banding) {
    // Whole passes of the eight-pin head.
    const int32_t rowBytes = (dev.width * dev.bitCount + 15) / 16 * 2;
    // Rows are padded to 16-bit words, so 960 one-bit pixels take 120 bytes; 32768 / 120 is 273
    // rows, cut to 272 to be a multiple of 8. The inner bound avoids a division by zero, the outer
    // one keeps at least one pass.
    dev.bandHeight = std::max<int32_t>(8, kBandBytes / std::max<int32_t>(rowBytes, 1) / 8 * 8);
  }
  // A driver without the DM_COPIES field gets one copy whatever the settings say.
  dev.copies = (d.fields & DM_COPIES) != 0 ? s.copies : INT{1};
  dev.maxCopies = d.maxCopies;
  dev.vector = d.vector;
  dev.language = d.language;
  // The whole block goes along because the printer language reads its private words from it, as
  // DOTPRINT does when a document starts.
  dev.devmode = SettingsBlock(d, s, d.device);
  return dev;
}

// The setup dialog: shows the settings and takes the changes of the answer.
INT Prompt(const Driver& d, const std::string& port, Settings& s, WORD mode) {
  // Answers IDOK, IDCANCEL, or -1 when there is no usable answer. The settings change only with
  // IDOK.
  modal::Question q;
  q.kind = printing::kSetupDialog;
  q.title = std::string(d.device) + " on " + port;
  q.text = DescribeSettings(d, s);
  q.flags = mode;
  modal::Answer a;
  if (!modal::Take(q, &a)) return -1;
  if (a.byInput) {
    modal::Refuse("a printer driver's setup dialog takes scripted answers only");
    return -1;
  }
  if (a.result == IDCANCEL) return IDCANCEL;
  // The text is applied to a copy, so an answer that fails halfway leaves the caller's settings
  // whole.
  Settings changed = s;
  if (a.result != IDOK || !ApplySettingsText(d, changed, a.text)) {
    modal::Refuse("the answer is neither IDCANCEL nor IDOK with settings the driver can take");
    return -1;
  }
  s = changed;
  return IDOK;
}

void PutWord(uint8_t* at, INT value) { std::memcpy(at, &value, sizeof value); }

// Clears the whole slot and copies at most size - 1 characters, so a long name is cut but still
// ends in a zero.
void PutText(uint8_t* at, const char* text, size_t size) {
  std::memset(at, 0, size);
  std::memcpy(at, text, strnlen(text, size - 1));
}

// A list answer: its count, and each entry written into its slot when there is an output.
template <class T, class Put>
DWORD PutList(LPSTR out, std::span<const T> items, size_t slot, Put put) {
  // Without an output only the count is answered, so a caller can first ask how much room it
  // needs: count times slot bytes. Nothing here checks the buffer's size.
  if (out != nullptr) {
    auto* bytes = reinterpret_cast<uint8_t*>(out);
    for (size_t i = 0; i < items.size(); ++i) put(items[i], bytes + i * slot);
  }
  return static_cast<DWORD>(items.size());
}

}  // namespace

BOOL Enable(const Driver& d, LPCSTR device, LPCSTR port, const DEVMODE* settings,
            gdi::PrinterDevice* out) {
  if (!KnowsDevice(d, device) || out == nullptr) return FALSE;
  // Starts from the current settings of the device on this port, then lays the caller's DEVMODE
  // over them if one is given.
  Settings s = CurrentSettings(d, d.device, port != nullptr ? port : "", nullptr);
  if (settings != nullptr) MergeSettings(d, s, *settings, d.device);
  *out = MakeDevice(d, s);
  return TRUE;
}

INT ExtDeviceMode(const Driver& d, DEVMODE* out, LPCSTR device, LPCSTR port, const DEVMODE* in,
                  LPCSTR profile, WORD mode) {
  if (!KnowsDevice(d, device)) return -1;
  // Mode 0 asks for the size of the block, private part included; a caller needs that much room
  // for DM_OUT_BUFFER.
  if (mode == 0) return static_cast<INT>(BlockSize(d));
  const std::string onPort = port != nullptr ? port : "";
  Settings s = CurrentSettings(d, d.device, onPort, profile);
  // The input is read whole before anything is written: it may be the output block too.
  if ((mode & DM_IN_BUFFER) != 0 && in != nullptr) MergeSettings(d, s, *in, d.device);
  // Comes after the merge, so the dialog shows the caller's input, and before any output: a
  // cancelled or failed dialog writes and stores nothing.
  if ((mode & DM_IN_PROMPT) != 0) {
    const INT answer = Prompt(d, onPort, s, mode);
    if (answer != IDOK) return answer;
  }
  // A missing output block fails here, ahead of DM_UPDATE, so the stored settings stay as they
  // were.
  if ((mode & DM_OUT_BUFFER) != 0) {
    if (out == nullptr) return -1;
    const std::vector<uint8_t> block = SettingsBlock(d, s, d.device);
    std::memcpy(static_cast<void*>(out), block.data(), block.size());
  }
  if ((mode & DM_UPDATE) != 0) StoreSettings(d, s, d.device, onPort, profile);
  return IDOK;
}

// Lists go through PutList, which answers the count; the other indexes answer a value and leave
// the output alone.
DWORD DeviceCapabilities(const Driver& d, LPCSTR device, LPCSTR, WORD index, LPSTR out) {
  if (!KnowsDevice(d, device)) return kCapsFailed;
  switch (index) {
    case DC_FIELDS: return d.fields;
    case DC_PAPERS:
      return PutList(out, d.papers, sizeof(WORD),
                     [](const Paper& p, uint8_t* at) { PutWord(at, p.code); });
    case DC_PAPERSIZE:
      return PutList(out, d.papers, sizeof(POINT), [](const Paper& p, uint8_t* at) {
        const POINT size{p.width, p.length};
        std::memcpy(at, &size, sizeof size);
      });
    case DC_PAPERNAMES:
      return PutList(out, d.papers, CCHPAPERNAME,
                     [](const Paper& p, uint8_t* at) { PutText(at, p.name, CCHPAPERNAME); });
    case DC_MINEXTENT:
      // The width goes in the low word and the length in the high word, in tenths of a millimetre.
      return MAKELONG(static_cast<WORD>(d.minExtent.x), static_cast<WORD>(d.minExtent.y));
    case DC_MAXEXTENT:
      return MAKELONG(static_cast<WORD>(d.maxExtent.x), static_cast<WORD>(d.maxExtent.y));
    case DC_BINS:
      return PutList(out, d.bins, sizeof(WORD),
                     [](const Bin& b, uint8_t* at) { PutWord(at, b.code); });
    case DC_BINNAMES:
      return PutList(out, d.bins, CCHBINNAME,
                     [](const Bin& b, uint8_t* at) { PutText(at, b.name, CCHBINNAME); });
    case DC_DUPLEX: return 0;
    case DC_SIZE: return sizeof(DEVMODE);
    // The driver's private bytes alone: DC_SIZE and DC_EXTRA add up to what ExtDeviceMode answers
    // for mode 0.
    case DC_EXTRA: return static_cast<DWORD>(BlockSize(d) - sizeof(DEVMODE));
    case DC_VERSION: return DM_SPECVERSION;
    case DC_DRIVER: return d.version;
    case DC_ENUMRESOLUTIONS:
      // Each slot is a pair of LONGs, across and then down, so four resolutions need room for
      // eight LONGs.
      return PutList(out, d.resolutions, 2 * sizeof(LONG), [](const Resolution& r, uint8_t* at) {
        const LONG pair[2] = {r.x, r.y};
        std::memcpy(at, pair, sizeof pair);
      });
    case DC_ORIENTATION: return static_cast<DWORD>(d.orientationAngle);
    case DC_COPIES: return static_cast<DWORD>(d.maxCopies);
    default: return kCapsFailed;
  }
}

}  // namespace win16::printers
