/*
 * Holds the format sets of an object's columns and of its table, and turns cell values into text
 * with them. Columns are built either from the engine's column list, where sets already present
 * are reused by name, or from the field descriptions; BuildFieldDescriptions goes the other way.
 * All sets live on the object's own pool, which must outlive them. GetCellText reads a column's
 * type and format key from its set and formats through the services' number formatter. Building a
 * column list succeeds or fails as a whole: a failure leaves no columns.
 */
#include "core/tbxdataobject.h"

#include <algorithm>
#include <new>

#include "core/fieldtypeitem.h"
#include "core/tbxmodule.h"
#include "core/tbxresid.h"
#include "core/tbxservices.h"
#include "core/tbxtext.h"
#include "foundation/resourcestring.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/numberformat/numberformatter.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/uint32item.h"
#include "koxlib/alignmentitem.h"

namespace {

// Only the address matters: it is the type id that StaticType hands out, distinct from that of
// other classes whatever the value.
const char cDataObject = 0;
constexpr uint16_t kAlignRight = 3;
constexpr uint16_t kAutoValueText = 15626;

// Decides which columns start right-aligned. Dates and times count as numbers here;
// FIELD_AUTOVALUE does not, so such a column gets no alignment item.
bool IsNumeric(uint16_t nType) {
  return nType == FIELD_NUMBER || nType == FIELD_DATETIME || nType == FIELD_DATE ||
         nType == FIELD_TIME || nType == FIELD_CURRENCY;
}

TbxServices* Services() {
  TbxModule* pModule = TbxModule::Get();
  return pModule ? pModule->GetServices() : nullptr;
}

}  // namespace

TbxDataObject::TbxDataObject(TbeDatabase* pNewDatabase, const String& rNewName, uint16_t nKind,
                             bool bNewNew, bool bNewShowErrors)
    : TbxDbObject(pNewDatabase, rNewName, bNewShowErrors), bNew(bNewNew), nDefinitionKind(nKind) {
  // Without its pool the object can keep no formats: it is as unusable as one without an
  // error record, and the content factory drops it the same way.
  if (!CreateTableFormatPool(pPool, pTableFormats)) pError.reset();
}

TbxDataObject::~TbxDataObject() {
  // The order is needed: the sets refer to the pool, so they go first and the pool last. Left to
  // the members' own destruction, pPool would go before pTableFormats, which is declared ahead of
  // it.
  pTableFormats.reset();
  ClearColumns(aColumns);
  aFieldDescriptions.clear();
  if (pDefinition) {
    // Still open from an operation that did not close it: dropped without commit.
    pDefinition->Release();
    pDefinition = nullptr;
    if (pDatabase) static_cast<void>(pDatabase->CloseStorage(nDefinitionKind, false));
  }
  pPool.reset();
}

TypeId TbxDataObject::StaticType() { return &cDataObject; }

bool TbxDataObject::IsA(TypeId aType) const {
  return aType == StaticType() || TbxDbObject::IsA(aType);
}

// A new object is open without any fields; a stored one only once it has field descriptions.
bool TbxDataObject::IsOpen() const { return bNew || !aFieldDescriptions.empty(); }

void TbxDataObject::Close() {
  aName = String();
  ResetError();
}

// An object without a name has no element to store under, so there is nothing to do and that
// counts as success. This is also the case after Close, which empties the name.
bool TbxDataObject::Save() { return aName.IsEmpty() || StoreColumnFormats(); }

// The error record is cleared even after a failed load, so the return value is the only sign of
// failure.
bool TbxDataObject::ReloadColumns() {
  const bool bLoaded = LoadColumns(nullptr);
  ResetError();
  return bLoaded;
}

// ---- Column sets --------------------------------------------------------------------------

