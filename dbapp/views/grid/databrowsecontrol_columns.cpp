// The data grid's columns and look from the browsed object's format items, the widths and row
// height written back, the context menus with their format dialogs, and the drags out of the
// grid.
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/commandevent.h"
#include "app/dragserver.h"
#include "app/menu.h"
#include "app/messagedialog.h"
#include "app/pointer.h"
#include "core/fieldtype.h"
#include "core/fieldtypeitem.h"
#include "core/tableformatpool.h"
#include "core/tbxcursorobject.h"
#include "core/tbxdataobject.h"
#include "core/tbxmodule.h"
#include "core/tbxresid.h"
#include "core/tbxsizeitem.h"
#include "foundation/font.h"
#include "foundation/mapmode.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "koxlib/coloritem.h"
#include "koxlib/fontheightitem.h"
#include "koxlib/fontitem.h"
#include "koxlib/outlineitem.h"
#include "koxlib/postureitem.h"
#include "koxlib/shadowitem.h"
#include "koxlib/strikeoutitem.h"
#include "koxlib/underlineitem.h"
#include "koxlib/weightitem.h"
#include "views/dialogs/browsesizedialog.h"
#include "views/dialogs/columnformatdialog.h"
#include "views/grid/browsememocellwindow.h"
#include "views/grid/databrowsecontrol.h"
#include "views/grid/datadragformats.h"

namespace {

// The drag pointers and option bits: every drag out of the grid copies.
constexpr uint16_t kPointerMove = 27;
constexpr uint16_t kPointerCopy = 28;
constexpr uint16_t kPointerLink = 29;
// 6 holds kDragCopy's bit 2 together with a further bit 4. Only the drag of rows passes it; the
// two field drags pass 2 alone.
constexpr uint16_t kDragCopyLink = 6;
constexpr uint16_t kDragCopy = 2;
// The format dialog's pages for a column: alignment alone for memo and "other" columns.
constexpr uint16_t kFieldOther = 10;

String Title(const std::string& r) { return String(r.c_str()); }

}  // namespace

// ---- Columns ----------------------------------------------------------------------------------

void DataBrowseControl::SetupColumns() {
  // A rebuild starts from nothing: the grid columns and aColumnInfos are emptied together, because
  // both are filled by the same loop below and share their ids. Calling this again after the
  // cursor changed is therefore fine, while a column added elsewhere would be lost.
  RemoveColumns();
  aColumnInfos.clear();
  const TbeCursor* pEngine = Cursor();
  xColumns = pEngine ? pEngine->GetColumns() : TbeColumnListRef();
  // The width of a "0" is the unit for the default widths. If it is 8 pixels, the handle column
  // gets 4 * 8 = 32 pixels; the lower bound of 1 covers a font that measures 0.
  const int32_t nZero = GetTextSize(String("0")).Width();
  (void)InsertHandleColumn(std::max(4 * nZero, 1));
  // Without a row description or an open cursor the grid keeps just its handle column, and
  // aColumnInfos stays empty.
  if (!xColumns || !IsCursorOpen()) return;
  const TbxDataObject* pData = DataObject();
  // Entry 0 of the row description is skipped, so a column's index there is also its grid id and
  // its index in a row buffer. Id 0 stays with the handle column, which is why the menus and drags
  // test for 0.
  for (size_t n = 1; n < xColumns->size(); ++n) {
    const EngineColumn& rColumn = (*xColumns)[n];
    ColumnInfo aInfo;
    aInfo.nId = static_cast<uint16_t>(n);
    aInfo.nType = FieldTypeOfColumn(rColumn);
    // The subtype is read for number columns alone; it stays 0 for the others. StoreCellText uses
    // it later to choose the integer range and the storage width.
    if (aInfo.nType == FIELD_NUMBER) aInfo.nSubtype = FieldSizeOfColumn(rColumn);
    // A column the engine does not mark as nullable must have a value before a record is written;
    // CheckRequiredFields reads this flag.
    aInfo.bRequired = (rColumn.nFlags & TBE_COLUMN_NULLABLE) == 0;
    aInfo.nAlignment = aInfo.nType == FIELD_NUMBER || aInfo.nType == FIELD_CURRENCY
                           ? DATACELL_ALIGN_RIGHT
                           : 0;
    aColumnInfos.push_back(aInfo);
    // The object's column set gives the title and a stored width; without one the engine's
    // name stands.
    String aTitle = Title(rColumn.aName);
    int32_t nColumnWidth = 0;
    if (const ItemSet* pSet = pData ? pData->GetColumn(aInfo.nId) : nullptr) {
      if (const auto* pName = pSet->GetItemOf<StringItem>(TBX_ITEM_COLUMN_NAME))
        aTitle = pName->GetValue();
      if (const auto* pSize = pSet->GetItemOf<TbxSizeItem>(TBX_ITEM_COLUMN_WIDTH))
        nColumnWidth = pSize->GetPixel();
    }
    // No stored width, or a stored 0, means the default: the title's width plus four zeros. A
    // title of 60 pixels with an 8 pixel "0" gives 60 + 32 = 92.
    if (nColumnWidth <= 0) nColumnWidth = GetTextSize(aTitle).Width() + 4 * nZero;
    (void)InsertDataColumn(aInfo.nId, aTitle, std::max(nColumnWidth, 1));
  }
}

