// Reads the resource form of a graphic value (pen, brush, font, map mode): opens the
// resource without an owner, reads its fields in order within its own data, and steps once
// over everything read when it goes, which closes the resource unless its id had bit 15.
// An embedded value is read as a resource of its own at the read position and stepped over
// by its global size.
#pragma once

#include <cstdint>

#include "color.h"
#include "resourceid.h"
#include "string.h"

class ResourceManager;

class GraphicResourceReader {
 public:
  // A resource that cannot be had is reported to the application once more.
  GraphicResourceReader(const ResourceId& rId, WindowType eOwnType);
  ~GraphicResourceReader();
  GraphicResourceReader(const GraphicResourceReader&) = delete;
  GraphicResourceReader& operator=(const GraphicResourceReader&) = delete;

  bool IsOpen() const { return mpManager != nullptr; }
  // False, reading nothing, when the own data has no such field left.
  bool ReadShort(uint16_t& rValue);
  bool ReadSigned(int32_t& rValue);
  bool ReadString(String& rText);
  // An embedded colour resource.
  bool ReadColor(Color& rColor);
  // Steps over an embedded resource that is not read here; its data for a reader of its own.
  const uint8_t* SkipEmbedded();

 private:
  ResourceManager* mpManager = nullptr;
  const uint8_t* mpStart = nullptr;
  uint16_t mnSize = 0;  // the resource's own data, header included
  uint16_t mnRead = 0;
};
