// Colour values: a reference to an entry of the predefined colour table (sixteen fixed colours
// and fifteen that follow the Windows system colours), or a user colour of 16-bit components.
#pragma once

#include <cstdint>

class Stream;
class ResourceId;

enum ColorName : uint16_t {
  COL_BLACK = 0,
  COL_BLUE = 1,
  COL_GREEN = 2,
  COL_CYAN = 3,
  COL_RED = 4,
  COL_MAGENTA = 5,
  COL_BROWN = 6,
  COL_GRAY = 7,
  COL_LIGHTGRAY = 8,
  COL_LIGHTBLUE = 9,
  COL_LIGHTGREEN = 10,
  COL_LIGHTCYAN = 11,
  COL_LIGHTRED = 12,
  COL_LIGHTMAGENTA = 13,
  COL_YELLOW = 14,
  COL_WHITE = 15,
  COL_MENUBAR = 16,
  COL_MENUBARTEXT = 17,
  COL_POPUPMENU = 18,
  COL_POPUPMENUTEXT = 19,
  COL_WINDOWTEXT = 20,
  COL_WINDOW = 21,
  COL_HIGHLIGHT = 22,
  COL_HIGHLIGHTTEXT = 23,
  COL_BUTTONTEXT = 24,
  COL_BUTTONFACE = 25,
  COL_BUTTONHIGHLIGHT = 26,
  COL_BUTTONSHADOW = 27,
  COL_SCROLLBAR = 28,
  COL_FIELD = 29,
  COL_FIELDTEXT = 30,
  COL_NAME_USER = 255,  // no predefined colour
};

constexpr uint16_t COLOR_TABLE_COUNT = 31;
constexpr uint16_t COLOR_FIRST_SYSTEM = 16;

// One entry of the colour table; the packed reference holds red in bits 0-7, green in 8-15 and
// blue in 16-23.
struct ColorTableEntry {
  uint16_t nName;
  uint16_t nRed;
  uint16_t nGreen;
  uint16_t nBlue;
  uint32_t nColorRef;
};

// The table entry of a name below COLOR_TABLE_COUNT.
const ColorTableEntry& GetColorTableEntry(ColorName eName);

class Color {
 public:
  // A black user colour.
  Color() = default;
  // COL_NAME_USER gives a black user colour; a name beyond the table does too.
  Color(ColorName eName);  // NOLINT: colour names stand for colours
  // From a colour resource: its components make a user colour when its name is 255 (or lies
  // beyond the table), else it names a table entry. A resource that cannot be had is reported
  // to the application and leaves a black user colour.
  explicit Color(const ResourceId& rResId);

  // COL_NAME_USER turns a predefined colour into a black user colour and leaves a user colour
  // as it is.
  void SetColorName(ColorName eName);
  // COL_NAME_USER for a user colour.
  ColorName GetColorName() const;
  bool IsUserColor() const { return pEntry == nullptr; }
  // The table entry of a predefined colour, null for a user colour.
  const ColorTableEntry* GetTableEntry() const { return pEntry; }

  // A predefined colour first becomes a user colour with its entry's components.
  void SetRed(uint16_t nRed);
  void SetGreen(uint16_t nGreen);
  void SetBlue(uint16_t nBlue);
  // The effective components, whatever the form.
  uint16_t GetRed() const { return pEntry ? pEntry->nRed : nRed; }
  uint16_t GetGreen() const { return pEntry ? pEntry->nGreen : nGreen; }
  uint16_t GetBlue() const { return pEntry ? pEntry->nBlue : nBlue; }

  // Same table entry, or both user colours with equal components.
  bool operator==(const Color& r) const;
  bool operator!=(const Color& r) const { return !(*this == r); }
  bool IsRGBEqual(const Color& r) const;

  static Stream& Read(Stream& rStream, Color& rColor);
  static Stream& Write(Stream& rStream, const Color& rColor);

 private:
  void MakeUserColor();

  const ColorTableEntry* pEntry = nullptr;
  uint16_t nRed = 0;
  uint16_t nGreen = 0;
  uint16_t nBlue = 0;
};

// A user colour of 8-bit components, each widened to 16 bits (times 257, so 0xFF is full).
Color ColorFromBytes(uint8_t nRed, uint8_t nGreen, uint8_t nBlue);

// Fills a system entry (16 to 30) from a native colour reference; other names are ignored.
void SetSystemColorEntry(ColorName eName, uint32_t nColorRef);

// Reads the system colours into the table entries 16 to 30 and the kept colour references and
// makes the task's system-colour pens and brushes again; with bFirst false the old ones that
// are not stock objects are deleted first.
void UpdateSystemColors(bool bFirst);
// Deletes the task's system-colour pens and brushes that are not stock objects (library end).
void DeleteSystemColorObjects();
// Puts the system entries of the colour table back to black, as before the first refresh.
void ResetSystemColorTable();
