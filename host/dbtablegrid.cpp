/*
 * Makes two small DBF tables through the database engine and copies them to a host folder, and
 * shows one table of a registered database in a grid inside a window. The sample uses a passing
 * registration: an empty folder is registered under a fixed name, the engine writes the tables,
 * the files are read back from the machine, and the registration is dropped. For the grid, Make
 * opens the table, builds the view and then gives it the grid; until then Resize and GetFocus do
 * nothing. Edit mode starts from an event posted at the first focus.
 */
#include "dbtablegrid.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "app/application.h"
#include "core/tbxdbobject.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "dbregisterjob.h"
#include "dbsession.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "tavfrm/callmode.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/frameworkapplication.h"
#include "tbelib.h"

namespace {

constexpr uint16_t kSlotEditMode = 6312;
// The database the sample is written in while it is made; it is unregistered afterwards.
constexpr const char* kSampleDatabase = "KNSAMPLE";
// WriteSampleTables reads the engine's files from here, so this path has to agree with where
// registering kSampleDatabase places the database.
constexpr const char* kSampleFolder = "C:\\DATA\\KNSAMPLE";
// These follow the tables WriteSample makes: a table added there is copied out and removed only
// when its file is listed here.
constexpr const char* kSampleFiles[] = {"CUSTOMER.DBF", "ORDERS.DBF"};
constexpr const char* kCities[] = {"Berlin", "Oslo", "Lyon", "Porto", "Turin"};

// The two tables, written by the engine: 20 customers, 50 orders.
bool WriteSample(TbeDatabase& rDb) {
  std::vector<std::string> aCustomers;
  // The remainder picks one of the five cities: customer 1 gets kCities[1], Oslo, and customer 5
  // wraps round to Berlin.
  for (int n = 1; n <= 20; ++n)
    aCustomers.push_back("(" + std::to_string(n) + ", 'Customer " + std::to_string(n) + "', '" +
                         kCities[n % 5] + "', 'c" + std::to_string(n) + "@example.org')");
  std::vector<std::string> aOrders;
  // Order 1 becomes (1, 2, 7.10, 1) and order 3 becomes (3, 4, 21.30, 0). The customer number n %
  // 20 + 1 stays within 1 to 20, so each order points to a customer that exists.
  for (int n = 1; n <= 50; ++n)
    aOrders.push_back("(" + std::to_string(n) + ", " + std::to_string(n % 20 + 1) + ", " +
                      std::to_string(n * 7 % 100) + "." + std::to_string(n % 10) + "0, " +
                      (n % 3 == 0 ? "0" : "1") + ")");
  return MakeSampleTable(rDb, "CUSTOMER",
                   {{"ID", TBE_TYPE_NUMERIC, 4, 0}, {"NAME", TBE_TYPE_CHAR, 20, 0},
                    {"CITY", TBE_TYPE_CHAR, 20, 0}, {"EMAIL", TBE_TYPE_CHAR, 30, 0}},
                   aCustomers) &&
         MakeSampleTable(rDb, "ORDERS",
                   {{"ID", TBE_TYPE_NUMERIC, 4, 0}, {"CUSTID", TBE_TYPE_NUMERIC, 4, 0},
                    {"AMOUNT", TBE_TYPE_NUMERIC, 8, 2}, {"PAID", TBE_TYPE_BIT, 1, 0}},
                   aOrders);
}

// Copies a file of the machine to the host.
bool CopyOut(const std::string& rDos, const std::filesystem::path& rTo) {
  FileStream aIn(String(rDos.c_str()), STREAM_READ);
  if (!aIn.IsOpen()) return false;
  std::string aBytes;
  char aBlock[4096];
  // A read of 0 bytes ends the loop both at the end of the file and on an error; HasError below
  // tells the two apart.
  for (uint32_t n; (n = aIn.Read(aBlock, sizeof aBlock)) > 0;) aBytes.append(aBlock, n);
  std::ofstream aOut(rTo, std::ios::binary | std::ios::trunc);
  aOut.write(aBytes.data(), static_cast<std::streamsize>(aBytes.size()));
  return !aIn.HasError() && static_cast<bool>(aOut);
}

}  // namespace