uint32_t TbxDataObject::DefaultFormatKey(uint16_t nType, uint32_t nSize) const {
  // Types without a case, such as FIELD_MEMO and FIELD_BINARY, get key 0, and so does a number
  // when there is no formatter or the formatter refuses the code.
  switch (nType) {
    case FIELD_TEXT: return NumberFormatter::GetStandardFormat(NUMBERFORMAT_TEXT);
    case FIELD_NUMBER: {
      NumberFormatter* pFormatter = GetNumberFormatter();
      if (!pFormatter) return 0;
      // Single and double sizes show two decimals, the other number sizes none.
      const uint16_t nDecimals = nSize == NUMERIC_SINGLE || nSize == NUMERIC_DOUBLE ? 2 : 0;
      const String aCode =
          NumberFormatter::GenerateFormatCode(LANGUAGE_DONTKNOW, false, false, nDecimals, 1);
      uint32_t nKey = 0;
      return pFormatter->PutEntry(aCode, nKey, LANGUAGE_DONTKNOW) ? nKey : 0;
    }
    case FIELD_DATETIME: return NumberFormatter::GetStandardFormat(NUMBERFORMAT_DATETIME);
    case FIELD_DATE: return NumberFormatter::GetStandardFormat(NUMBERFORMAT_DATE);
    case FIELD_TIME: return NumberFormatter::GetStandardFormat(NUMBERFORMAT_TIME);
    case FIELD_YESNO: return NumberFormatter::GetStandardFormat(NUMBERFORMAT_LOGICAL);
    case FIELD_CURRENCY: return NumberFormatter::GetStandardFormat(NUMBERFORMAT_CURRENCY);
    case FIELD_AUTOVALUE: return NumberFormatter::GetStandardFormat(NUMBERFORMAT_NUMBER);
    default: return 0;
  }
}

std::unique_ptr<ItemSet> TbxDataObject::CreateColumnItemSet(const String& rName, uint16_t nType,
                                                            uint32_t nSize, bool bRequired,
                                                            uint32_t nKey,
                                                            uint16_t nPosition) const {
  if (!pPool) return nullptr;
  std::unique_ptr<ItemSet> pSet(new (std::nothrow) ItemSet(*pPool, kColumnRanges));
  if (!pSet) return nullptr;
  // Key 0 stands for "not chosen" and is replaced by the type's default, which may itself be 0.
  if (nKey == 0) nKey = DefaultFormatKey(nType, nSize);
  // The hash starts at 0, which is what lets FindColumn find the set. The chain stops at the first
  // Put that fails, and the half-filled set is then dropped.
  bool bPut = pSet->Put(StringItem(TBX_ITEM_COLUMN_NAME, rName)) &&
              pSet->Put(UInt32Item(TBX_ITEM_COLUMN_HASH, 0)) &&
              pSet->Put(FieldTypeItem(TBX_ITEM_FIELD_TYPE, nType)) &&
              pSet->Put(UInt32Item(TBX_ITEM_FIELD_SIZE, nSize)) &&
              pSet->Put(BoolItem(TBX_ITEM_REQUIRED, bRequired)) &&
              pSet->Put(UInt16Item(TBX_ITEM_POSITION, nPosition));
  if (bPut && IsNumeric(nType)) bPut = pSet->Put(AlignmentItem(TBX_ITEM_ALIGNMENT, kAlignRight));
  if (bPut) bPut = pSet->Put(UInt32Item(TBX_ITEM_FORMAT_KEY, nKey));
  return bPut ? std::move(pSet) : nullptr;
}

std::unique_ptr<ItemSet> TbxDataObject::CreateColumnItemSet(const String& rName,
                                                            const EngineColumn& rColumn,
                                                            uint16_t nPosition) const {
  return CreateColumnItemSet(rName, FieldTypeOfColumn(rColumn), FieldSizeOfColumn(rColumn),
                             (rColumn.nFlags & TBE_COLUMN_NULLABLE) == 0, 0, nPosition);
}

// Ownership passes to the caller and the later columns move down one place, so their numbers for
// GetColumn change while pointers to their sets stay good. A set that is not among the columns
// gives null; one whose position cannot be put is destroyed.
std::unique_ptr<ItemSet> TbxDataObject::TakeColumn(ItemSet* pSet, uint16_t nPosition) {
  std::unique_ptr<ItemSet> pTaken;
  for (auto it = aColumns.begin(); it != aColumns.end(); ++it) {
    if (it->get() != pSet) continue;
    pTaken = std::move(*it);
    aColumns.erase(it);
    break;
  }
  if (pTaken && !pTaken->Put(UInt16Item(TBX_ITEM_POSITION, nPosition))) pTaken.reset();
  return pTaken;
}

void TbxDataObject::ClearColumns(ColumnList& rList) { rList.clear(); }

