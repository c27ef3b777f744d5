// The services' operations on content objects for the office module.
#include <vector>

#include "core/fielddescription.h"
#include "core/tbxqueryobject.h"
#include "core/tbxservices.h"
#include "core/tbxtableobject.h"

// The type check has to come first: the static_cast further down is valid only for a table object,
// and any other kind is turned away with false. An empty list is still passed on to SetFields.
bool TbxServices::CreateTableFields(TbxDbObject& rTable, const std::vector<TbxNewField>& rFields) {
  if (!rTable.IsA(TbxTableObject::StaticType())) return false;
  std::vector<FieldDescription> aFields(rFields.size());
  for (size_t n = 0; n < rFields.size(); ++n) {
    aFields[n].aName = rFields[n].aName;
    aFields[n].nType = rFields[n].nType;
    aFields[n].nSize = rFields[n].nSize;
    aFields[n].bRequired = rFields[n].bRequired ? 1 : 0;
  }
  return static_cast<TbxTableObject&>(rTable).SetFields(aFields);
}

// Guards its cast in the same way: an object that is not a query object gives false and is left
// untouched.
bool TbxServices::SetQueryDefinition(TbxDbObject& rQuery, const String& rSql, bool bNative) {
  if (!rQuery.IsA(TbxQueryObject::StaticType())) return false;
  return static_cast<TbxQueryObject&>(rQuery).SetDefinition(rSql, bNative);
}
