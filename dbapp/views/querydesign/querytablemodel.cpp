/*
 * Keeps a table's identity and field list, and turns a list position or a name into a filled drag
 * record. Both name lookups end in DescribeField, which does the bounds check and fills the
 * record. LoadFields and SetFields replace the list, so a position taken earlier may then mean
 * another field or none.
 */
#include "views/querydesign/querytablemodel.h"

#include <string>

#include "tbelib.h"
#include "views/querydesign/tbxtabdraginfo.h"

namespace {

uint32_t NextReference() {
  // 0 is never a window's, so that an unset reference finds none.
  static uint32_t nLast = 0;
  // Past 4294967295 the first increment wraps to 0 and the second moves on to 1.
  if (++nLast == 0) ++nLast;
  return nLast;
}

// The length is capped before the cast to 16 bits, where a size of 65537 would otherwise turn into
// 1.
String ToText(const std::string& r) {
  return String(r.c_str(),
                static_cast<uint16_t>(r.size() < STRING_MAXLEN ? r.size() : STRING_MAXLEN));
}

}  // namespace

QueryTableModel::QueryTableModel(const String& rQualifier, const String& rTableName,
                                 const String& rAlias, uint32_t nNewNumber)
    : aQualifier(rQualifier),
      aTableName(rTableName),
      aAlias(rAlias),
      nNumber(nNewNumber),
      nReference(NextReference()) {}

QueryTableModel::~QueryTableModel() = default;

bool QueryTableModel::FindField(const String& rName, TbxTabDragInfo& rInfo) const {
  for (size_t n = 0; n < aFields.size(); ++n)
    if (aFields[n].aText == rName) return DescribeField(static_cast<int32_t>(n), rInfo);
  return false;
}

bool QueryTableModel::FindColumn(const String& rName, TbxTabDragInfo& rInfo) const {
  // The exact pass must come first: with fields Name and NAME, looking for NAME finds the second,
  // while name falls through and gets the first.
  if (FindField(rName, rInfo)) return true;
  for (size_t n = 0; n < aFields.size(); ++n)
    if (aFields[n].aText.EqualsIgnoreCase(rName)) return DescribeField(static_cast<int32_t>(n), rInfo);
  return false;
}

bool QueryTableModel::DescribeField(int32_t nPosition, TbxTabDragInfo& rInfo) const {
  if (nPosition < 0 || static_cast<size_t>(nPosition) >= aFields.size()) return false;
  const Field& r = aFields[static_cast<size_t>(nPosition)];
  rInfo = TbxTabDragInfo();
  rInfo.aTableName = aTableName;
  rInfo.aAlias = aAlias;
  rInfo.aQualifier = aQualifier;
  rInfo.aFieldName = r.aText;
  rInfo.pWindow = this;
  rInfo.nPosition = nPosition;
  rInfo.nDataType = r.nType;
  return true;
}

QueryTableModel::FieldSource QueryTableModel::LoadFields(TbeConnection* pConnection) {
  // Cleared before any return, so a failed load leaves no fields of an earlier one.
  aFields.clear();
  if (!pConnection) return FieldSource::NoConnection;
  const std::string aName(aTableName.GetStr(), aTableName.Len());
  const std::string aQual(aQualifier.GetStr(), aQualifier.Len());
  const TbeColumnListRef pColumns =
      aName.empty() ? TbeColumnListRef() : pConnection->FindTable(aName, aQual);
  if (!pColumns) return FieldSource::Unknown;
  aFields.reserve(pColumns->size());
  // "*" takes the place of the engine's column 0, so column n of the engine is also position n
  // here.
  aFields.push_back(Field{"*", 0});
  for (size_t n = 1; n < pColumns->size(); ++n)
    aFields.push_back(Field{ToText((*pColumns)[n].aName), (*pColumns)[n].nType});
  return FieldSource::Loaded;
}
