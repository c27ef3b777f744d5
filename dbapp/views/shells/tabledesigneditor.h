// TableDesignEditor: the window of the table design view. Each row defines one field (name,
// type, size or subtype, required); the rows are a working copy of the table's field list
// that a save turns into a new list the table object creates the table with or changes its
// definition to. A data source that cannot change stored tables shows a stored table's fields
// read-only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "views/shells/designeditor.h"
#include "views/shells/fielddesignrow.h"

class CheckBoxCellController;
class CheckBoxCellWindow;
class Edit;
class EditCellController;
class EditListCellWindow;
class ListBoxCellController;

enum TableDesignColumn : uint16_t {
  TABLEDESIGN_NAME = 1,
  TABLEDESIGN_TYPE = 2,
  TABLEDESIGN_SIZE = 3,
  TABLEDESIGN_REQUIRED = 4,
};

class TableDesignEditor : public DesignEditor<FieldDesignRow> {
 public:
  TableDesignEditor(Window* pParentWindow, TbxTableObject& rTable, TbxTableViewSh* pNewShell);

  // The save; bClosing when the view is about to close (the question is asked first).
  ~TableDesignEditor() override;

  bool CommitRecord(bool bClosing) override;
  // The rows as a field list; false with the message in rError when a row is wrong (or, with
  // an empty message, when nothing can be edited).
  bool BuildFieldList(std::vector<FieldDescription>& rList, String& rError);

  EditListCellWindow* GetTypeList() const { return pTypeList.get(); }
  EditListCellWindow* GetSubtypeList() const { return pSubtypeList.get(); }
  Edit* GetNameEdit() const { return pNameEdit.get(); }
  Edit* GetLengthEdit() const { return pLengthEdit.get(); }
  CheckBoxCellWindow* GetRequiredBox() const { return pRequiredBox.get(); }

  // ---- EditBrowseBox ----
  void InitializeGrid() override;
  String GetCellText(int32_t nRow, uint16_t nColumnId) const override;
  void DrawCell(OutputDevice& rDevice, const Rectangle& rRect, uint16_t nColumnId) override;
  CellController* ControllerForCell(int32_t nRow, uint16_t nColumnId) override;
  void InitCell(CellController& rController, int32_t nRow, uint16_t nColumnId) override;

 protected:
  bool SaveEditCell() override;
  bool IsTableReady() const override;
  void WriteBack(FieldDesignRow& rRow, uint16_t nColumn) override;
  void RepaintDifferences(const FieldDesignRow& rOld, const FieldDesignRow& rNew,
                          int32_t nRow) override;

 private:
  void CreateCellWindows();
  // The changes of a cell applied to a row: a name (a first name makes a text row), a type
  // list position with the required rules, a length text (false when it is no length from 1
  // up), a subtype list position.
  void ApplyName(FieldDesignRow& rRow, const String& rName) const;
  void ApplyType(FieldDesignRow& rRow, uint16_t nPos) const;
  static bool ApplyLength(FieldDesignRow& rRow, const String& rText);
  void ApplySubtype(FieldDesignRow& rRow, uint16_t nPos) const;

  std::unique_ptr<Edit> pNameEdit;
  std::unique_ptr<EditListCellWindow> pTypeList;
  std::unique_ptr<CheckBoxCellWindow> pRequiredBox;
  std::unique_ptr<Edit> pLengthEdit;
  std::unique_ptr<EditListCellWindow> pSubtypeList;
  CountedRef<EditCellController> xNameController;
  CountedRef<ListBoxCellController> xTypeController;
  CountedRef<CheckBoxCellController> xRequiredController;
  CountedRef<EditCellController> xLengthController;
  CountedRef<ListBoxCellController> xSubtypeController;
};
