// The columns of a query from the engine's description of its text, with the formats of the
// table columns they come from.
#include <new>
#include <string>
#include <vector>

#include "core/tbxmodule.h"
#include "core/tbxqueryobject.h"
#include "core/tbxsqliterator.h"
#include "core/tbxtext.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "tbelib.h"

namespace {

// A FROM entry: its table (first blank-separated token) and the name it is known by.
struct SourceTable {
  String aTable;
  String aRange;
  TbxDataObject* pObject = nullptr;  // held, or null when it did not open
};

// Holds a reference to each opened table and releases it at the end; a copy would release the same
// references twice, so copying is ruled out.
class SourceTables {
 public:
  SourceTables() = default;
  SourceTables(const SourceTables&) = delete;
  SourceTables& operator=(const SourceTables&) = delete;
  ~SourceTables() {
    for (SourceTable& r : aList)
      if (r.pObject) r.pObject->Release();
  }
  void Collect(const TbxSqlIterator& rIterator, TbeDatabase* pDatabase) {
    TbxModule* pModule = TbxModule::Get();
    for (const String& rEntry : rIterator.GetTables()) {
      const uint16_t nBlank = rEntry.Search(' ');
      SourceTable aSource;
      // "orders o" gives table orders and range o; "orders" alone gives orders for both.
      aSource.aTable = nBlank == STRING_NOTFOUND ? rEntry : rEntry.Copy(0, nBlank);
      aSource.aRange = nBlank == STRING_NOTFOUND ? aSource.aTable
                                                 : rEntry.Copy(static_cast<uint16_t>(nBlank + 1));
      // A table listed twice is opened once. The later entry keeps a null pObject, and users of it
      // go back through FindTable to the entry that holds the object.
      const SourceTable* pKnown = FindTable(aSource.aTable);
      if (!pKnown && pModule) {
        // Opened without showing errors: a table that does not open only costs its formats, and
        // its entry is still listed so that First and FindRange see it.
        TbxDbObject* p = pModule->OpenContent(pDatabase, TBX_CONTENT_TABLE, aSource.aTable, false);
        if (p && p->IsA(TbxDataObject::StaticType())) {
          aSource.pObject = static_cast<TbxDataObject*>(p);
          aSource.pObject->AddRef();
        } else if (p) {
          p->Release();
        }
      }
      aList.push_back(aSource);
    }
  }
  // The result points into aList, so it holds only until the next entry is added. It may have no
  // object.
  const SourceTable* FindRange(const String& rRange) const {
    for (const SourceTable& r : aList)
      if (r.aRange == rRange) return &r;
    return nullptr;
  }
  // Skips entries without an object, unlike FindRange and First.
  const SourceTable* FindTable(const String& rTable) const {
    for (const SourceTable& r : aList)
      if (r.aTable == rTable && r.pObject) return &r;
    return nullptr;
  }
  const SourceTable* First() const { return aList.empty() ? nullptr : &aList.front(); }

 private:
  std::vector<SourceTable> aList;
};

// Splits at the last dot: "a.b.c" gives range "a.b" and column "c"; without a dot the range is
// empty.
void SplitEntry(const String& rEntry, String& rRange, String& rColumn) {
  const uint16_t nDot = rEntry.SearchBackward('.');
  if (nDot == STRING_NOTFOUND) {
    rRange = String();
    rColumn = rEntry;
  } else {
    rRange = rEntry.Copy(0, nDot);
    rColumn = rEntry.Copy(static_cast<uint16_t>(nDot + 1));
  }
}

// The select list with each "*" (alone or after a range) written out as the columns of its
// table; false when one cannot be.
bool ExpandSelectList(const TbxSqlIterator& rIterator, const SourceTables& rSources,
                      std::vector<String>& rOut) {
  for (const String& rEntry : rIterator.GetColumns()) {
    String aRange;
    String aColumn;
    SplitEntry(rEntry, aRange, aColumn);
    if (aColumn != String("*")) {
      rOut.push_back(rEntry);
      continue;
    }
    // A bare "*" stands for the first table only. With tables of 3 and 2 columns the list gets 3
    // entries, and the count check in BuildColumns then sends the query to the engine's columns.
    const SourceTable* pSource = aRange.IsEmpty() ? rSources.First() : rSources.FindRange(aRange);
    if (pSource && !pSource->pObject) pSource = rSources.FindTable(pSource->aTable);
    if (!pSource || !pSource->pObject) return false;
    // "o.*" over the columns id and total becomes "o.id" and "o.total"; a bare "*" adds the names
    // without a range.
    for (const auto& pField : pSource->pObject->GetFieldDescriptions()) {
      String aName = aRange;
      if (!aName.IsEmpty()) aName += '.';
      aName += pField->aName;
      rOut.push_back(aName);
    }
  }
  return true;
}

}  // namespace

