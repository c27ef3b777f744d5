/*
 * Turns a parsed WHERE clause into three editable rows and the rows back into a clause. The
 * constructor reads the criteria from the iterator, shows each through GetDisplayValue and
 * remembers both the criterion and the shown text. GetFilterText collects the rows, undoes the
 * display form and lets the iterator compose the text. The remembered pair decides whether a value
 * that was no literal keeps its kind. The iterator is held by reference and must outlive the
 * dialog.
 */
#include "views/dialogs/filtercritdialog.h"

#include <vector>

#include "core/tbxresid.h"
#include "core/tbxsqliterator.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcestring.h"
#include "tbelib.h"
#include "views/dialogs/critdialogfill.h"

namespace {

// Module-wide string ids, unlike the dialog's local ones, so they can be loaded after the resource
// context is popped.
constexpr uint16_t kWordTrue = 15723;
constexpr uint16_t kWordFalse = 15724;

// Only these two operators have their wildcards translated, in both directions.
bool IsPattern(uint16_t nOperator) {
  return nOperator == TBE_OPERATOR_LIKE || nOperator == TBE_OPERATOR_NOTLIKE;
}

// A value the composition writes as it stands: a parameter is never a pattern.
bool IsParameter(const String& rValue) {
  if (rValue == "?") return true;
  return !rValue.IsEmpty() && (rValue.GetChar(0) == ':' || rValue.GetChar(0) == '[');
}

// Each character is mapped once from the input, so a replacement is never translated again. With
// '*' to '%' and '?' to '_', "a*b?" becomes "a%b_".
String Translated(const String& rValue, char cFromAny, char cToAny, char cFromOne, char cToOne) {
  String aOut;
  for (uint16_t n = 0; n < rValue.Len(); ++n) {
    const char c = rValue.GetChar(n);
    aOut += c == cFromAny ? cToAny : c == cFromOne ? cToOne : c;
  }
  return aOut;
}

// The text of a string literal read back: without its quotes, doubled quotes single.
String Unquoted(const String& rValue) {
  const uint16_t nLen = rValue.Len();
  // Text not enclosed in quotes, such as a number, is returned unchanged.
  if (nLen < 2 || rValue.GetChar(0) != '\'' || rValue.GetChar(nLen - 1) != '\'') return rValue;
  String aOut;
  for (uint16_t n = 1; n + 1 < nLen; ++n) {
    const char c = rValue.GetChar(n);
    aOut += c;
    // Skips the second quote of a pair: 'a''b' gives a'b. The bound keeps the look-ahead from
    // taking the closing quote for half of a pair.
    if (c == '\'' && n + 2 < nLen && rValue.GetChar(n + 1) == '\'') ++n;
  }
  return aOut;
}

}  // namespace

FilterCritDialog::FilterCritDialog(Window* pNewParent, TbxSqlIterator& rNewIterator,
                                   const TbxStringList& rColumns)
    : ModalDialog(pNewParent, TbxResId(15612)),
      rIterator(rNewIterator),
      aField1(this, TbxResId(1)),
      aCondition1(this, TbxResId(2)),
      aValue1(this, TbxResId(1)),
      aConnector1(this, TbxResId(7)),
      aField2(this, TbxResId(3)),
      aCondition2(this, TbxResId(4)),
      aValue2(this, TbxResId(2)),
      aConnector2(this, TbxResId(8)),
      aField3(this, TbxResId(5)),
      aCondition3(this, TbxResId(6)),
      aValue3(this, TbxResId(3)),
      aText1(this, TbxResId(1)),
      aText2(this, TbxResId(2)),
      aText3(this, TbxResId(3)),
      aText4(this, TbxResId(4)),
      aGroup(this, TbxResId(1)),
      aOK(this, TbxResId(1)),
      aCancel(this, TbxResId(2)),
      aHelp(this, TbxResId(3)) {
  // A string local to the dialog's resource, so it is loaded before the context is popped.
  const String aNoField = ResourceString(TbxResId(1));
  if (ResourceManager* pManager = TbxResId::GetModuleResourceManager()) pManager->PopContext();
  for (int n = 0; n < kRows; ++n) {
    FillFieldList(GetFieldList(n), aNoField, rColumns);
    GetConditionList(n).SelectEntryPos(0);
    GetFieldList(n).SetSelectHdl(Link::Create<&FilterCritDialog::FieldSelectHdl>(this));
  }
  for (ListBox* pConnector : aConnectors) pConnector->SelectEntryPos(0);
  std::vector<TbxCriterion> aCriteria;
  if (rIterator.GetCriteria(aCriteria)) {
    // Conditions beyond the third row are not shown.
    for (size_t n = 0; n < aCriteria.size() && n < kRows; ++n) {
      const TbxCriterion& r = aCriteria[n];
      const int nRow = static_cast<int>(n);
      SelectField(GetFieldList(nRow), r.aColumn);
      // Condition entries follow the operator numbers: operator 99 selects position 2. A smaller
      // operator leaves the first entry selected, as the subtraction would otherwise go below
      // zero.
      if (r.nOperator >= TBE_OPERATOR_EQUAL)
        GetConditionList(nRow).SelectEntryPos(static_cast<uint16_t>(r.nOperator - TBE_OPERATOR_EQUAL));
      // GetFilterText needs the original next to the shown text to tell an untouched value from an
      // edited one.
      aPreset[n] = r;
      aPresetShown[n] = GetDisplayValue(r);
      aHasPreset[n] = true;
      GetValueEdit(nRow).SetText(aPresetShown[n]);
      // The first row has no connector list, and GetConnectorList would index below its array for
      // row 0.
      if (nRow > 0 && r.nConnector != TBX_CONNECTOR_FIRST)
        GetConnectorList(nRow).SelectEntryPos(r.nConnector);
    }
  } else {
    ShowAnalysisError(rIterator);
  }
  UpdateEnabling();
}

