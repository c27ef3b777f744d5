// The database jobs' sample and grid: the two small sample tables written through the engine,
// and a view that shows a table of a registered database in the data grid as the database
// module's browse window shows it ("knhost db sample", "knhost db browse" and the run steps
// db-sample and db-grid).
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/window.h"
#include "kutils/countedobject.h"
#include "kutils/link.h"

class DbSession;
class TbeDatabase;
class TbxDbObject;
class TbxModule;
class UserEvent;

// A table made through the engine: its columns (nullable), then each of rRows as the
// VALUES of one INSERT (one or more rows in parentheses); false when the engine refuses.
struct SampleColumn {
  const char* pName;
  uint16_t nType;
  uint32_t nSize;
  uint8_t nScale;
};
bool MakeSampleTable(TbeDatabase& rDb, const char* pName,
                     std::initializer_list<SampleColumn> aColumns,
                     const std::vector<std::string>& rRows);

// Writes CUSTOMER.DBF (20 records) and ORDERS.DBF (50 records) through the engine into the
// host folder rDir (made when missing); false with the reason.
bool WriteSampleTables(DbSession& rSession, const std::filesystem::path& rDir, std::string& rWhy);

// The table or query (TBX_CONTENT_*) of the registered database; null with the reason.
CountedRef<TbxDbObject> OpenRegisteredContent(TbxModule& rModule, const std::string& rDatabase,
                                              uint16_t nKind, const std::string& rName,
                                              std::string& rWhy);

class TableGridView final : public Window {
 public:
  // The grid of the table rTable of the registered database rDatabase; null with the reason.
  // With bEdit the grid goes into edit mode once it has the focus, as its slot does.
  static std::unique_ptr<TableGridView> Make(Window* pOwner, TbxModule& rModule,
                                             const std::string& rDatabase,
                                             const std::string& rTable, bool bEdit,
                                             std::string& rWhy);
  TableGridView(Window* pNewParent, CountedRef<TbxDbObject> xNewTable, bool bEdit);
  ~TableGridView() override;

  // The grid fills the view.
  void Resize() override;
  // The focus goes on to the grid.
  void GetFocus() override;
  bool HasGrid() const { return pGrid != nullptr; }

 private:
  int32_t EditModeHdl(void*);

  CountedRef<TbxDbObject> xTable;
  std::unique_ptr<Window> pGrid;
  UserEvent* pEditRequest = nullptr;
  bool bEditPending = false;
  bool bSized = false;
};