// Writes a pixel width into the object's format item for the column. It changes an existing width
// item only: a column with no set or no such item is left alone. The method is const because it
// alters the browsed object and no field of the grid.
void DataBrowseControl::StoreColumnWidth(uint16_t nColumnId, int32_t nPixel) const {
  TbxDataObject* pData = DataObject();
  const ItemSet* pSet = pData ? pData->GetColumn(nColumnId) : nullptr;
  const auto* pSize = pSet ? pSet->GetItemOf<TbxSizeItem>(TBX_ITEM_COLUMN_WIDTH) : nullptr;
  if (!pSize) return;
  // The item in the set is read only here, so a copy takes the new value and goes back through
  // SetColumnItem.
  TbxSizeItem aSize(*pSize);
  // The item takes 16 bits, so the width is clamped before the cast: 40000 becomes 32767 instead
  // of wrapping to a negative number.
  aSize.SetPixel(static_cast<int16_t>(std::clamp<int32_t>(nPixel, 0, INT16_MAX)));
  // The change set holds nothing but the width, so the column's other format items are not passed
  // along with it.
  ItemSet aChange(*pData->GetPool(), kColumnRanges);
  if (aChange.Put(aSize)) pData->SetColumnItem(aChange, nColumnId);
}

// The base class runs first, so that GetColumnWidth returns the new width when it is stored. The
// handle column, id 0, has no format item to store into.
void DataBrowseControl::ColumnResized(uint16_t nColumnId) {
  EditBrowseBox::ColumnResized(nColumnId);
  if (nColumnId != 0) StoreColumnWidth(nColumnId, GetColumnWidth(nColumnId));
}

// Although it reads like a query, this also stores the width it returns. Calling it merely to
// measure a column would overwrite the width the object keeps.
int32_t DataBrowseControl::FittingColumnWidth(uint16_t nColumnId) const {
  const int32_t nColumnWidth = EditBrowseBox::FittingColumnWidth(nColumnId);
  StoreColumnWidth(nColumnId, nColumnWidth);
  return nColumnWidth;
}

// ---- Fonts ------------------------------------------------------------------------------------