FilterCritDialog::~FilterCritDialog() = default;

String FilterCritDialog::GetDisplayValue(const TbxCriterion& r) {
  if (r.aValueKind == ":") return String(":") + r.aValue;
  if (r.aValueKind == "[") return String("[") + r.aValue + "]";
  if (r.aValueKind == "?") return r.aValue;
  // Any other kind is a column name, with aValue as its qualifier: "t" and "c" show as "t.c".
  if (!r.aValueKind.IsEmpty())
    return r.aValue.IsEmpty() ? r.aValueKind : r.aValue + "." + r.aValueKind;
  if (r.nType == TBE_TYPE_BIT) {
    if (r.aValue == "TRUE") return ResourceString(TbxResId(kWordTrue));
    if (r.aValue == "FALSE") return ResourceString(TbxResId(kWordFalse));
  }
  // Quotes come off before the wildcards are translated, so the literal 'a%' under LIKE shows as
  // a*.
  const String aText = Unquoted(r.aValue);
  return IsPattern(r.nOperator) ? Translated(aText, '%', '*', '_', '?') : aText;
}

int32_t FilterCritDialog::FieldSelectHdl(ListBox*) {
  UpdateEnabling();
  return 0;
}

void FilterCritDialog::UpdateEnabling() {
  for (int n = 1; n < kRows; ++n) {
    // Rows are handled in ascending order because each looks at the enabled state just set for the
    // one before: clearing row 1 disables row 2 and, through it, row 3.
    const bool bOn = HasField(GetFieldList(n - 1)) && GetFieldList(n - 1).IsEnabled();
    GetConnectorList(n).Enable(bOn);
    GetFieldList(n).Enable(bOn);
    GetConditionList(n).Enable(bOn);
    GetValueEdit(n).Enable(bOn);
  }
}

String FilterCritDialog::GetFilterText() const {
  // Without a field in row 1 there is no filter, whatever the later rows hold.
  if (!HasField(*aFields[0])) return String();
  std::vector<TbxCriterion> aCriteria;
  for (size_t n = 0; n < kRows; ++n) {
    if (!HasField(*aFields[n])) continue;
    TbxCriterion aCriterion;
    aCriterion.aColumn = aFields[n]->GetSelectEntry();
    const uint16_t nCondition = aConditions[n]->GetSelectEntryPos();
    // The reverse of the preset: position 2 gives operator 99, and no selection counts as equal.
    aCriterion.nOperator = static_cast<uint16_t>(
        TBE_OPERATOR_EQUAL + (nCondition == LISTBOX_ENTRY_NOTFOUND ? 0 : nCondition));
    aCriterion.aValue = aValues[n]->GetText();
    // The type comes from the column chosen now, not from the condition read back.
    aCriterion.nType = rIterator.FindColumnType(aCriterion.aColumn);
    if (n > 0) {
      const uint16_t nConnector = aConnectors[n - 1]->GetSelectEntryPos();
      // Anything but OR, including no selection, joins with AND.
      aCriterion.nConnector = nConnector == TBX_CONNECTOR_OR ? TBX_CONNECTOR_OR : TBX_CONNECTOR_AND;
    }
    // A parameter or column read back stays what it was while its value is as shown.
    if (aHasPreset[n] && !aPreset[n].aValueKind.IsEmpty() && aCriterion.aValue == aPresetShown[n]) {
      // Only the value text is compared, so a changed field or condition still keeps the original
      // value and kind.
      aCriterion.aValue = aPreset[n].aValue;
      aCriterion.aValueKind = aPreset[n].aValueKind;
    } else if (IsPattern(aCriterion.nOperator) && !IsParameter(aCriterion.aValue)) {
      // Typed wildcards become SQL ones, "a*" to "a%", while "?" alone is left as a parameter.
      aCriterion.aValue = Translated(aCriterion.aValue, '*', '%', '?', '_');
    }
    aCriteria.push_back(aCriterion);
  }
  return String(" WHERE ") + rIterator.GetCriteriaText(aCriteria);
}
