// IndexDesignEditor: the window of the index design view. It lists the indexes of a stored
// table one row per key column (the index's name and unique flag on its first row) and lets
// the user define, change and remove indexes; a save turns the rows into the table object's
// working index list, which the table object then makes the stored one.
#pragma once

#include <cstdint>
#include <memory>

#include "views/shells/designeditor.h"
#include "views/shells/indexdesignrow.h"

class CheckBoxCellController;
class CheckBoxCellWindow;
class Edit;
class EditCellController;
class EditListCellWindow;
class ListBoxCellController;
struct EngineColumn;

enum IndexDesignColumn : uint16_t {
  INDEXDESIGN_NAME = 1,
  INDEXDESIGN_FIELD = 2,
  INDEXDESIGN_ORDER = 3,
  INDEXDESIGN_UNIQUE = 4,
};

class IndexDesignEditor : public DesignEditor<IndexDesignRow> {
 public:
  IndexDesignEditor(Window* pParentWindow, TbxTableObject& rNewTable, TbxTableViewSh* pNewShell);

  ~IndexDesignEditor() override;

  bool CommitRecord(bool bClosing) override;
  // The rows as the table's working index list; false with the message in rError when a row
  // is wrong.
  bool BuildIndexes(String& rError);

  EditListCellWindow* GetFieldList() const { return pFieldList.get(); }
  EditListCellWindow* GetOrderList() const { return pOrderList.get(); }
  Edit* GetNameEdit() const { return pNameEdit.get(); }
  CheckBoxCellWindow* GetUniqueBox() const { return pUniqueBox.get(); }

  // ---- EditBrowseBox ----
  void InitializeGrid() override;
  String GetCellText(int32_t nRow, uint16_t nColumnId) const override;
  void DrawCell(OutputDevice& rDevice, const Rectangle& rRect, uint16_t nColumnId) override;
  CellController* ControllerForCell(int32_t nRow, uint16_t nColumnId) override;
  void InitCell(CellController& rController, int32_t nRow, uint16_t nColumnId) override;

 protected:
  bool SaveEditCell() override;
  bool IsTableReady() const override;
  void WriteBack(IndexDesignRow& rRow, uint16_t nColumn) override;
  void RepaintDifferences(const IndexDesignRow& rOld, const IndexDesignRow& rNew,
                          int32_t nRow) override;

 private:
  void CreateCellWindows();
  bool LoadRows();
  // The table's column of that name; null when there is none.
  const EngineColumn* FindColumn(const String& rName) const;

  std::unique_ptr<Edit> pNameEdit;
  std::unique_ptr<EditListCellWindow> pFieldList;
  std::unique_ptr<CheckBoxCellWindow> pUniqueBox;
  std::unique_ptr<EditListCellWindow> pOrderList;
  CountedRef<EditCellController> xNameController;
  CountedRef<ListBoxCellController> xFieldController;
  CountedRef<CheckBoxCellController> xUniqueController;
  CountedRef<ListBoxCellController> xOrderController;
};
