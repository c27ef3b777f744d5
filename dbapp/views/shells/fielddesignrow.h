// FieldDesignRow: one row of the table design: a field description with the type name the
// type column shows and the size cell's text as it stood when an undo step was taken. A row
// of type 0 is not used.
#pragma once

#include "core/fielddescription.h"
#include "kutils/string.h"

class FieldDesignRow final : public FieldDescription {
 public:
  FieldDesignRow() = default;
  explicit FieldDesignRow(const FieldDescription& rField);
  FieldDesignRow(const FieldDesignRow& r) = default;
  ~FieldDesignRow() override;

  String aTypeName;
  String aSizeText;
};
