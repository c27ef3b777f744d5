// QueryTableWindow: a table of the query design shown in the table area: a title line with the
// alias, a close button and the list of the table's fields ("*" first). The window is moved by
// its title line and sized by its border, the area doing the tracking; fields leave the list by
// double click or drag, and a field dropped on another table's entry joins the two.
#pragma once

#include <cstdint>
#include <memory>

#include "app/control.h"
#include "app/window.h"
#include "controls/button.h"
#include "kotlib/controls/treelistbox.h"
#include "views/querydesign/querytablemodel.h"

class QueryTableArea;
class QueryTableWindow;

// The title line: the alias, centred at the top, on the button face.
class QueryTableTitle : public Control {
 public:
  explicit QueryTableTitle(QueryTableWindow& rNewOwner);
  void Paint(const Rectangle& rRect) override;
  void Resize() override;
  void MouseButtonDown(const MouseEvent& rEvent) override;

 private:
  QueryTableWindow& rOwner;
};

// The field list.
class TableFieldListBox : public TreeListBox {
 public:
  explicit TableFieldListBox(QueryTableWindow& rNewOwner);
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void DoubleClick() override;
  void EntriesScrolled() override;
  bool StartDrag(TreeListEntry* pEntry) override;
  bool QueryDropEntry(TreeListEntry* pEntry, DropEvent& rEvent) override;
  bool ExecuteDrop(void* pDropEvent) override;

 private:
  QueryTableWindow& rOwner;
};

class QueryTableWindow : public Window, public QueryTableModel {
 public:
  // The alias and number as the area chose them (QueryAreaModel::ChooseAlias).
  QueryTableWindow(QueryTableArea& rNewArea, const String& rQualifier, const String& rTableName,
                   const String& rAlias, uint32_t nTableNumber);
  ~QueryTableWindow() override;

  // Fills the list from the model's fields.
  void ShowFields();
  // Where, in area coordinates, a join line meets the entry: half an entry above the list when
  // it is scrolled away above, at most the list's bottom when below; 0 for no entry.
  int32_t GetEntryY(int32_t nPosition) const;
  void SetActive(bool bOn);
  bool IsActive() const { return bActive; }
  QueryTableArea& GetArea() const { return rArea; }
  TableFieldListBox& GetFieldList() { return aList; }

  // The border under the mouse: 1 top, 2 bottom, 4 left, 8 right.
  uint16_t GetBorderBits(const Point& rPos) const;
  void MouseMove(const MouseEvent& rEvent) override;
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void Resize() override;

  // Activates the window and puts the focus on its list.
  void Activate();

 private:
  int32_t CloseHdl(Button* pButton);

  QueryTableArea& rArea;
  QueryTableTitle aTitle;
  TableFieldListBox aList;
  PushButton aClose;
  bool bActive = false;
};
