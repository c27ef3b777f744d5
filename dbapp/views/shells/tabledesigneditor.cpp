/*
 * Runs the grid in which a table's fields are designed and turns its rows into the field list a
 * save uses. InitializeGrid copies the table's field descriptions into aRows, and edits change
 * those rows, not the table. A cell passes through ControllerForCell, InitCell and SaveEditCell:
 * shared cell windows are loaded from the row and read back by the Apply functions, which keep
 * type, size and required flag consistent. WriteBack uses the same functions for undo steps.
 * CommitRecord takes a checked list from BuildFieldList, asks the user where needed and clears the
 * undo history only after the table has accepted the list.
 */
#include "views/shells/tabledesigneditor.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/messagedialog.h"
#include "app/sound.h"
#include "controls/edit.h"
#include "core/fieldtype.h"
#include "core/tbxresid.h"
#include "core/tbxtabledocsh.h"
#include "core/tbxtableobject.h"
#include "core/tbxtext.h"
#include "foundation/resourcestring.h"
#include "tbeengine.h"
#include "views/grid/checkboxcellcontroller.h"
#include "views/grid/checkboxcellwindow.h"
#include "views/grid/editcellcontroller.h"
#include "views/grid/editlistcellwindow.h"
#include "views/grid/listboxcellcontroller.h"
#include "views/grid/listcellpopuplist.h"