// The columns are collected in the descriptor and take effect with Apply, so the inserts have to
// come after it. The name and the rows go into the SQL text as they stand, so a caller passes
// finished tuples with their texts quoted. A refused insert ends the call, and nothing here takes
// back the table or the rows already made.
bool MakeSampleTable(TbeDatabase& rDb, const char* pName,
                     std::initializer_list<SampleColumn> aColumns,
                     const std::vector<std::string>& rRows) {
  std::unique_ptr<TbeTableDescriptor> pTable(rDb.NewTableDescriptor());
  if (!pTable || !pTable->CreateDefinition(pName)) return false;
  for (const SampleColumn& r : aColumns) {
    EngineColumn a;
    a.aName = r.pName;
    a.nType = r.nType;
    a.nSize = r.nSize;
    a.nScale = r.nScale;
    a.nFlags = TBE_COLUMN_NULLABLE;
    pTable->GetColumns()->push_back(a);
  }
  if (!pTable->Apply()) return false;
  for (const std::string& r : rRows)
    if (!rDb.ExecuteNative("INSERT INTO " + std::string(pName) + " VALUES " + r)) return false;
  return true;
}

bool WriteSampleTables(DbSession& rSession, const std::filesystem::path& rDir, std::string& rWhy) {
  std::error_code ec;
  std::filesystem::create_directories(rDir, ec);
  // create_directories also returns false for a folder that was there before, so what counts is
  // whether the folder exists now.
  if (!std::filesystem::is_directory(rDir, ec)) {
    rWhy = "the folder " + rDir.string() + " cannot be made";
    return false;
  }
  // An empty folder registered as a database of its own, which the engine then fills.
  const std::filesystem::path aEmpty =
      std::filesystem::temp_directory_path(ec) / ("knhost-sample-" + std::to_string(::getpid()));
  // The process id in the name keeps two hosts running at the same time out of each other's
  // folder.
  std::filesystem::create_directories(aEmpty, ec);
  std::string aFile, aConnection;
  const bool bRegistered =
      RegisterDatabaseFolder(rSession, aEmpty, kSampleDatabase, aFile, aConnection, rWhy);
  // The folder serves the registration only, since the tables are read from kSampleFolder;
  // removing it before the test below clears it after a failure too.
  std::filesystem::remove_all(aEmpty, ec);
  if (!bRegistered) return false;
  TbxModule& rModule = rSession.GetModule();
  TbeDatabase* pDb = rModule.GetDatabase(kSampleDatabase, false);
  const bool bWritten = pDb && WriteSample(*pDb);
  // Our hold on the database ends before RemoveDatabase below unregisters it.
  if (pDb) pDb->Release();
  if (!bWritten) rWhy = "the sample tables cannot be written: " + rSession.GetEngineMessage();
  // After a failure the loop still runs to its end, so that the machine's files are removed in any
  // case. If CUSTOMER.DBF cannot be copied, ORDERS.DBF is not tried, but both are deleted.
  bool bCopied = bWritten;
  for (const char* p : kSampleFiles) {
    const std::string aDos = std::string(kSampleFolder) + "\\" + p;
    if (bCopied && !CopyOut(aDos, rDir / p)) {
      rWhy = std::string(p) + " cannot be written into " + rDir.string();
      bCopied = false;
    }
    // The machine keeps nothing of the sample: a second one is made afresh.
    (void)RemoveFile(String(aDos.c_str()));
  }
  (void)rModule.RemoveDatabase(kSampleDatabase, false);
  return bCopied;
}

