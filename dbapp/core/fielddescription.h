// FieldDescription: one field as the table design edits it: name, logical type, size or
// subtype, required flag and the number format key of its column. Shared by reference count
// (the data object's list holds references); a fresh one is not referenced yet.
#pragma once

#include <cstdint>

#include "core/fieldtype.h"
#include "kutils/countedobject.h"
#include "kutils/string.h"

class ItemSet;
struct EngineColumn;

class FieldDescription : public CountedObject {
 public:
  FieldDescription() = default;
  // Name, type and size by the engine's column; required when it takes no nulls; no key.
  explicit FieldDescription(const EngineColumn& rColumn);
  // From a column's item set (name 12252, type 247, size 248, required 249, key 244); a
  // missing item gives its neutral value.
  explicit FieldDescription(const ItemSet& rSet);
  FieldDescription(const FieldDescription& r);
  FieldDescription& operator=(const FieldDescription& r);
  // Name (exactly), type, size or subtype and required; the format key is not compared.
  bool operator==(const FieldDescription& r) const;

  String aName;
  uint16_t nType = FIELD_NONE;
  uint32_t nSize = 0;
  uint8_t bRequired = 0;
  uint32_t nFormatKey = 0;

  // Public: a description may also live as a plain value (a copy the design edits) as long as
  // nobody has taken a reference to it.
  ~FieldDescription() override;
};