namespace {

constexpr uint16_t kCellEditStyle = 256;
constexpr uint16_t kHeaders[4] = {15611, 15612, 15613, 15614};
constexpr int32_t kWidths[4] = {150, 120, 100, 0};

enum : uint16_t {
  kErrorNoName = 15650,
  kErrorDuplicate = 15651,
  kErrorNoFields = 15656,
  kErrorTextTooLong = 15657,
  kErrorTooManyFields = 15658,
  kErrorBadName = 15659,
  kAskSaveNew = 15635,
  kAskSaveStored = 15636,
};

String Decimal(uint32_t n) { return String(std::to_string(n).c_str()); }

// The pairs are applied one after another to the same text, so their order matters: the number for
// "#1" goes in before the field name for "#2", and the name is then not searched again.
String Replaced(uint16_t nResId, std::initializer_list<std::pair<const char*, String>> aArgs) {
  String aText = ResourceString(TbxResId(nResId));
  for (const auto& [pFind, rNew] : aArgs) (void)aText.SearchAndReplace(String(pFind), rNew);
  return aText;
}

// Takes ASCII letters, digits and underscores, with no digit first: "Amount_2" passes, "2nd" and
// "unit price" fail. The empty name must be refused before the scan, since all_of is true for an
// empty range.
bool IsFieldName(const String& rName) {
  const std::string a = TbxStd(rName);
  if (a.empty() || (a[0] >= '0' && a[0] <= '9')) return false;
  return std::all_of(a.begin(), a.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}


}  // namespace

TableDesignEditor::TableDesignEditor(Window* pParentWindow, TbxTableObject& rNewTable,
                                     TbxTableViewSh* pNewShell)
    : DesignEditor(pParentWindow, rNewTable, pNewShell, DESIGN_VIEW_INDEX, DESIGN_ITEM_FIELDS, true) {
  // The argument is false for a table not stored yet; CommitRecord enables the index item after a
  // successful save.
  if (HasCapability(TBE_CAN_INDEX)) SetUpToolBox(!rNewTable.IsNew());
}


// Editing ends here, in the derived destructor, because the cell windows and controllers are
// members and would be gone by the time the base destructor runs.
TableDesignEditor::~TableDesignEditor() { EndEditing(); }

bool TableDesignEditor::IsTableReady() const { return GetTable().IsOpen(); }

void TableDesignEditor::InitializeGrid() {
  InsertDesignColumns(kHeaders, kWidths);
  TbxTableObject& rTable = GetTable();
  // A new table can be designed even where the data source cannot alter stored ones.
  SetEditable(rTable.IsNew() || HasCapability(TBE_CAN_ALTER_TABLES));
  // CreateCellWindows may take editability back when a window cannot be made, so the mode is
  // chosen from a fresh IsEditable() afterwards.
  if (IsEditable()) CreateCellWindows();
  SetMode(IsEditable() ? DESIGN_MODE_EDITABLE : DESIGN_MODE_READONLY);
  ClearRows();
  if (!rTable.Open()) return;
  for (const auto& r : rTable.GetFieldDescriptions()) {
    FieldDesignRow* p = new (std::nothrow) FieldDesignRow(*r);
    // When memory runs out, the rows made so far stay and are shown.
    if (!p) break;
    aRows.emplace_back(p);
  }
  if (IsEditable()) (void)FillRows(DESIGN_ROW_COUNT);
  // The grid is told of the rows once, after filling, so the count covers the table's fields and
  // any rows FillRows added.
  if (!aRows.empty()) RowInserted(0, static_cast<int32_t>(aRows.size()));
  InvalidateDesignSlots();
}

// Makes one window per kind of cell, shared by all rows, and fills the two lists with what the
// data source can store. Controllers are made only when all five windows exist.
void TableDesignEditor::CreateCellWindows() {
  Window* pData = &GetDataWindow();
  pNameEdit.reset(new (std::nothrow) Edit(pData, kCellEditStyle));
  pTypeList.reset(new (std::nothrow) EditListCellWindow(pData, 0));
  pRequiredBox.reset(new (std::nothrow) CheckBoxCellWindow(pData, 0));
  pLengthEdit.reset(new (std::nothrow) Edit(pData, kCellEditStyle));
  pSubtypeList.reset(new (std::nothrow) EditListCellWindow(pData, 0));
  if (!pNameEdit || !pTypeList || !pRequiredBox || !pLengthEdit || !pSubtypeList) {
    // Without its cells nothing can be edited.
    SetEditable(false);
    return;
  }
  const TbeConnection* pConnection = GetConnection();
  const int32_t nNameLimit = pConnection ? pConnection->GetLimit(TBE_LIMIT_NAME_LENGTH) : 0;
  // The setter takes a signed 16-bit length, so larger limits are capped first: 40000 becomes
  // 32767 instead of wrapping to a negative number. A limit of 0, also used without a connection,
  // sets no maximum.
  if (nNameLimit > 0) pNameEdit->SetMaxTextLen(static_cast<int16_t>(std::min(nNameLimit, 0x7FFF)));
  const TbxTableObject& rTable = GetTable();
  ListBox& rTypes = pTypeList->GetListBox();
  for (uint16_t nType = FIELD_TEXT; nType < FIELD_TYPE_COUNT; ++nType) {
    // A number field has no single native type to ask for, as that depends on the subtype, so it
    // is offered as soon as there is one numeric type.
    const bool bOffered = nType == FIELD_NUMBER ? rTable.CountNumericTypes() != 0
                                                : rTable.ChooseNativeType(nType, 0) != nullptr;
    if (!bOffered) continue;
    const uint16_t nPos = rTypes.InsertEntry(GetFieldTypeName(nType));
    // Types that are not offered leave gaps, so a list position does not tell the type. The type
    // travels as entry data, which ApplyType reads back.
    rTypes.SetEntryData(nPos, nType);
  }
  ListBox& rSubtypes = pSubtypeList->GetListBox();
  for (uint32_t n = NUMERIC_BYTE; n <= NUMERIC_DOUBLE; ++n) {
    // Only subtypes with a native type are listed; ControllerForCell relies on this count to
    // decide whether there is a choice at all.
    if (!rTable.ChooseNativeType(FIELD_NUMBER, n)) continue;
    const uint16_t nPos = rSubtypes.InsertEntry(GetNumericTypeName(n));
    rSubtypes.SetEntryData(nPos, n);
  }
  for (Window* p : {static_cast<Window*>(pNameEdit.get()), static_cast<Window*>(pTypeList.get()),
                    static_cast<Window*>(pRequiredBox.get()),
                    static_cast<Window*>(pLengthEdit.get()),
                    static_cast<Window*>(pSubtypeList.get())})
    p->Enable(false);
  // The controllers get plain pointers to windows the unique_ptrs own. The members are declared
  // windows first, so these references are released before the windows are destroyed.
  xNameController.Reset(new (std::nothrow) EditCellController(pNameEdit.get()));
  xTypeController.Reset(new (std::nothrow) ListBoxCellController(pTypeList.get()));
  xRequiredController.Reset(new (std::nothrow) CheckBoxCellController(pRequiredBox.get()));
  xLengthController.Reset(new (std::nothrow) EditCellController(pLengthEdit.get()));
  xSubtypeController.Reset(new (std::nothrow) ListBoxCellController(pSubtypeList.get()));
}

// ---- Cells ----------------------------------------------------------------------------------

String TableDesignEditor::GetCellText(int32_t nRow, uint16_t nColumnId) const {
  const FieldDesignRow* p = RowAt(nRow);
  if (!p) return String();
  switch (nColumnId) {
    case TABLEDESIGN_NAME: return p->aName;
    case TABLEDESIGN_TYPE: return p->aTypeName;
    // What nSize means depends on the type: a length for text, shown in digits, and a subtype for
    // numbers, shown by name. Other types show nothing here.
    case TABLEDESIGN_SIZE:
      if (p->nType == FIELD_TEXT) return Decimal(p->nSize);
      if (p->nType == FIELD_NUMBER) return GetNumericTypeName(p->nSize);
      return String();
    default: return String();
  }
}

void TableDesignEditor::DrawCell(OutputDevice& rDevice, const Rectangle& rRect,
                                 uint16_t nColumnId) {
  const FieldDesignRow* p = GetSeekRecord();
  if (!p) return;
  if (nColumnId == TABLEDESIGN_REQUIRED) {
    // A row without a type defines no field yet, so it gets no check box at all rather than an
    // empty one.
    if (p->nType != FIELD_NONE) CheckBoxCellWindow::DrawCheck(rDevice, rRect, p->bRequired, false);
    return;
  }
  DrawCellText(rDevice, rRect, GetCellText(nSeekRow, nColumnId));
}

// Null means the cell cannot be edited. The choice follows the row's current type, so the same
// column can offer a length, a subtype list or nothing from one row to the next.
CellController* TableDesignEditor::ControllerForCell(int32_t nRow, uint16_t nColumnId) {
  const FieldDesignRow* p = RowAt(nRow);
  if (!IsEditable() || !p) return nullptr;
  switch (nColumnId) {
    case TABLEDESIGN_NAME: return xNameController.Get();
    case TABLEDESIGN_TYPE: return xTypeController.Get();
    case TABLEDESIGN_SIZE:
      if (p->nType == FIELD_TEXT) return xLengthController.Get();
      // With a single subtype there is nothing to choose, and the cell only displays it.
      if (p->nType == FIELD_NUMBER && pSubtypeList->GetListBox().GetEntryCount() > 1)
        return xSubtypeController.Get();
      return nullptr;
    case TABLEDESIGN_REQUIRED:
      // Where the type fixes the flag, DrawCell still shows the box but it cannot be changed.
      if (p->nType != FIELD_NONE && GetTable().TypeAllowsRequired(p->nType, p->nSize))
        return xRequiredController.Get();
      return nullptr;
    default: return nullptr;
  }
}

void TableDesignEditor::InitCell(CellController&, int32_t nRow, uint16_t nColumnId) {
  const FieldDesignRow* p = RowAt(nRow);
  if (!p) return;
  switch (nColumnId) {
    case TABLEDESIGN_NAME: LoadEdit(*pNameEdit, p->aName); break;
    case TABLEDESIGN_TYPE: LoadList(*pTypeList, p->aTypeName); break;
    case TABLEDESIGN_SIZE:
      if (p->nType == FIELD_TEXT)
        LoadEdit(*pLengthEdit, Decimal(p->nSize));
      else if (p->nType == FIELD_NUMBER)
        LoadList(*pSubtypeList, GetNumericTypeName(p->nSize));
      break;
    case TABLEDESIGN_REQUIRED:
      pRequiredBox->SetState(p->bRequired != 0);
      // The saved state is set together with the shown state, so that the value just loaded is the
      // one a later change is measured against.
      pRequiredBox->bSavedState = p->bRequired ? 1 : 0;
      break;
    default: break;
  }
}

// A first name on a blank row makes it a text field of the largest length the table reports.
// Emptying a name leaves the type in place, so the row still counts as a field and BuildFieldList
// reports the missing name.
void TableDesignEditor::ApplyName(FieldDesignRow& rRow, const String& rName) const {
  rRow.aName = rName;
  if (!rName.Len() || rRow.nType != FIELD_NONE) return;
  const TbxTableObject& rTable = GetTable();
  rRow.nType = FIELD_TEXT;
  rRow.aTypeName = GetFieldTypeName(FIELD_TEXT);
  rRow.nSize = rTable.GetLimit(FIELD_TEXT);
  rRow.bRequired = rTable.AllowsRequired(FIELD_TEXT, 0) ? 0 : 1;
}

void TableDesignEditor::ApplyType(FieldDesignRow& rRow, uint16_t nPos) const {
  const ListBox& rList = pTypeList->GetListBox();
  const auto nType = static_cast<uint16_t>(rList.GetEntryData(nPos));
  // Picking the same type again must not reset the size: a text field of length 30 stays at 30
  // instead of going back to the limit.
  if (nType == rRow.nType) return;
  const TbxTableObject& rTable = GetTable();
  rRow.aTypeName = rList.GetEntry(nPos);
  rRow.nSize = rTable.GetLimit(nType);
  // The order of the cases matters. A row that had no type gets the default flag, a flag the new
  // type does not allow is dropped, and only then does a field that was an autovalue become
  // required.
  if (rRow.nType == FIELD_NONE)
    rRow.bRequired = rTable.AllowsRequired(nType, rRow.nSize) ? 0 : 1;
  else if (rRow.bRequired && !rTable.TypeAllowsRequired(nType, rRow.nSize))
    rRow.bRequired = 0;
  else if (rRow.nType == FIELD_AUTOVALUE)
    rRow.bRequired = 1;
  // Assigned last because the cases above compare with the old type.
  rRow.nType = nType;
}

// A refused text leaves the row untouched. The upper bound is not checked here but in
// BuildFieldList, against the connection's limit.
bool TableDesignEditor::ApplyLength(FieldDesignRow& rRow, const String& rText) {
  // Only a decimal length from 1 up: anything else would make a field the engine refuses.
  const std::string a = TbxStd(rText);
  uint32_t nLength = 0;
  // The whole text must be consumed: "50" gives 50, "12a" stops before the end, and "4294967296"
  // is out of range for 32 bits. Blanks and signs are refused too.
  const auto [pEnd, eError] = std::from_chars(a.data(), a.data() + a.size(), nLength);
  if (a.empty() || eError != std::errc() || pEnd != a.data() + a.size() || nLength == 0)
    return false;
  rRow.nSize = nLength;
  rRow.aSizeText = rText;
  return true;
}

// Meant for number rows, where nSize holds the subtype. A required flag the new subtype does not
// allow is cleared, which SaveEditCell detects to repaint that cell.
void TableDesignEditor::ApplySubtype(FieldDesignRow& rRow, uint16_t nPos) const {
  const uint32_t nSubtype = pSubtypeList->GetListBox().GetEntryData(nPos);
  if (nSubtype == rRow.nSize) return;
  rRow.nSize = nSubtype;
  if (rRow.bRequired && !GetTable().TypeAllowsRequired(FIELD_NUMBER, nSubtype))
    rRow.bRequired = 0;
}

// Moves the value of the active cell into its row. False means the input was refused and the row
// is unchanged; having no row or a read-only grid counts as success.
bool TableDesignEditor::SaveEditCell() {
  FieldDesignRow* p = GetEditRecord();
  if (!p || !IsEditable()) return true;
  const int32_t nRow = GetEditRow();
  switch (GetEditColumnId()) {
    case TABLEDESIGN_NAME: {
      const uint16_t nOldType = p->nType;
      ApplyName(*p, pNameEdit->GetText());
      pNameEdit->ClearModifyFlag();
      // A first name also fills in type, size and required flag, so those cells are out of date on
      // screen.
      if (nOldType != p->nType)
        for (uint16_t n : {TABLEDESIGN_TYPE, TABLEDESIGN_SIZE, TABLEDESIGN_REQUIRED})
          RepaintCell(nRow, n);
      return true;
    }
    case TABLEDESIGN_TYPE: {
      const uint16_t nPos = LookupEntry(pTypeList->GetListBox(), pTypeList->GetCellText());
      if (nPos == LISTBOX_ENTRY_NOTFOUND) return false;
      const uint16_t nOldType = p->nType;
      ApplyType(*p, nPos);
      pTypeList->GetEdit().ClearModifyFlag();
      if (nOldType != p->nType) {
        RepaintCell(nRow, TABLEDESIGN_SIZE);
        RepaintCell(nRow, TABLEDESIGN_REQUIRED);
      }
      return true;
    }
    case TABLEDESIGN_SIZE:
      if (p->nType == FIELD_TEXT) {
        if (!ApplyLength(*p, pLengthEdit->GetText())) {
          Sound::Beep(SOUND_WARNING);
          return false;
        }
        pLengthEdit->ClearModifyFlag();
      } else if (p->nType == FIELD_NUMBER) {
        const uint16_t nPos = LookupEntry(pSubtypeList->GetListBox(), pSubtypeList->GetCellText());
        if (nPos == LISTBOX_ENTRY_NOTFOUND) return false;
        // Kept because ApplySubtype may clear the flag, and the required cell is repainted only if
        // it did.
        const uint8_t bWasRequired = p->bRequired;
        ApplySubtype(*p, nPos);
        if (bWasRequired != p->bRequired) RepaintCell(nRow, TABLEDESIGN_REQUIRED);
        pSubtypeList->GetEdit().ClearModifyFlag();
      }
      return true;
    case TABLEDESIGN_REQUIRED:
      p->bRequired = pRequiredBox->GetState() ? 1 : 0;
      pRequiredBox->bSavedState = p->bRequired;
      return true;
    default: return true;
  }
}

// ---- Undo -----------------------------------------------------------------------------------

void TableDesignEditor::WriteBack(FieldDesignRow& rRow, uint16_t nColumn) {
  // The pending value goes into the row the step takes away, by the rules of a save, so that
  // the opposite step brings back a consistent row with the edit in it.
  switch (nColumn) {
    case TABLEDESIGN_NAME: ApplyName(rRow, pNameEdit->GetText()); break;
    case TABLEDESIGN_TYPE: {
      const uint16_t nPos = FindEntry(pTypeList->GetListBox(), pTypeList->GetCellText());
      // Text that matches no entry leaves the row's type as it was.
      if (nPos != LISTBOX_ENTRY_NOTFOUND) ApplyType(rRow, nPos);
      break;
    }
    case TABLEDESIGN_SIZE:
      if (rRow.nType == FIELD_TEXT) {
        // The typed text is kept even if it is no length: with "abc", aSizeText becomes "abc"
        // while nSize keeps the last valid value.
        rRow.aSizeText = pLengthEdit->GetText();
        (void)ApplyLength(rRow, rRow.aSizeText);
      } else if (rRow.nType == FIELD_NUMBER) {
        rRow.aSizeText = pSubtypeList->GetCellText();
        const uint16_t nPos = FindEntry(pSubtypeList->GetListBox(), rRow.aSizeText);
        if (nPos != LISTBOX_ENTRY_NOTFOUND) ApplySubtype(rRow, nPos);
      }
      break;
    case TABLEDESIGN_REQUIRED: rRow.bRequired = pRequiredBox->GetState() ? 1 : 0; break;
    default: break;
  }
}

void TableDesignEditor::RepaintDifferences(const FieldDesignRow& rOld, const FieldDesignRow& rNew,
                                           int32_t nRow) {
  if (!(rOld.aName == rNew.aName)) RepaintCell(nRow, TABLEDESIGN_NAME);
  // A new type changes the meaning of the size as well, so both cells are repainted even if nSize
  // is the same number.
  if (!(rOld.aTypeName == rNew.aTypeName) || rOld.nType != rNew.nType) {
    RepaintCell(nRow, TABLEDESIGN_TYPE);
    RepaintCell(nRow, TABLEDESIGN_SIZE);
  } else if (!(rOld.aSizeText == rNew.aSizeText) || rOld.nSize != rNew.nSize) {
    RepaintCell(nRow, TABLEDESIGN_SIZE);
  }
  if (rOld.bRequired != rNew.bRequired) RepaintCell(nRow, TABLEDESIGN_REQUIRED);
}

// ---- Saving ---------------------------------------------------------------------------------

bool TableDesignEditor::BuildFieldList(std::vector<FieldDescription>& rList, String& rError) {
  rList.clear();
  // CommitRecord tells two failures apart by this text: empty means the editor is read-only or a
  // cell refused its value, anything else is a message still to be shown.
  rError = String();
  if (!IsEditable()) return false;
  // A pending edit goes into its row first, otherwise the list would lack what the user sees in
  // the cell.
  if (IsEditing() && GetController()->HasChanged() && !SaveCell()) return false;
  const TbeConnection* pConnection = GetConnection();
  // A limit of 0, also used without a connection, switches the matching check off.
  const int32_t nTextLimit = pConnection ? pConnection->GetLimit(TBE_LIMIT_TEXT_LENGTH) : 0;
  const int32_t nFieldLimit = pConnection ? pConnection->GetLimit(TBE_LIMIT_COLUMNS) : 0;
  for (const auto& xRow : aRows) {
    const FieldDesignRow& r = *xRow;
    // Rows without a type are blank lines of the grid, not faulty fields.
    if (r.nType == FIELD_NONE) continue;
    if (!r.aName.Len()) {
      // The checks stop at the first fault. Names are compared with the fields already accepted,
      // so of two equal names the lower row is reported.
      rError = ResourceString(TbxResId(kErrorNoName));
    } else if (std::any_of(rList.begin(), rList.end(),
                           [&](const FieldDescription& f) { return f.aName == r.aName; })) {
      rError = MessageText(kErrorDuplicate, r.aName);
    } else if (!IsFieldName(r.aName)) {
      rError = Replaced(kErrorBadName, {{"#", r.aName}});
    } else if (r.nType == FIELD_TEXT && nTextLimit > 0 &&
               r.nSize > static_cast<uint32_t>(nTextLimit)) {
      rError = Replaced(kErrorTextTooLong, {{"#1", Decimal(static_cast<uint32_t>(nTextLimit))},
                                            {"#2", r.aName}});
    } else {
      // Only the field description part of the row is copied, so the list does not depend on the
      // rows afterwards.
      rList.push_back(static_cast<const FieldDescription&>(r));
      continue;
    }
    // Callers get a complete list or an empty one, not the fields up to the fault.
    rList.clear();
    return false;
  }
  if (rList.empty()) {
    rError = ResourceString(TbxResId(kErrorNoFields));
  } else if (nFieldLimit > 0 && rList.size() > static_cast<size_t>(nFieldLimit)) {
    rError = Replaced(kErrorTooManyFields, {{"#", Decimal(static_cast<uint32_t>(nFieldLimit))}});
  } else {
    return true;
  }
  rList.clear();
  return false;
}

// True means the caller may go on, not that something was saved: it is also the result for a
// read-only grid, an unchanged table and the answer No.
bool TableDesignEditor::CommitRecord(bool bClosing) {
  if (!IsEditable()) return true;
  TbxTableObject& rTable = GetTable();
  std::vector<FieldDescription> aList;
  String aError;
  const bool bBuilt = BuildFieldList(aList, aError);
  // A cell that cannot be left has told the user already.
  if (!bBuilt && !aError.Len()) return false;
  // On closing, the message waits until the user has chosen to save; after a No the faulty design
  // is dropped without it.
  if (!bBuilt && !bClosing) {
    ShowErrorText(aError);
    return false;
  }
  // A stored table is left alone only if the fields match and there is no undo step. A new table
  // goes on even when nothing was edited.
  if (bBuilt && !rTable.IsNew() && rTable.IsFieldListUnchanged(aList) &&
      !GetUndoManager().HasUndoStep())
    return true;
  const String aQuestion = MessageText(rTable.IsNew() ? kAskSaveNew : kAskSaveStored,
                                       rTable.GetName());
  // Saving a new table without closing asks nothing and counts as a yes.
  int16_t nAnswer = RET_YES;
  if (bClosing)
    nAnswer = AskQuestion(aQuestion, false);
  else if (!rTable.IsNew())
    nAnswer = AskQuestion(aQuestion, true);
  if (nAnswer == RET_CANCEL) return false;
  if (nAnswer == RET_NO) return true;
  if (!bBuilt) {
    ShowErrorText(aError);
    return false;
  }
  // If the table refuses the list, the rows and undo steps stay for another try.
  if (!rTable.SetFields(aList)) return false;
  GetUndoManager().Clear();
  InvalidateDesignSlots();
  if (TbxTableDocSh* pDocument = GetDocument()) (void)pDocument->Save();
  // A table that was new is stored now, so from here on only the data source's ability to alter
  // tables counts. Where that is missing, the open cell is closed as well.
  SetEditable(HasCapability(TBE_CAN_ALTER_TABLES));
  if (!IsEditable() && IsEditing()) EndCellEdit(GetEditRow(), GetEditColumnId());
  GetDesignToolBox().EnableItem(DESIGN_ITEM_INDEXES);
  return true;
}
