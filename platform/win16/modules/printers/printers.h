// The fake printer drivers: each is a description of its one device (papers, bins,
// resolutions, margins, private settings) and a printer language; the settings, the
// ExtDeviceMode and DeviceCapabilities entries and the device GDI draws on are worked out
// from the description by the code every driver shares.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "gdi/printerdc.h"
#include "win16/kernel.h"
#include "win16/print.h"

namespace win16::printers {

struct Paper {
  INT code = 0;
  const char* name = "";
  INT width = 0;  // 0.1 mm, portrait
  INT length = 0;
};

struct Bin {
  INT code = 0;
  const char* name = "";
};

struct Resolution {
  INT x = 0;  // dots per inch
  INT y = 0;
};

// A word of the driver's private bytes, kept under a key of its own.
struct PrivateField {
  const char* key = "";
  WORD defaultValue = 0;
  WORD minimum = 0;
  WORD maximum = 0;
};

constexpr size_t kMaxPrivateFields = 4;

struct Driver {
  const char* name = "";
  const char* device = "";
  UINT version = 0;
  std::array<char, 4> signature{};  // the first private bytes
  DWORD fields = 0;                 // the DEVMODE fields the driver keeps
  std::span<const Paper> papers;
  INT defaultPaper = 0;
  POINT minExtent;  // 0.1 mm, width and length of a user-defined size
  POINT maxExtent;
  std::span<const Bin> bins;
  INT defaultBin = 0;
  std::span<const Resolution> resolutions;  // lowest first
  size_t defaultResolution = 0;
  INT orientationAngle = 90;  // how landscape turns portrait (DC_ORIENTATION)
  INT maxCopies = 1;
  bool color = false;  // can print in colour (DM_COLOR)
  bool banding = false;
  bool vector = false;
  // Prints the colours of a black-and-white page as patterns of their brightness.
  bool halftone = false;
  INT marginX = 0;  // 0.1 mm on each side, portrait
  INT marginY = 0;
  std::span<const PrivateField> privateFields;
  const gdi::PrinterLanguage* language = nullptr;
};

extern const Driver kPostScript;
extern const Driver kDotMatrix;

// The settings of a device as the driver keeps them.
struct Settings {
  INT orientation = DMORIENT_PORTRAIT;
  INT paper = 0;
  INT paperWidth = 0;  // 0.1 mm, of a user-defined size
  INT paperLength = 0;
  INT copies = 1;
  INT source = 0;
  INT quality = 0;  // a DMRES_ value, or dots per inch across
  INT yResolution = 0;
  INT color = DMCOLOR_MONOCHROME;
  std::array<WORD, kMaxPrivateFields> own{};
};

// The driver's block: DEVMODE, the signature and the private words.
size_t BlockSize(const Driver& d);
bool KnowsDevice(const Driver& d, LPCSTR device);
// The settings of a device on a port: the driver's defaults, then what the profile's section
// "device,port" holds (null profile: WIN.INI).
Settings CurrentSettings(const Driver& d, const std::string& device, const std::string& port,
                         LPCSTR profile);
// Takes the fields of a DEVMODE that its dmFields name and that the driver can print, and its
// private bytes when they are the driver's own.
void MergeSettings(const Driver& d, Settings& s, const DEVMODE& in, const std::string& device);
std::vector<uint8_t> SettingsBlock(const Driver& d, const Settings& s, const std::string& device);
// The private word of a block the driver made; its default when the block is short.
WORD PrivateWord(const Driver& d, const std::vector<uint8_t>& block, size_t index);

// The settings as "Key=value" items separated by ';', the keys of the profile section.
std::string DescribeSettings(const Driver& d, const Settings& s);
// Changes the items a text of that form names; false for an unknown key or a value the driver
// cannot take.
bool ApplySettingsText(const Driver& d, Settings& s, const std::string& text);
void StoreSettings(const Driver& d, const Settings& s, const std::string& device,
                   const std::string& port, LPCSTR profile);
// The paper's size in 0.1 mm, portrait, and the resolution the settings print at.
POINT PaperSize(const Driver& d, const Settings& s);
Resolution EffectiveResolution(const Driver& d, const Settings& s);

// The driver entries.
BOOL Enable(const Driver& d, LPCSTR device, LPCSTR port, const DEVMODE* settings,
            gdi::PrinterDevice* out);
INT ExtDeviceMode(const Driver& d, DEVMODE* out, LPCSTR device, LPCSTR port, const DEVMODE* in,
                  LPCSTR profile, WORD mode);
DWORD DeviceCapabilities(const Driver& d, LPCSTR device, LPCSTR port, WORD index, LPSTR out);

// The module of a driver: its entries bound to its description, and its export table.
template <const Driver& D>
struct DriverModule {
  static BOOL EnableEntry(LPCSTR device, LPCSTR port, const DEVMODE* settings,
                          gdi::PrinterDevice* out) {
    return Enable(D, device, port, settings, out);
  }
  static INT ExtDeviceModeEntry(HWND, HMODULE, DEVMODE* out, LPCSTR device, LPCSTR port,
                                const DEVMODE* in, LPCSTR profile, WORD mode) {
    return ExtDeviceMode(D, out, device, port, in, profile, mode);
  }
  static DWORD DeviceCapabilitiesEntry(LPCSTR device, LPCSTR port, WORD index, LPSTR out,
                                       const DEVMODE*) {
    return DeviceCapabilities(D, device, port, index, out);
  }
  static_assert(std::is_same_v<decltype(&EnableEntry), gdi::PrinterEnableProc>);
  static_assert(std::is_same_v<decltype(&ExtDeviceModeEntry), LPFNDEVMODE>);
  static_assert(std::is_same_v<decltype(&DeviceCapabilitiesEntry), LPFNDEVCAPS>);

  // The ordinals of the printer-driver entries of Windows 3.1.
  static inline const ModuleExport kExports[] = {
      {"ENABLE", 5, ExportAddress(&EnableEntry)},
      {"EXTDEVICEMODE", 90, ExportAddress(&ExtDeviceModeEntry)},
      {"DEVICECAPABILITIES", 91, ExportAddress(&DeviceCapabilitiesEntry)},
  };
  static inline const ExportTable kTable{kExports};
};

}  // namespace win16::printers