ItemSet* TbxDataObject::FindColumn(const String& rName, const String& rTable) const {
  for (const auto& pSet : aColumns) {
    // A set without a hash item is treated like one with hash 0; any other hash rules the set out.
    const auto* pHash = pSet->GetItemOf<UInt32Item>(TBX_ITEM_COLUMN_HASH);
    if (pHash && pHash->GetValue() != 0) continue;
    const auto* pName = pSet->GetItemOf<StringItem>(TBX_ITEM_COLUMN_NAME);
    if (!pName || pName->GetValue() != rName) continue;
    if (!rTable.IsEmpty()) {
      const auto* pTable = pSet->GetItemOf<StringItem>(TBX_ITEM_SOURCE_TABLE);
      if (!pTable || pTable->GetValue() != rTable) continue;
    }
    return pSet.get();
  }
  return nullptr;
}

// Column numbers start at 1; 0 or a number past the end gives null.
ItemSet* TbxDataObject::GetColumn(uint16_t nColumn) const {
  return nColumn >= 1 && nColumn <= aColumns.size() ? aColumns[nColumn - 1u].get() : nullptr;
}

bool TbxDataObject::TakeName(const std::string& rName, String& rText) {
  rText = TbxOwn(rName);
  // A conversion that ran out of memory shows as a text shorter than the name. Names beyond
  // STRING_MAXLEN are expected to be cut there and still pass.
  return rText.Len() == std::min<size_t>(rName.size(), STRING_MAXLEN);
}

bool TbxDataObject::BuildColumnsFromEngine(const TbeColumnList& rList) {
  ColumnList aNew;
  // Entry 0 of the engine's list is left out; the columns start at 1.
  for (size_t n = 1; n < rList.size(); ++n) {
    const EngineColumn& rColumn = rList[n];
    String aColumnName;
    std::unique_ptr<ItemSet> pSet;
    if (!TakeName(rColumn.aName, aColumnName)) {
      // no set: memory ran out
    } else if (ItemSet* pFound = FindColumn(aColumnName, String())) {
      // A reused set keeps its stored formats and changes only its position. Because it leaves
      // aColumns, a second column of the same name cannot get it again and takes another match or
      // a new set.
      pSet = TakeColumn(pFound, rColumn.nPosition);
    } else {
      pSet = CreateColumnItemSet(aColumnName, rColumn, rColumn.nPosition);
    }
    if (!pSet) {
      // Sets already moved to aNew go with it, so clearing the rest leaves no half-taken list
      // behind.
      ClearColumns(aColumns);
      return false;
    }
    aNew.push_back(std::move(pSet));
  }
  // What remains here matched no engine column. With sets A, B and C and the engine columns C, A
  // and D, the result is the old C, the old A and a new D, and B is dropped.
  ClearColumns(aColumns);
  aColumns = std::move(aNew);
  return true;
}

bool TbxDataObject::BuildColumnsFromDescriptions() {
  ClearColumns(aColumns);
  for (size_t n = 0; n < aFieldDescriptions.size(); ++n) {
    const FieldDescription& r = *aFieldDescriptions[n];
    // The position is the index plus 1, so it agrees with the column number GetColumn takes. A
    // format key of 0 in the description becomes the type's default.
    std::unique_ptr<ItemSet> pSet = CreateColumnItemSet(r.aName, r.nType, r.nSize, r.bRequired != 0,
                                                        r.nFormatKey, static_cast<uint16_t>(n + 1));
    if (!pSet) {
      ClearColumns(aColumns);
      return false;
    }
    aColumns.push_back(std::move(pSet));
  }
  return true;
}

// The reverse of BuildColumnsFromDescriptions: one description per set, in the same order. Running
// out of memory leaves the list empty rather than short.
bool TbxDataObject::BuildFieldDescriptions() {
  aFieldDescriptions.clear();
  for (const auto& pSet : aColumns) {
    auto* pField = new (std::nothrow) FieldDescription(*pSet);
    if (!pField) {
      aFieldDescriptions.clear();
      return false;
    }
    aFieldDescriptions.emplace_back(pField);
  }
  return true;
}

void TbxDataObject::SetColumnItem(const ItemSet& rSet, uint16_t nColumn) {
  ItemSet* pColumn = GetColumn(nColumn);
  if (!pColumn) return;
  // Out of memory on the way leaves the items put so far: the column shows them at once.
  if (pColumn != &rSet) static_cast<void>(pColumn->Put(rSet));
  bModified = true;
  static_cast<void>(pColumn->Put(BoolItem(TBX_ITEM_COLUMN_CHANGED, true)));
}

