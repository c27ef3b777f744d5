// Which old column's values a column of an altered table keeps.
#include "engine/internal.h"

namespace tbe {

const SourceColumn* FindKeptColumn(const std::vector<SourceColumn>& rOld,
                                   const TbeColumnList& rNew, size_t i) {
  for (const SourceColumn& c : rOld)
    if (EqualNoCase(c.aColumn.aName, rNew[i].aName)) return &c;
  if (i > rOld.size()) return nullptr;
  const SourceColumn& rAtPlace = rOld[i - 1];
  if (rAtPlace.aColumn.nType != rNew[i].nType) return nullptr;
  for (size_t n = 1; n < rNew.size(); ++n)
    if (EqualNoCase(rNew[n].aName, rAtPlace.aColumn.aName)) return nullptr;
  return &rAtPlace;
}

}  // namespace tbe