Font DataBrowseControl::BuildFont(const Font& rBase) const {
  // Starts from a copy of the base font and replaces only the attributes for which the table's set
  // has an item; anything else keeps the base's value. Without a data object or a table set the
  // copy is returned unchanged.
  Font aBuilt(rBase);
  const TbxDataObject* pData = DataObject();
  const ItemSet* pSet = pData ? pData->GetTableFormats() : nullptr;
  if (!pSet) return aBuilt;
  if (const auto* p = pSet->GetItemOf<FontItem>(TBX_ITEM_FONT)) {
    aBuilt.SetFamily(p->GetValue().nFamily);
    aBuilt.SetName(p->GetValue().aName);
    aBuilt.SetStyleName(p->GetValue().aStyleName);
    aBuilt.SetCharSet(p->GetValue().nCharSet);
  }
  if (const auto* p = pSet->GetItemOf<ColorItem>(TBX_ITEM_COLOR)) aBuilt.SetColor(p->GetValue());
  if (const auto* p = pSet->GetItemOf<WeightItem>(TBX_ITEM_WEIGHT)) aBuilt.SetWeight(p->GetValue());
  if (const auto* p = pSet->GetItemOf<PostureItem>(TBX_ITEM_POSTURE)) aBuilt.SetItalic(p->GetValue());
  if (const auto* p = pSet->GetItemOf<UnderlineItem>(TBX_ITEM_UNDERLINE))
    aBuilt.SetUnderline(p->GetValue());
  if (const auto* p = pSet->GetItemOf<ShadowItem>(TBX_ITEM_SHADOW)) aBuilt.SetShadow(p->GetValue());
  if (const auto* p = pSet->GetItemOf<OutlineItem>(TBX_ITEM_OUTLINE))
    aBuilt.SetOutline(p->GetValue());
  if (const auto* p = pSet->GetItemOf<StrikeoutItem>(TBX_ITEM_STRIKEOUT))
    aBuilt.SetStrikeout(p->GetValue());
  if (const auto* p = pSet->GetItemOf<FontHeightItem>(TBX_ITEM_FONT_HEIGHT)) {
    // The item's height is unsigned, so it is capped at INT32_MAX before the cast, which keeps a
    // huge value from turning negative.
    const int32_t nTwips = static_cast<int32_t>(std::min<uint32_t>(p->GetHeight(), INT32_MAX));
    // A twip is a twentieth of a point, so the pixel height depends on the device: 240 twips are
    // 12 points, which is 16 pixels at 96 dpi. The width of 0 leaves the character width to the
    // font.
    const Size aPixels = LogicToPixel(Size(0, nTwips), MapMode(MAP_TWIP));
    aBuilt.SetSize(Size(0, aPixels.Height()));
  }
  return aBuilt;
}

// ---- Format dialogs ---------------------------------------------------------------------------

uint16_t DataBrowseControl::ExecuteMenu(PopupMenu& rMenu, const Point& rPos) {
  // The point arrives in the box's own pixels, but the menu is opened at a screen position.
  return rMenu.Execute(OutputToScreen(rPos));
}

// The caller's value changes only on OK; after a cancel it still holds what was passed in.
bool DataBrowseControl::RunSizeDialog(bool bRowHeight, int32_t& rValue) {
  BrowseSizeDialog aDialog(Application::GetMainWindow(), rValue, bRowHeight);
  if (aDialog.Execute() != RET_OK) return false;
  rValue = aDialog.GetValue();
  return true;
}

std::unique_ptr<ItemSet> DataBrowseControl::RunFormatDialog(const ItemSet& rSet,
                                                            uint16_t nPageBits, bool bTable) {
  ColumnFormatDialog aDialog(this, rSet, DataObject(), nPageBits, bTable);
  if (aDialog.Execute() != RET_OK || !aDialog.GetOutputSet()) return nullptr;
  // The output set belongs to the dialog, which is destroyed on return, so the caller gets a clone
  // it owns.
  return aDialog.GetOutputSet()->Clone();
}

// Runs the format dialog over a clone of the column's set, applies the output to the object,
// stores the column formats and repaints. A cancelled dialog leaves the object untouched.
void DataBrowseControl::EditColumnFormat(uint16_t nColumnId) {
  TbxDataObject* pData = DataObject();
  const ItemSet* pSet = pData ? pData->GetColumn(nColumnId) : nullptr;
  if (!pSet) return;
  const std::unique_ptr<ItemSet> pCopy = pSet->Clone();
  if (!pCopy) return;
  const auto* pType = pCopy->GetItemOf<FieldTypeItem>(TBX_ITEM_FIELD_TYPE);
  // A set without a field type item counts as FIELD_NONE and so gets the fuller page bits, 6.
  const uint16_t nType = pType ? pType->GetValue() : uint16_t{FIELD_NONE};
  const uint16_t nBits = nType == kFieldOther || nType == FIELD_MEMO ? 4 : 6;
  const std::unique_ptr<ItemSet> pOut = RunFormatDialog(*pCopy, nBits, false);
  if (!pOut) return;
  pData->SetColumnItem(*pOut, nColumnId);
  (void)pData->StoreColumnFormats();  // a failure is shown by the object itself
  InvalidateAll();
}

