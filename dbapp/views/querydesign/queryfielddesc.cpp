#include "views/querydesign/queryfielddesc.h"

#include "tbetypes.h"

const String& QueryFieldDesc::GetCriterion(int32_t nRow) const {
  static const String aNone;
  return nRow >= 0 && nRow < QUERY_CRITERIA_ROWS ? aCriteria[static_cast<size_t>(nRow)] : aNone;
}

void QueryFieldDesc::SetCriterion(int32_t nRow, const String& rText) {
  if (nRow >= 0 && nRow < QUERY_CRITERIA_ROWS) aCriteria[static_cast<size_t>(nRow)] = rText;
}

bool QueryFieldDesc::HasCriteria() const {
  for (const String& r : aCriteria)
    if (!r.IsEmpty()) return true;
  return false;
}

bool QueryFieldDesc::IsNumericType(uint16_t nType) {
  // BIGINT counts as well: a bare word in its criterion is a name, as for every other number.
  return (nType >= TBE_TYPE_NUMERIC && nType <= TBE_TYPE_DOUBLE) || nType == TBE_TYPE_CURRENCY ||
         nType == TBE_TYPE_BIT;
}
