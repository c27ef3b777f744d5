// The settings every fake driver keeps: one table of keys, each with the DEVMODE field it
// stands for, that the profile section, the DEVMODE merge and the setup dialog's text all go
// through, so that a value is checked the same way whichever way it comes.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "kernel/ansitext.h"
#include "modules/printers/printers.h"

namespace win16::printers {

namespace {

// Keeps a printer's settings valid while they move between the profile, a DEVMODE block and
// "Key=value" text. Public values from all three go through SetItem, which finds the key in kKeys
// and calls its setter; private words end in SetPrivate. Setters depend on what is already in
// Settings, so keys have to be applied in table order. CurrentSettings builds the starting state,
// MergeSettings and ApplySettingsText change it, and StoreSettings, SettingsBlock and
// DescribeSettings write it out.
constexpr size_t kSignatureSize = 4;
constexpr LPCSTR kWinIni = "WIN.INI";

// Null for a code the driver does not list. The pointer leads into the driver's own table, so it
// lives as long as that table.
const Paper* FindPaper(const Driver& d, INT code) {
  for (const Paper& p : d.papers)
    if (p.code == code) return &p;
  return nullptr;
}

bool HasBin(const Driver& d, INT code) {
  return std::any_of(d.bins.begin(), d.bins.end(), [code](const Bin& b) { return b.code == code; });
}

// As with the other setters, false means the value was refused and the settings are unchanged.
bool SetOrientation(const Driver&, Settings& s, INT v) {
  if (v != DMORIENT_PORTRAIT && v != DMORIENT_LANDSCAPE) return false;
  s.orientation = v;
  return true;
}

// A user-defined size starts as the size of the paper it replaces.
void MakeUserSize(const Driver& d, Settings& s) {
  // A size that is already user-defined is kept, so setting the length and then the width does not
  // lose the length.
  if (s.paper == DMPAPER_USER) return;
  const POINT size = PaperSize(d, s);
  s.paper = DMPAPER_USER;
  s.paperWidth = size.x;
  s.paperLength = size.y;
}

bool SetPaper(const Driver& d, Settings& s, INT v) {
  if (v == DMPAPER_USER) {
    MakeUserSize(d, s);
    return true;
  }
  if (FindPaper(d, v) == nullptr) return false;
  s.paper = v;
  // The named paper now gives the size, so an earlier user-defined one is dropped. This is why the
  // paper has to be applied before a length or width.
  s.paperWidth = 0;
  s.paperLength = 0;
  return true;
}

// A length or width of its own overrides the paper's: the size becomes user-defined.
bool SetPaperWidth(const Driver& d, Settings& s, INT v) {
  if (v < d.minExtent.x || v > d.maxExtent.x) return false;
  // With A4 chosen, a width of 2000 gives a user-defined paper of 2000 by 2970: the length comes
  // from A4.
  MakeUserSize(d, s);
  s.paperWidth = v;
  return true;
}

bool SetPaperLength(const Driver& d, Settings& s, INT v) {
  if (v < d.minExtent.y || v > d.maxExtent.y) return false;
  MakeUserSize(d, s);
  s.paperLength = v;
  return true;
}

bool SetCopies(const Driver& d, Settings& s, INT v) {
  if (v < 1) return false;
  // Too many copies are cut to the driver's limit, not refused: with a limit of 99, 150 becomes
  // 99.
  s.copies = std::min(v, d.maxCopies);
  return true;
}

bool SetSource(const Driver& d, Settings& s, INT v) {
  if (!HasBin(d, v)) return false;
  s.source = v;
  return true;
}

// A DMRES_ value stands for a resolution of the driver's list; dots per inch must be one.
bool SetQuality(const Driver& d, Settings& s, INT v) {
  if (v >= DMRES_HIGH && v <= DMRES_DRAFT) {
    s.quality = v;
    // A DMRES_ value fixes both directions through EffectiveResolution, so no separate vertical
    // value is kept.
    s.yResolution = 0;
    return true;
  }
  const Resolution* match = nullptr;
  for (const Resolution& r : d.resolutions) {
    if (r.x != v) continue;
    // Several entries may share the resolution across. The first one is taken unless another has
    // the vertical resolution now in force: from 240 x 144, a change to 120 picks 120 x 144 over
    // 120 x 72 if both are listed.
    if (match == nullptr || r.y == EffectiveResolution(d, s).y) match = &r;
  }
  if (match == nullptr) return false;
  s.quality = match->x;
  s.yResolution = match->y;
  return true;
}

bool SetYResolution(const Driver& d, Settings& s, INT v) {
  const INT x = EffectiveResolution(d, s).x;
  if (std::none_of(d.resolutions.begin(), d.resolutions.end(),
                   [x, v](const Resolution& r) { return r.x == x && r.y == v; }))
    return false;
  // Writing x back turns a DMRES_ value into plain dots per inch; otherwise the vertical value
  // stored beside it would be ignored.
  s.quality = x;
  s.yResolution = v;
  return true;
}

bool SetColor(const Driver&, Settings& s, INT v) {
  if (v != DMCOLOR_MONOCHROME && v != DMCOLOR_COLOR) return false;
  s.color = v;
  return true;
}

// Binds a key's name to its DEVMODE bit and to the functions that read and set it. A driver
// without the bit in its fields neither reads, writes nor accepts the key.
struct Key {
  const char* name;
  DWORD field;
  INT (*get)(const Settings&);
  bool (*set)(const Driver&, Settings&, INT);
  bool userSizeOnly;  // shown and stored only for a user-defined size
};

// In the order they are applied: the paper before its own length and width, the resolution
// across before the one down.
const Key kKeys[] = {
    {"Orientation", DM_ORIENTATION, [](const Settings& s) { return s.orientation; }, SetOrientation,
     false},
    {"Paper", DM_PAPERSIZE, [](const Settings& s) { return s.paper; }, SetPaper, false},
    {"PaperLength", DM_PAPERLENGTH, [](const Settings& s) { return s.paperLength; }, SetPaperLength,
     true},
    {"PaperWidth", DM_PAPERWIDTH, [](const Settings& s) { return s.paperWidth; }, SetPaperWidth,
     true},
    {"Copies", DM_COPIES, [](const Settings& s) { return s.copies; }, SetCopies, false},
    {"Source", DM_DEFAULTSOURCE, [](const Settings& s) { return s.source; }, SetSource, false},
    {"Resolution", DM_PRINTQUALITY, [](const Settings& s) { return s.quality; }, SetQuality, false},
    {"YResolution", DM_YRESOLUTION,
     [](const Settings& s) { return s.quality < 0 ? INT{0} : s.yResolution; }, SetYResolution,
     false},
    {"Color", DM_COLOR, [](const Settings& s) { return s.color; }, SetColor, false},
};

// Decides whether a key appears in the text and keeps its value in the profile.
bool Shown(const Driver& d, const Key& k, const Settings& s) {
  return (d.fields & k.field) != 0 && (!k.userSizeOnly || s.paper == DMPAPER_USER);
}

bool SetPrivate(const Driver& d, Settings& s, size_t i, long v) {
  // The index serves both privateFields and Settings::own, so a driver may have at most
  // kMaxPrivateFields private words.
  const PrivateField& f = d.privateFields[i];
  if (v < f.minimum || v > f.maximum) return false;
  s.own[i] = static_cast<WORD>(v);
  return true;
}

// A whole decimal number that fits a 16-bit value.
bool ParseNumber(const std::string& text, long& value) {
  // strtol would accept an empty text as 0, and a missing profile entry would then replace the
  // default.
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  // The range covers signed public values and unsigned private words alike; SetItem and SetPrivate
  // narrow it. Text left over, as in "12x", is refused, and a number too big for strtol comes back
  // as a limit of long, outside the range where long is wider than 16 bits.
  return *end == '\0' && value >= -32768 && value <= 65535;
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Sets the item of a key, public or private; false when the key is not the driver's or the
// value does not fit.
bool SetItem(const Driver& d, Settings& s, const std::string& key, long value) {
  for (const Key& k : kKeys) {
    // A public key the driver does not keep is passed over, and the search goes on to the private
    // keys.
    if (!AnsiEqualNoCase(key, k.name) || (d.fields & k.field) == 0) continue;
    // Checked before the cast, so that 65535 is refused and does not turn into -1, a DMRES_ value.
    return value >= -32768 && value <= 32767 && k.set(d, s, static_cast<INT>(value));
  }
  for (size_t i = 0; i < d.privateFields.size(); ++i)
    if (AnsiEqualNoCase(key, d.privateFields[i].key)) return SetPrivate(d, s, i, value);
  return false;
}

std::string Section(const std::string& device, const std::string& port) {
  return device + "," + port;
}

// A field of an outside DEVMODE, when its block is long enough to hold it.
bool FieldOf(const DEVMODE& in, DWORD field, const INT DEVMODE::*member, INT& value) {
  // Reads dmFields without a size check; MergeSettings first makes sure that the block reaches
  // past it.
  if ((in.dmFields & field) == 0) return false;
  const auto* base = reinterpret_cast<const uint8_t*>(&in);
  const auto* at = reinterpret_cast<const uint8_t*>(&(in.*member));
  // The member has to end within dmSize, so a shorter block from an older caller still gives the
  // fields it does hold.
  if (static_cast<size_t>(at - base) + sizeof(INT) > in.dmSize) return false;
  std::memcpy(&value, at, sizeof value);
  return true;
}

}  // namespace

size_t BlockSize(const Driver& d) {
  // Two private words give 4 + 2 * 2 = 8 bytes after the DEVMODE, the number that dmDriverExtra
  // carries.
  return sizeof(DEVMODE) + kSignatureSize + d.privateFields.size() * sizeof(WORD);
}

bool KnowsDevice(const Driver& d, LPCSTR device) {
  return device != nullptr && AnsiEqualNoCase(device, d.device);
}

POINT PaperSize(const Driver& d, const Settings& s) {
  if (s.paper == DMPAPER_USER) return POINT{s.paperWidth, s.paperLength};
  const Paper* p = FindPaper(d, s.paper);
  // An unknown code, such as the 0 of a fresh Settings, falls back to the default paper, which
  // therefore has to be in the driver's list.
  if (p == nullptr) p = FindPaper(d, d.defaultPaper);
  return POINT{p->width, p->length};
}

Resolution EffectiveResolution(const Driver& d, const Settings& s) {
  // The list must hold at least one resolution, or this subtraction wraps round.
  const size_t last = d.resolutions.size() - 1;
  if (s.quality < 0) {
    // Draft is the lowest, high the highest, low and medium the ones after draft.
    const size_t wanted = s.quality == DMRES_HIGH ? last : static_cast<size_t>(-s.quality - 1);
    // With 75, 150 and 300 dpi, draft gives 75, low 150, and medium and high both 300. A shorter
    // list is held to its last entry.
    return d.resolutions[std::min(wanted, last)];
  }
  // A vertical resolution of 0 matches the first entry with the right resolution across. If
  // nothing matches, the driver's default is used.
  for (const Resolution& r : d.resolutions)
    if (r.x == s.quality && (s.yResolution == 0 || r.y == s.yResolution)) return r;
  return d.resolutions[d.defaultResolution];
}

Settings CurrentSettings(const Driver& d, const std::string& device, const std::string& port,
                         LPCSTR profile) {
  Settings s;
  // The defaults go in first because a profile value may be missing or refused, and because the
  // setters look at the current paper and resolution.
  s.paper = d.defaultPaper;
  s.source = d.defaultBin;
  s.quality = d.resolutions[d.defaultResolution].x;
  s.yResolution = d.resolutions[d.defaultResolution].y;
  for (size_t i = 0; i < d.privateFields.size(); ++i) s.own[i] = d.privateFields[i].defaultValue;
  const std::string section = Section(device, port);
  LPCSTR file = profile != nullptr ? profile : kWinIni;
  auto read = [&](const char* key) {
    char buffer[32] = {};
    long value = 0;
    GetPrivateProfileString(section.c_str(), key, "", buffer, sizeof buffer, file);
    // A value the driver cannot take leaves its default.
    if (ParseNumber(Trim(buffer), value)) SetItem(d, s, key, value);
  };
  // Table order matters here too: a stored user-defined paper first takes the default paper's
  // size, then its own length and width replace that.
  for (const Key& k : kKeys)
    if ((d.fields & k.field) != 0) read(k.name);
  for (const PrivateField& f : d.privateFields) read(f.key);
  return s;
}

void StoreSettings(const Driver& d, const Settings& s, const std::string& device,
                   const std::string& port, LPCSTR profile) {
  const std::string section = Section(device, port);
  LPCSTR file = profile != nullptr ? profile : kWinIni;
  for (const Key& k : kKeys) {
    if ((d.fields & k.field) == 0) continue;
    const bool shown = Shown(d, k, s);
    const std::string value = std::to_string(k.get(s));
    // A null value deletes the entry. A length left over from an earlier user-defined size would
    // otherwise make the next named paper user-defined again when it is read.
    WritePrivateProfileString(section.c_str(), k.name, shown ? value.c_str() : nullptr, file);
  }
  for (size_t i = 0; i < d.privateFields.size(); ++i)
    WritePrivateProfileString(section.c_str(), d.privateFields[i].key,
                              std::to_string(s.own[i]).c_str(), file);
}

void MergeSettings(const Driver& d, Settings& s, const DEVMODE& in, const std::string& device) {
  // A block too short for the header and dmFields is no DEVMODE.
  constexpr size_t kFieldsEnd = offsetof(DEVMODE, dmOrientation);
  // Such a block leaves the settings as they are.
  if (in.dmSize < kFieldsEnd || in.dmSpecVersion < 0x0300) return;
  // The order follows kKeys, for the same reasons. SettingsBlock sets the bits of length and width
  // even for a named paper and writes them as 0, so a zero there means no value of its own.
  const struct {
    DWORD field;
    INT DEVMODE::*member;
    const char* key;
    bool zeroIsUnset;
  } kFields[] = {
      {DM_ORIENTATION, &DEVMODE::dmOrientation, "Orientation", false},
      {DM_PAPERSIZE, &DEVMODE::dmPaperSize, "Paper", false},
      {DM_PAPERLENGTH, &DEVMODE::dmPaperLength, "PaperLength", true},
      {DM_PAPERWIDTH, &DEVMODE::dmPaperWidth, "PaperWidth", true},
      {DM_COPIES, &DEVMODE::dmCopies, "Copies", false},
      {DM_DEFAULTSOURCE, &DEVMODE::dmDefaultSource, "Source", false},
      {DM_PRINTQUALITY, &DEVMODE::dmPrintQuality, "Resolution", false},
      {DM_YRESOLUTION, &DEVMODE::dmYResolution, "YResolution", true},
      {DM_COLOR, &DEVMODE::dmColor, "Color", false},
  };
  for (const auto& f : kFields) {
    INT value = 0;
    if ((d.fields & f.field) == 0 || !FieldOf(in, f.field, f.member, value)) continue;
    if (f.zeroIsUnset && value == 0) continue;
    SetItem(d, s, f.key, value);  // a value the driver cannot take is passed over
  }
  // The private bytes count only in a block of this driver for this device.
  char name[CCHDEVICENAME + 1] = {};
  std::memcpy(name, in.dmDeviceName, CCHDEVICENAME);
  // The public fields are already merged at this point; a block that fails these tests loses only
  // its private words. The sizes have to match exactly because the words are found by their
  // position.
  if (in.dmSize != sizeof(DEVMODE) || in.dmDriverExtra != BlockSize(d) - sizeof(DEVMODE) ||
      in.dmDriverVersion != d.version || !AnsiEqualNoCase(name, device))
    return;
  const auto* own = reinterpret_cast<const uint8_t*>(&in) + sizeof(DEVMODE);
  if (std::memcmp(own, d.signature.data(), kSignatureSize) != 0) return;
  for (size_t i = 0; i < d.privateFields.size(); ++i) {
    WORD value = 0;
    std::memcpy(&value, own + kSignatureSize + i * sizeof(WORD), sizeof value);
    // A word outside its range is passed over and the setting keeps its earlier value.
    SetPrivate(d, s, i, value);
  }
}

std::vector<uint8_t> SettingsBlock(const Driver& d, const Settings& s, const std::string& device) {
  DEVMODE dm;
  std::strncpy(dm.dmDeviceName, device.c_str(), CCHDEVICENAME - 1);
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmDriverVersion = d.version;
  dm.dmSize = sizeof(DEVMODE);
  dm.dmDriverExtra = static_cast<UINT>(BlockSize(d) - sizeof(DEVMODE));
  // Names every field the driver keeps, whether or not it differs from the default.
  dm.dmFields = d.fields;
  dm.dmOrientation = s.orientation;
  dm.dmPaperSize = s.paper;
  dm.dmPaperLength = s.paper == DMPAPER_USER ? s.paperLength : INT{0};
  dm.dmPaperWidth = s.paper == DMPAPER_USER ? s.paperWidth : INT{0};
  dm.dmCopies = (d.fields & DM_COPIES) != 0 ? s.copies : INT{1};
  dm.dmDefaultSource = s.source;
  dm.dmPrintQuality = s.quality;
  dm.dmColor = s.color;
  dm.dmYResolution = s.quality < 0 ? INT{0} : s.yResolution;
  // The layout is DEVMODE, signature, then the private words in the order of privateFields, as
  // MergeSettings and PrivateWord read them.
  std::vector<uint8_t> block(BlockSize(d));
  std::memcpy(block.data(), &dm, sizeof dm);
  std::memcpy(block.data() + sizeof dm, d.signature.data(), kSignatureSize);
  for (size_t i = 0; i < d.privateFields.size(); ++i)
    std::memcpy(block.data() + sizeof dm + kSignatureSize + i * sizeof(WORD), &s.own[i],
                sizeof(WORD));
  return block;
}

WORD PrivateWord(const Driver& d, const std::vector<uint8_t>& block, size_t index) {
  const size_t at = sizeof(DEVMODE) + kSignatureSize + index * sizeof(WORD);
  // The index has to be one of the driver's private fields, as the default is looked up with it.
  // The signature is not checked here.
  if (at + sizeof(WORD) > block.size()) return d.privateFields[index].defaultValue;
  WORD value = 0;
  std::memcpy(&value, block.data() + at, sizeof value);
  return value;
}

// The defaults of kPostScript give
// "Orientation=1;Paper=9;Copies=1;Source=1;Resolution=300;YResolution=300;Color=1;LanguageLevel=2;JobTimeout=0";
// length and width are left out because A4 is a named paper.
std::string DescribeSettings(const Driver& d, const Settings& s) {
  std::string text;
  auto add = [&text](const char* key, long value) {
    if (!text.empty()) text += ';';
    text += key;
    text += '=';
    text += std::to_string(value);
  };
  for (const Key& k : kKeys)
    if (Shown(d, k, s)) add(k.name, k.get(s));
  for (size_t i = 0; i < d.privateFields.size(); ++i) add(d.privateFields[i].key, s.own[i]);
  return text;
}

bool ApplySettingsText(const Driver& d, Settings& s, const std::string& text) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string item = Trim(text.substr(start, end - start));
    start = end + 1;
    // Empty items are passed over, so an empty text or a closing ';' is accepted.
    if (item.empty()) continue;
    const size_t equals = item.find('=');
    long value = 0;
    // The first bad item ends the work, but those before it stay applied; a caller that wants all
    // or nothing has to pass a copy of its settings.
    if (equals == std::string::npos || !ParseNumber(Trim(item.substr(equals + 1)), value) ||
        !SetItem(d, s, Trim(item.substr(0, equals)), value))
      return false;
  }
  return true;
}

}  // namespace win16::printers