// Lets the user type the width in the item's logical unit, then applies it to the grid column and
// to the object's item. A column without a width item gets no dialog at all.
void DataBrowseControl::EditColumnWidth(uint16_t nColumnId) {
  TbxDataObject* pData = DataObject();
  const ItemSet* pSet = pData ? pData->GetColumn(nColumnId) : nullptr;
  const auto* pSize = pSet ? pSet->GetItemOf<TbxSizeItem>(TBX_ITEM_COLUMN_WIDTH) : nullptr;
  if (!pSize) return;
  TbxSizeItem aSize(*pSize);
  int32_t nValue = aSize.GetLogic();
  if (!RunSizeDialog(false, nValue)) return;
  // The dialog's value is an int32_t, while the item takes 16 bits, so it is clamped to 0 to 32767
  // before the cast.
  aSize.SetLogic(static_cast<int16_t>(std::clamp<int32_t>(nValue, 0, INT16_MAX)));
  ItemSet aChange(*pData->GetPool(), kColumnRanges);
  if (!aChange.Put(aSize)) return;
  // 0 is the default width, from the title. The column takes its width first, so that the
  // dialog's value (which may be that 0) is what stays stored.
  int32_t nColumnWidth = aSize.GetPixel();
  if (nColumnWidth <= 0)
    nColumnWidth =
        GetTextSize(GetColumnTitle(nColumnId)).Width() + 4 * GetTextSize(String("0")).Width();
  (void)SetColumnWidth(nColumnId, std::max(nColumnWidth, 1));
  pData->SetColumnItem(aChange, nColumnId);
}

// The counterpart of EditColumnFormat for the whole table: the accepted set goes to the object
// first, because BuildFont then reads the font items back from there.
void DataBrowseControl::EditTableFormat() {
  TbxDataObject* pData = DataObject();
  const ItemSet* pSet = pData ? pData->GetTableFormats() : nullptr;
  if (!pSet) return;
  const std::unique_ptr<ItemSet> pCopy = pSet->Clone();
  if (!pCopy) return;
  const std::unique_ptr<ItemSet> pOut = RunFormatDialog(*pCopy, 1, true);
  if (!pOut) return;
  pData->SetTableItem(*pOut);
  SetDataFont(BuildFont(GetDataFont()));
  // The memo cell window has a font of its own. Without this line the text being edited would keep
  // the old look while the painted cells take the new one.
  pCells->GetMemo().SetFont(BuildFont(GetDataFont()));
  InvalidateAll();
}

// Works like EditColumnWidth, but on the table's set and with the dialog in its row height form.
// The new height goes to the object, then to the grid in pixels.
void DataBrowseControl::EditRowHeight() {
  TbxDataObject* pData = DataObject();
  const ItemSet* pSet = pData ? pData->GetTableFormats() : nullptr;
  const auto* pSize = pSet ? pSet->GetItemOf<TbxSizeItem>(TBX_ITEM_ROW_HEIGHT) : nullptr;
  if (!pSize) return;
  TbxSizeItem aSize(*pSize);
  int32_t nValue = aSize.GetLogic();
  if (!RunSizeDialog(true, nValue)) return;
  aSize.SetLogic(static_cast<int16_t>(std::clamp<int32_t>(nValue, 0, INT16_MAX)));
  ItemSet aChange(*pData->GetPool(), kTableRanges);
  if (!aChange.Put(aSize)) return;
  pData->SetTableItem(aChange);
  // 0 is the default height, the data font's line + 2.
  SetDataRowHeight(aSize.GetPixel());
}

// ---- Context menus and drag starts ------------------------------------------------------------