CountedRef<TbxDbObject> OpenRegisteredContent(TbxModule& rModule, const std::string& rDatabase,
                                              uint16_t nKind, const std::string& rName,
                                              std::string& rWhy) {
  TbxServices* pServices = rModule.GetServices();
  TbeDatabase* pDb = rModule.GetDatabase(String(rDatabase.c_str()), false);
  if (!pDb || !pServices) {
    rWhy = "no database is registered as \"" + rDatabase + "\"";
    return CountedRef<TbxDbObject>();
  }
  // The database reference is needed for this call only; what the caller holds afterwards is the
  // object.
  CountedRef<TbxDbObject> xObject(pServices->OpenContent(pDb, nKind, String(rName.c_str()), false));
  pDb->Release();
  if (!xObject)
    rWhy = "the database \"" + rDatabase + "\" has no " +
           (nKind == TBX_CONTENT_TABLE ? "table" : "query") + " \"" + rName + "\"";
  return xObject;
}

// The table is opened first, so a wrong name gives its reason before any window is made. The view
// has to exist before the grid that is made on it; when the grid fails, returning null destroys
// the view and lets go of the table.
std::unique_ptr<TableGridView> TableGridView::Make(Window* pOwner, TbxModule& rModule,
                                                   const std::string& rDatabase,
                                                   const std::string& rTable, bool bEdit,
                                                   std::string& rWhy) {
  CountedRef<TbxDbObject> xTable =
      OpenRegisteredContent(rModule, rDatabase, TBX_CONTENT_TABLE, rTable, rWhy);
  if (!xTable) return nullptr;
  // Not null here, because OpenRegisteredContent gives no object without the services.
  TbxServices* pServices = rModule.GetServices();
  auto pView = std::make_unique<TableGridView>(pOwner, xTable, bEdit);
  pView->pGrid.reset(pServices->CreateBrowseWindow(pView.get(), *xTable, nullptr));
  if (!pView->pGrid) {
    rWhy = "the table \"" + rTable + "\" cannot be shown in the grid";
    return nullptr;
  }
  pView->pGrid->Show();
  return pView;
}

TableGridView::TableGridView(Window* pNewParent, CountedRef<TbxDbObject> xNewTable, bool bEdit)
    : Window(pNewParent, 0), xTable(std::move(xNewTable)), bEditPending(bEdit) {}

TableGridView::~TableGridView() {
  // An event still waiting would otherwise call EditModeHdl on a destroyed view.
  if (pEditRequest) Application::RemoveUserEvent(pEditRequest);
  // The grid goes before the table it shows.
  pGrid.reset();
}

void TableGridView::Resize() {
  if (!pGrid) return;
  // With an area of 640 by 400 the first call sets 639 by 400 and then 640 by 400, so the second
  // size is a real change; later calls set the full size only.
  const Size aArea = GetOutputSizePixel();
  // The grid's first size sets it up, the next lays out its navigation bar, as a view placed
  // in its frame gets them.
  if (!bSized) pGrid->SetPositionAndSize(Point(0, 0), Size(aArea.Width() - 1, aArea.Height()));
  bSized = true;
  pGrid->SetPositionAndSize(Point(0, 0), aArea);
}

void TableGridView::GetFocus() {
  if (!pGrid) return;
  pGrid->GrabFocus();
  // The slot runs from a posted event, after this handler has returned. The handle keeps a second
  // focus from posting another event while one is waiting.
  if (bEditPending && !pEditRequest)
    pEditRequest =
        Application::PostUserEventLink(Link::Create<&TableGridView::EditModeHdl>(this), 0);
}

int32_t TableGridView::EditModeHdl(void*) {
  // The event has been delivered, so its handle is cleared before the destructor could try to
  // remove it. Clearing bEditPending makes this a single attempt: a later focus does not ask for
  // edit mode again, even if no framework application was there.
  pEditRequest = nullptr;
  bEditPending = false;
  // The grid with the focus serves the edit-mode slot for the framework.
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    (void)pApp->GetDispatcher().Execute(kSlotEditMode, CALLMODE_NOW, {});
  return 0;
}
