// System colours, system metrics and dialog base units: the profile of a Windows 3.1 screen
// at 96 dpi, sized by the machine's screen; tests and the host may change any of them. The
// colours start as WIN.INI's [colors] section gives them, as Windows reads it at its start.
#include <array>
#include <cstdio>

#include "win16/kernel.h"
#include "win16/machine.h"
#include "win16/user.h"

namespace win16 {

namespace {

constexpr std::array<COLORREF, 21> kDefaultColors = {
    RGB(192, 192, 192),  // scroll bar
    RGB(192, 192, 192),  // desktop
    RGB(0, 0, 128),      // active caption
    RGB(255, 255, 255),  // inactive caption
    RGB(255, 255, 255),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(255, 255, 255),  // application workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
};

// The keys of [colors], in the order of the colour indices.
constexpr std::array<const char*, 21> kColorKeys = {
    "Scrollbar",     "Background",     "ActiveTitle",  "InactiveTitle", "Menu",
    "Window",        "WindowFrame",    "MenuText",     "WindowText",    "TitleText",
    "ActiveBorder",  "InactiveBorder", "AppWorkspace", "Hilight",       "HilightText",
    "ButtonFace",    "ButtonShadow",   "GrayText",     "ButtonText",    "InactiveTitleText",
    "ButtonHilight",
};

// A colour of [colors]: red, green and blue from 0 to 255, separated by blanks. Anything else
// leaves the default.
bool ReadColor(const char* key, COLORREF& color) {
  char text[64] = {};
  if (GetProfileString("colors", key, "", text, sizeof text) == 0) return false;
  unsigned r = 256, g = 256, b = 256;
  char rest = 0;
  if (std::sscanf(text, "%u %u %u %c", &r, &g, &b, &rest) != 3 || r > 255 || g > 255 || b > 255)
    return false;
  color = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
  return true;
}

struct SystemLook : MachineState {
  explicit SystemLook(Machine& m) {
    const INT cx = m.Config().screenWidth;
    const INT cy = m.Config().screenHeight;
    colors = kDefaultColors;
    for (size_t i = 0; i < colors.size(); ++i) ReadColor(kColorKeys[i], colors[i]);
    const std::pair<INT, INT> defaults[] = {
        {SM_CXSCREEN, cx},    {SM_CYSCREEN, cy},      {SM_CXVSCROLL, 17},
        {SM_CYHSCROLL, 17},   {SM_CYCAPTION, 20},     {SM_CXBORDER, 1},
        {SM_CYBORDER, 1},     {SM_CXDLGFRAME, 4},     {SM_CYDLGFRAME, 4},
        {SM_CYVTHUMB, 17},    {SM_CXHTHUMB, 17},      {SM_CXICON, 32},
        {SM_CYICON, 32},      {SM_CXCURSOR, 32},      {SM_CYCURSOR, 32},
        {SM_CYMENU, 18},      {SM_CXFULLSCREEN, cx},  {SM_CYFULLSCREEN, static_cast<INT>(cy - 20)},
        {SM_MOUSEPRESENT, 1}, {SM_CYVSCROLL, 17},     {SM_CXHSCROLL, 17},
        {SM_CXMIN, 100},      {SM_CYMIN, 27},         {SM_CXSIZE, 18},
        {SM_CYSIZE, 18},      {SM_CXFRAME, 4},        {SM_CYFRAME, 4},
        {SM_CXMINTRACK, 100}, {SM_CYMINTRACK, 27},    {SM_CXDOUBLECLK, 4},
        {SM_CYDOUBLECLK, 4},  {SM_CXICONSPACING, 64}, {SM_CYICONSPACING, 64},
    };
    for (auto [index, value] : defaults) metrics[static_cast<size_t>(index)] = value;
  }
  std::array<COLORREF, 21> colors{};
  std::array<INT, SM_CMETRICS> metrics{};
  DWORD dialogBaseUnits = MAKELONG(8, 16);  // the system font of a 96-dpi screen
};

SystemLook* Look() {
  Machine* m = Machine::Current();
  return m ? &m->State<SystemLook>() : nullptr;
}

}  // namespace

COLORREF GetSysColor(INT nIndex) {
  SystemLook* look = Look();
  if (look == nullptr || nIndex < 0 || nIndex >= static_cast<INT>(look->colors.size())) return 0;
  return look->colors[static_cast<size_t>(nIndex)];
}

void SetSysColors(INT cDspElements, const INT* lpnDspElements, const COLORREF* lpdwRgbValues) {
  SystemLook* look = Look();
  if (look == nullptr || lpnDspElements == nullptr || lpdwRgbValues == nullptr) return;
  for (INT i = 0; i < cDspElements; ++i) {
    const INT index = lpnDspElements[i];
    if (index < 0 || index >= static_cast<INT>(look->colors.size())) continue;
    look->colors[static_cast<size_t>(index)] = lpdwRgbValues[i] & 0x00FFFFFFu;
  }
}

INT GetSystemMetrics(INT nIndex) {
  SystemLook* look = Look();
  if (look == nullptr || nIndex < 0 || nIndex >= SM_CMETRICS) return 0;
  return look->metrics[static_cast<size_t>(nIndex)];
}

DWORD GetDialogBaseUnits() {
  SystemLook* look = Look();
  return look ? look->dialogBaseUnits : 0;
}

void SetSystemMetric(INT nIndex, INT nValue) {
  SystemLook* look = Look();
  if (look != nullptr && nIndex >= 0 && nIndex < SM_CMETRICS) {
    look->metrics[static_cast<size_t>(nIndex)] = nValue;
  }
}

void SetDialogBaseUnits(DWORD dwUnits) {
  if (SystemLook* look = Look()) look->dialogBaseUnits = dwUnits;
}

}  // namespace win16