bool DataBrowseControl::ShowContextMenu(const Point& rPos) {
  // A negative row together with a data column id is a column title. Column 0 is the handle
  // column, and its menu opens at any height, including the corner beside the titles.
  const uint16_t nColumn = GetColumnAtPoint(rPos);
  const int32_t nRow = GetRowAtPoint(rPos);
  if (nColumn != 0 && nRow < 0 && nColumn < GetColumnCount()) {
    PopupMenu aMenu{TbxResId(DATAGRID_MENU_COLUMN)};
    switch (ExecuteMenu(aMenu, rPos)) {
      case DATAGRID_ENTRY_FORMAT: EditColumnFormat(nColumn); break;
      case DATAGRID_ENTRY_COLUMN_WIDTH: EditColumnWidth(nColumn); break;
      default: break;
    }
    // Returning true means a menu was shown, even if the user cancelled it. Command then stops, so
    // the base class does not handle the same click again.
    return true;
  }
  if (nColumn == 0) {
    PopupMenu aMenu{TbxResId(DATAGRID_MENU_TABLE)};
    // Deleting is offered only in edit mode with at least one selected row, the same two
    // conditions KeyInput sets for the Delete key.
    aMenu.EnableItem(DATAGRID_ENTRY_DELETE, bEditMode && GetSelectRowCount() > 0);
    switch (ExecuteMenu(aMenu, rPos)) {
      case DATAGRID_ENTRY_FORMAT: EditTableFormat(); break;
      case DATAGRID_ENTRY_ROW_HEIGHT: EditRowHeight(); break;
      case DATAGRID_ENTRY_DELETE: DeleteMarkedRows(); break;
      default: break;
    }
    return true;
  }
  return false;
}

void DataBrowseControl::Command(const CommandEvent& rEvent) {
  if (rEvent.nCommand == COMMAND_CONTEXTMENU && rEvent.bMouseEvent &&
      ShowContextMenu(rEvent.aPos))
    return;
  // The place pressed decides what is dragged, in this order: the handle column with rows selected
  // drags the rows, a title with columns selected drags the field, a data cell drags its content.
  // The press cell is recorded even if none of these fits.
  if (rEvent.nCommand == COMMAND_STARTDRAG && !IsInOwnMouseAction()) {
    nPressRow = GetRowAtPoint(rEvent.aPos);
    nPressColumn = GetColumnAtPoint(rEvent.aPos);
    if (nPressColumn == 0 && GetSelectRowCount() > 0)
      PostDrag(DATADRAG_ROWS);
    else if (nPressRow < 0 && GetSelectColumnCount() > 0)
      PostDrag(DATADRAG_FIELD);
    else if (nPressColumn != 0 && nPressRow >= 0)
      PostDrag(DATADRAG_FIELDDATA);
  }
  // Starting a drag does not end the handling: the event still goes on to the base class, unlike a
  // context menu that was shown.
  EditBrowseBox::Command(rEvent);
}

// Lets a cell window start the drag of its cell: the cell is stored first, because the posted
// request carries no position of its own.
void DataBrowseControl::StartFieldDataDrag(int32_t nRow, uint16_t nColumnId) {
  SetPressCell(nRow, nColumnId);
  PostDrag(DATADRAG_FIELDDATA);
}

// The drag is posted, so it runs after the current mouse handling has returned. An older request
// is removed first: one request at most is pending, and the latest kind wins.
void DataBrowseControl::PostDrag(uint16_t nDrag) {
  RemoveRequest(pDragRequest);
  nDragKind = nDrag;
  pDragRequest =
      Application::PostUserEventLink(Link::Create<&DataBrowseControl::DragRequestHdl>(this), 0);
}

int32_t DataBrowseControl::DragRequestHdl(void*) {
  // The event has been delivered, so the pointer is cleared before ExecuteDataDrag, which would
  // otherwise try to remove it.
  pDragRequest = nullptr;
  (void)ExecuteDataDrag(nDragKind);
  return 0;
}

uint16_t DataBrowseControl::RunDrag(uint16_t nMove, uint16_t nCopy, uint16_t nLink,
                                    uint16_t nOptions) {
  return GetDataWindow().ExecuteDrag(Pointer(nMove), Pointer(nCopy), Pointer(nLink), nOptions);
}

