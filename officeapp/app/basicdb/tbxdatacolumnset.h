// TbxDataColumnSet: the columns of the module's table or query object, held by reference; the
// object's own cell text gives a value's text in the column's format, and the module's number
// formatter reads texts as numbers.
#pragma once

#include <memory>

#include "datacolumnset.h"
#include "kutils/countedobject.h"

class TbxDataObject;
class TbxServices;

class TbxDataColumnSet final : public DataColumnSet {
 public:
  // Null when memory runs out.
  static std::shared_ptr<DataColumnSet> Create(TbxServices& rServices, TbxDataObject& rObject);
  TbxDataColumnSet(TbxServices& rServices, TbxDataObject& rObject,
                   std::vector<ColumnDescription> aNewColumns);
  ~TbxDataColumnSet() override;

  bool IsTextFormat(uint16_t nColumn) const override;
  String Format(const TbeValue& rValue, uint16_t nColumn, bool bFormat) const override;
  bool ParseNumber(const String& rText, uint16_t nColumn, double& rNumber) const override;

 private:
  TbxServices& rServices;
  CountedRef<TbxDataObject> pObject;
};