// Matches the select list with the engine's description by position, so that each column can keep
// its own formats or take those of its table column. Native text, text the parser rejects and
// lists that do not match go to BuildColumnsFromEngine instead.
bool TbxQueryObject::BuildColumns(const String& rSql, bool bIsNative) {
  TbeConnection* pConnection = GetConnection();
  pDescription = pConnection ? pConnection->DescribeStatement(TbxStd(rSql), bIsNative) : nullptr;
  // A text the engine cannot describe is no failure here: the query just has no columns. False is
  // kept for memory running out.
  if (!pDescription) {
    ClearColumns(aColumns);
    return true;
  }
  if (bIsNative) return BuildColumnsFromEngine(*pDescription);
  TbeSqlParser aParser;
  TbeParseNode::Ptr pTree = aParser.Parse(rSql);
  if (!pTree) return BuildColumnsFromEngine(*pDescription);
  TbxSqlIterator aIterator(pTree.get(), pConnection);
  SourceTables aSources;
  aSources.Collect(aIterator, pDatabase);
  std::vector<String> aSelect;
  const TbeColumnList& rDescription = *pDescription;
  // Entry 0 of the description belongs to no select column, so 3 select entries need a description
  // of 4.
  if (!ExpandSelectList(aIterator, aSources, aSelect) ||
      aSelect.size() + 1 != rDescription.size()) {
    ClearColumns(aColumns);
    return BuildColumnsFromEngine(rDescription);
  }
  ColumnList aNew;
  for (size_t n = 1; n < rDescription.size(); ++n) {
    const EngineColumn& rColumn = rDescription[n];
    const uint16_t nPosition = static_cast<uint16_t>(n);
    String aRange;
    String aColumnName;
    SplitEntry(aSelect[n - 1], aRange, aColumnName);
    const SourceTable* pRange = aRange.IsEmpty() ? nullptr : aSources.FindRange(aRange);
    const String aTable = pRange ? pRange->aTable : String();
    const String aDescribed = TbxOwn(rColumn.aName);
    // When the engine's name differs from the one in the select list, as with an alias, the column
    // is known by the engine's name and looked up without a table.
    ItemSet* pOwn = aDescribed != aColumnName ? FindColumn(aDescribed, String())
                                              : FindColumn(aColumnName, aTable);
    std::unique_ptr<ItemSet> pSet;
    if (pOwn) {
      pSet = TakeColumn(pOwn, nPosition);
    } else {
      // A column without a range is looked for in the first table only.
      const SourceTable* pSource = pRange ? aSources.FindTable(pRange->aTable) : aSources.First();
      if (pSource && !pSource->pObject) pSource = aSources.FindTable(pSource->aTable);
      const ItemSet* pFound = pSource && pSource->pObject
                                  ? pSource->pObject->FindColumn(aColumnName, String())
                                  : nullptr;
      if (pFound) {
        // Starts from the formats of the table column and adds the source table and this query's
        // own position. If one Put fails the set is dropped, which counts as memory running out
        // below.
        pSet.reset(new (std::nothrow) ItemSet(*GetPool(), kColumnRanges));
        if (pSet && !(pSet->Put(*pFound) &&
                      pSet->Put(StringItem(TBX_ITEM_SOURCE_TABLE, pSource->aTable)) &&
                      pSet->Put(UInt16Item(TBX_ITEM_POSITION, nPosition))))
          pSet.reset();
      } else {
        // No table column was found, as for a computed value, so the set comes from the engine's
        // description alone.
        pSet = CreateColumnItemSet(aDescribed, rColumn, nPosition);
      }
    }
    if (!pSet) {
      ClearColumns(aColumns);
      return false;
    }
    aNew.push_back(std::move(pSet));
  }
  // The old columns stay until the loop is done because FindColumn searches them; those the new
  // text no longer has go here.
  ClearColumns(aColumns);
  aColumns = std::move(aNew);
  return true;
}