// Builds the text for the kind of drag, puts it on the drag server and runs the drag. It returns
// false before any drag starts if the press cell does not fit, the text cannot be made or the data
// is not accepted.
bool DataBrowseControl::ExecuteDataDrag(uint16_t nDrag) {
  // A direct call replaces a drag still waiting in the queue, which would otherwise run a second
  // time afterwards.
  RemoveRequest(pDragRequest);
  if (!xCursor) return false;
  TbeDatabase* pDatabase = xCursor->GetDatabase();
  const String aSource = pDatabase ? Title(pDatabase->GetTitle()) : String();
  if (TbxModule* pModule = TbxModule::Get(); pModule && pDatabase)
    pModule->AddBookmark(Title(pDatabase->GetName()), aSource);
  const String& rObject = xCursor->GetName();
  std::string aBytes;
  uint32_t nFormat = 0;
  switch (nDrag) {
    case DATADRAG_ROWS: {
      std::vector<int32_t> aRows;
      const int32_t nSelected = GetSelectRowCount();
      // If the whole grid is selected, the list stays empty instead of naming each row.
      if (!(nSelected > 0 && nSelected == GetRowCount())) {
        // Grid rows count from 0 and the text's rows from 1, so selected rows 0 and 4 become 1 and
        // 5. The append row is left out because it has no record yet.
        for (int32_t n = FirstSelectedRow(); n >= 0; n = NextSelectedRow())
          if (!IsAppendRow(n)) aRows.push_back(n + 1);
      }
      if (!DataDragFormats::MakeDataText(aSource, rObject, xCursor->GetStatement(), aRows,
                                         aBytes))
        return false;
      nFormat = DataDragFormats::GetDataFormatId();
      break;
    }
    case DATADRAG_FIELD:
      if (nPressColumn == 0 || nPressColumn >= GetColumnCount()) return false;
      if (!DataDragFormats::MakeFieldText(aSource, rObject, GetColumnTitle(nPressColumn), aBytes))
        return false;
      nFormat = DataDragFormats::GetFieldFormatId();
      break;
    case DATADRAG_FIELDDATA: {
      // A row a positioning fallback did not reach has no record of its own.
      if (nPressColumn == 0 || nPressColumn >= GetColumnCount() || nPressRow < 0 ||
          nPressRow >= GetRowCount() || IsAppendRow(nPressRow) || !IsRowAvailable(nPressRow) ||
          !IsRowReached(nPressRow))
        return false;
      // The conditions above end with IsRowAvailable and IsRowReached, in that order: the first
      // moves the cursor to the pressed row and the second confirms it arrived. Only then does
      // xCurrentRow belong to that row.
      const TbeValue* pValue = xCurrentRow->GetValue(nPressColumn);
      String aCell;
      // With a column set the cell is dragged as the object formats it; without one the value's
      // plain string is used, and a null value gives an empty text.
      if (const TbxDataObject* pData = DataObject(); pData && pData->GetColumn(nPressColumn))
        aCell = pData->GetCellText(pValue, nPressColumn, nullptr, false);
      else if (pValue && !pValue->IsNull())
        aCell = Title(pValue->GetString());
      if (!DataDragFormats::MakeFieldDataText(aSource, rObject, GetColumnTitle(nPressColumn),
                                              aCell, aBytes))
        return false;
      nFormat = DataDragFormats::GetFieldDataFormatId();
      break;
    }
    default: return false;
  }
  // Clearing comes first, so that data from an earlier drag is not offered along with this one.
  DragServer::Clear();
  if (!nFormat ||
      !DragServer::AddData(aBytes.data(), static_cast<uint32_t>(aBytes.size()), nFormat))
    return false;
  // Rows show the copy pointer in place of the move pointer, while the field drags show it in
  // place of the link pointer.
  if (nDrag == DATADRAG_ROWS)
    (void)RunDrag(kPointerCopy, kPointerCopy, kPointerLink, kDragCopyLink);
  else
    (void)RunDrag(kPointerMove, kPointerCopy, kPointerCopy, kDragCopy);
  // True says that the drag ran, not that anything was dropped; the drop action is ignored.
  return true;
}
