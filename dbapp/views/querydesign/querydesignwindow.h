// QueryDesignWindow: the window of the query design view: the table area above a splitter, with
// its two scroll bars, and the design grid below; the add-table dialog while it is open. It
// reads the document's statement into the design and writes the design's statement, and it
// tells its view (the design-modified link) of every change made after loading.
#pragma once

#include <cstdint>
#include <memory>

#include "app/window.h"
#include "controls/scrollbar.h"
#include "controls/splitter.h"
#include "kutils/link.h"
#include "views/dialogs/addtableowner.h"
#include "views/querydesign/querydesign.h"
#include "views/querydesign/querydesigngrid.h"
#include "views/querydesign/querytablearea.h"

class AddTableDialog;
class QueryDesignDocument;

class QueryDesignWindow : public Window, public QueryDesign, public AddTableOwner {
 public:
  QueryDesignWindow(Window* pParentWindow, QueryDesignDocument& rNewDocument);
  ~QueryDesignWindow() override;

  // ---- QueryDesign ----
  TbeConnection* GetConnection() const override;
  QueryAreaModel& GetArea() override { return aArea; }
  QueryGridModel& GetGrid() override { return aGrid; }
  void ShowMessage(uint16_t nId, QueryMessageKind eKind, const String& rArgument) override;
  void AddTable(const String& rQualifier, const String& rTableName, const String& rAlias) override;
  void NotifyModified() override;
  String GetDatabaseFile() const override;
  void RemoveTableFields(const String& rAlias) override;

  // ---- AddTableOwner ----
  bool HasTableWindow() const override { return aArea.GetTableCount() > 0; }
  void CloseAddTableDialog() override;

  // Empties the design and reads the document's statement into it, with no modification
  // notice; the grid then has at least twenty columns.
  void LoadFromStatement();
  String GenerateStatement();
  void ClearDesign();
  // Once, and only with an engine connection.
  void OpenAddTableDialog();
  AddTableDialog* GetAddTableDialog() const { return pAddTable.get(); }

  void SetModifiedHdl(const Link& rLink) { aModifiedHdl = rLink; }
  QueryDesignDocument& GetDocShell() const { return rDocument; }
  QueryTableArea& GetTableArea() { return aArea; }
  QueryDesignGrid& GetDesignGrid() { return aGrid; }
  Splitter& GetSplitter() { return aSplitter; }
  int32_t GetSplitPosition() const { return nSplit; }

  // Lays the panes out at the split position (-1: half the height).
  void Arrange(int32_t nSplitPosition);
  void Resize() override;

 private:
  int32_t OnSplitterMoved(Splitter* pSplitter);
  int32_t OnScroll(ScrollBar* pBar);

  bool bInitialised = false;
  QueryDesignDocument& rDocument;
  QueryTableArea aArea;
  QueryDesignGrid aGrid;
  std::unique_ptr<AddTableDialog> pAddTable;
  Splitter aSplitter;
  ScrollBar aHScroll;
  ScrollBar aVScroll;
  int32_t nSplit = -1;
  int32_t nScrollWidth = 0;
  int32_t nScrollHeight = 0;
  Link aModifiedHdl;
};
