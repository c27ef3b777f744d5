// The value over a native icon. Copies share the icon through a small counted record; the six
// standard icons have static records that are never freed.
#pragma once

#include <cstdint>

#include "kutils/size.h"

class ResourceId;

struct IconHandleRecord {
  uint16_t hIcon;
  // A copy of the icon in the application's instance when the icon came from a resource
  // library other than the application's own module; otherwise the icon again.
  uint16_t hSecondIcon;
  uint16_t nRefCount;
  uint8_t bOwned;   // the icons are destroyed at the last release
  uint8_t bStatic;  // a standard icon record
};

// Standard icons: 0 application, 1 asterisk, 2 exclamation, 3 hand, 4 question, 5 none.
constexpr uint16_t ICON_STANDARD_COUNT = 6;

class Icon {
 public:
  // The standard application icon.
  Icon();
  // A standard icon; an id beyond the table gives the standard "none".
  explicit Icon(uint16_t nStandardId);
  explicit Icon(const ResourceId& rResId);
  Icon(const Icon& r);
  ~Icon();
  Icon& operator=(const Icon& r);

  // The same record, or equal icon and second icon.
  bool operator==(const Icon& r) const;
  bool operator!=(const Icon& r) const { return !(*this == r); }

  Size GetSizePixel() const;

 private:
  friend class System;
  static IconHandleRecord* StandardRecord(uint16_t nStandardId);
  // Counts a new holder of the record; a full count gives the holder a record of its own.
  static IconHandleRecord* Share(IconHandleRecord* pRecord);
  static void Release(IconHandleRecord* pRecord);

  IconHandleRecord* pRecord;
};

// Forgets the handles of the standard icons, which belong to the machine that made them.
void ResetStandardIcons();

// The system layer of icons.
[[nodiscard]] uint16_t LoadStandardIcon(uint16_t nStandardId);
// Loads an icon of a module; with bCopy, also its copy into the application's instance.
void LoadNativeIcon(uint16_t hModule, uint16_t nId, bool bCopy, uint16_t& rhIcon,
                    uint16_t& rhSecond);
void DestroyNativeIcon(uint16_t hIcon);
// A copy of the icon in the application's instance, or 0.
[[nodiscard]] uint16_t CopyNativeIcon(uint16_t hIcon);
Size GetIconSizePixel();
