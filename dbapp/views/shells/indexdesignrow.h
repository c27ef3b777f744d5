// IndexDesignRow: one row of the index design, one key column of an index: the index's name
// and unique flag on its first row (the name is empty on the further rows), the field and
// whether it is sorted descending. A row without field is not used.
#pragma once

#include "kutils/countedobject.h"
#include "kutils/string.h"

class IndexDesignRow final : public CountedObject {
 public:
  IndexDesignRow() = default;
  IndexDesignRow(const IndexDesignRow& r) = default;

  String aIndexName;
  String aFieldName;
  bool bDescending = false;
  bool bUnique = false;

 private:
  ~IndexDesignRow() override;
};
