/*
 * Copies the field descriptions of a table or query object into column descriptions once, at
 * creation, and answers later questions about format and type from that copy. Cell text comes from
 * the object itself, while format tests and number parsing go through the services' number
 * formatter, which may be absent.
 */
#include "tbxdatacolumnset.h"

#include <cstdlib>
#include <new>

#include "core/tbxdataobject.h"
#include "core/tbxservices.h"
#include "kotlib/numberformat/numberformatter.h"

std::shared_ptr<DataColumnSet> TbxDataColumnSet::Create(TbxServices& rServices,
                                                        TbxDataObject& rObject) {
  std::vector<ColumnDescription> aColumns;
  for (const CountedRef<FieldDescription>& p : rObject.GetFieldDescriptions()) {
    if (!p) continue;
    // The module's field types and numeric subtypes have the codes of the column types.
    aColumns.push_back(
        ColumnDescription{p->aName, p->nType, p->nSize, p->bRequired, p->nFormatKey});
  }
  auto* pSet = new (std::nothrow) TbxDataColumnSet(rServices, rObject, std::move(aColumns));
  return std::shared_ptr<DataColumnSet>(pSet);
}

// The counted reference keeps the object usable after the caller of Create has let its own go.
TbxDataColumnSet::TbxDataColumnSet(TbxServices& rNewServices, TbxDataObject& rObject,
                                   std::vector<ColumnDescription> aNewColumns)
    : DataColumnSet(std::move(aNewColumns)), rServices(rNewServices), pObject(&rObject) {}

TbxDataColumnSet::~TbxDataColumnSet() = default;

// Without a formatter, or for an unknown column, the answer is false.
bool TbxDataColumnSet::IsTextFormat(uint16_t nColumn) const {
  const NumberFormatter* pFormatter = rServices.GetNumberFormatter();
  const ColumnDescription* p = Get(nColumn);
  return pFormatter && p && pFormatter->IsTextFormat(p->nFormatKey);
}

String TbxDataColumnSet::Format(const TbeValue& rValue, uint16_t nColumn, bool bFormat) const {
  return pObject->GetCellText(&rValue, nColumn, nullptr, bFormat);
}

bool TbxDataColumnSet::ParseNumber(const String& rText, uint16_t nColumn, double& rNumber) const {
  const NumberFormatter* pFormatter = rServices.GetNumberFormatter();
  const ColumnDescription* p = Get(nColumn);
  if (!p) return false;
  if (pFormatter) return pFormatter->ParseNumber(rText, p->nFormatKey, rNumber);
  char* pEnd = nullptr;
  // With no formatter the whole text must be a number: "12" gives 12, but "12x" fails because
  // strtod stops at the x, although rNumber is then already 12.
  rNumber = std::strtod(rText.GetStr(), &pEnd);
  return pEnd && pEnd != rText.GetStr() && *pEnd == '\0';
}
