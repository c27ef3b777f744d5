// Reads the fields of a value resource (string, time, date, international settings, colour,
// pen, brush, font, map mode, bitmap, icon, pointer): opens it without an owner, reads field
// by field within its own data, and steps once over everything read when it goes, which
// closes the resource unless its id had bit 15.
//
// An embedded value is a complete resource at the read position: it is built by its own
// resource constructor from its data and stepped over by its global size.
#pragma once

#include <cstdint>

#include "foundation/resourceid.h"
#include "kutils/string.h"

class ResourceManager;

class ResourceValueReader {
 public:
  // The manager reports a resource that cannot be had; with bReportAgain the reader reports
  // it to the application once more, as the graphic values do.
  ResourceValueReader(const ResourceId& rId, WindowType eOwnType, bool bReportAgain = false);
  ~ResourceValueReader();
  ResourceValueReader(const ResourceValueReader&) = delete;
  ResourceValueReader& operator=(const ResourceValueReader&) = delete;

  bool IsOpen() const { return pManager != nullptr; }
  // False, reading nothing, when the own data has no such field left.
  bool ReadShort(uint16_t& rValue);
  // A word taken as signed and widened.
  bool ReadSigned(int32_t& rValue);
  bool ReadLong(uint32_t& rValue);
  bool ReadString(String& rText);
  // Steps over the embedded value at the read position and gives the id of its data; false
  // when no complete resource fits the own data (the rest of it is then stepped over).
  bool SkipEmbedded(ResourceId& rEmbedded);

  // The embedded value at the read position, built by T's resource constructor.
  template <class T>
  bool ReadEmbedded(T& rValue) {
    ResourceId aId(0);
    if (!SkipEmbedded(aId)) return false;
    const int16_t nDepth = Depth();
    rValue = T(aId);
    CloseEmbedded(nDepth);
    return true;
  }

 private:
  int16_t Depth() const;
  // The embedded value's reader may leave its context open (a value with children or more
  // data than it reads); being its caller, the enclosing reader closes it.
  void CloseEmbedded(int16_t nDepth);

  ResourceManager* pManager = nullptr;
  const uint8_t* pStart = nullptr;
  uint16_t nSize = 0;  // the resource's own data, header included
  uint16_t nRead = 0;
};