void TbxDataObject::SetTableItem(const ItemSet& rSet) {
  if (pTableFormats && pTableFormats.get() != &rSet) static_cast<void>(pTableFormats->Put(rSet));
  bModified = true;
}

// ---- Cell texts ---------------------------------------------------------------------------

String TbxDataObject::GetCellText(const TbeValue* pValue, uint16_t nColumn, const Color** ppColor,
                                  bool bDisplay) const {
  // Cleared first, so that each early return leaves the caller with no colour instead of an old
  // one.
  if (ppColor) *ppColor = nullptr;
  if (!pValue) return String();
  const ItemSet* pSet = GetColumn(nColumn);
  uint16_t nType = FIELD_NONE;
  uint32_t nKey = 0;
  // Without a set the type stays FIELD_NONE, and a value that is neither empty, null nor binary
  // then gives an empty text.
  if (pSet) {
    if (const auto* p = pSet->GetItemOf<FieldTypeItem>(TBX_ITEM_FIELD_TYPE))
      nType = p->GetFieldType();
    if (const auto* p = pSet->GetItemOf<UInt32Item>(TBX_ITEM_FORMAT_KEY)) nKey = p->GetValue();
  }
  const uint8_t nState = pValue->GetState();
  if (nState == TBE_VALUE_EMPTY || nState == TBE_VALUE_NULL) {
    // An automatic value has no content until the engine assigns one, so the cell shows the
    // resource text in parentheses; other empty cells stay blank.
    if (nType != FIELD_AUTOVALUE) return String();
    return String("(") + ResourceString(TbxResId(kAutoValueText)) + ")";
  }
  if (nState == TBE_VALUE_BINARY) return String("<OBJECT>");
  switch (nType) {
    case FIELD_MEMO: return TbxOwn(pValue->GetString());
    case FIELD_BINARY:
    case FIELD_NONE: return String();
    default: break;
  }
  const NumberFormatter* pFormatter = GetNumberFormatter();
  // Without the services' formatter the engine's own text is the best there is.
  if (!pFormatter) return TbxOwn(pValue->GetString());
  String aOut;
  if (pFormatter->IsTextFormat(nKey)) {
    // Editing must show the raw text, since a text format may add to it.
    if (!bDisplay) return TbxOwn(pValue->GetString());
    pFormatter->GetOutputString(TbxOwn(pValue->GetString()), nKey, aOut, ppColor);
    return aOut;
  }
  double fNumber = pValue->GetDouble();
  if (nState == TBE_VALUE_STRING &&
      (nType == FIELD_DATE || nType == FIELD_TIME || nType == FIELD_DATETIME)) {
    // The engine hands dates and times over as their database texts: read as day numbers;
    // a text that is none is shown as it stands.
    const uint32_t nIsoKey = nType == FIELD_DATE   ? NUMBERKEY_ISO_DATE
                             : nType == FIELD_TIME ? NUMBERKEY_ISO_TIME
                                                   : NUMBERKEY_ISO_DATETIME;
    if (!pFormatter->ParseNumber(TbxOwn(pValue->GetString()), nIsoKey, fNumber))
      return TbxOwn(pValue->GetString());
  }
  // For editing, a currency amount is written as an input line. Other types use the display format
  // for editing too, and ppColor may then be set as well.
  if (!bDisplay && nType == FIELD_CURRENCY) {
    pFormatter->GetInputLineString(fNumber, nKey, aOut);
  } else {
    pFormatter->GetOutputString(fNumber, nKey, aOut, ppColor);
  }
  return aOut;
}

// ---- The services' formatter and items ---------------------------------------------------

NumberFormatter* TbxDataObject::GetNumberFormatter() {
  TbxServices* p = Services();
  return p ? p->GetNumberFormatter() : nullptr;
}

const NumberInfoItem* TbxDataObject::GetNumberInfoItem() {
  TbxServices* p = Services();
  return p ? p->GetNumberInfoItem() : nullptr;
}

const FontListItem* TbxDataObject::GetMainWindowInfoItem() {
  TbxServices* p = Services();
  return p ? p->GetMainWindowInfoItem() : nullptr;
}
