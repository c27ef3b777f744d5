#include "dbsamplejob.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/application.h"
#include "app/systemwindow.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "dbcommand.h"
#include "dbregisterjob.h"
#include "dbsession.h"
#include "core/tbxdbobject.h"
#include "kutils/filestream.h"
#include "tavfrm/callmode.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/frameworkapplication.h"
#include "tbelib.h"
#include "win16.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr uint16_t kSlotEditMode = 6312;
constexpr const char* kSampleFolder = "C:\\DATA\\SAMPLE";
constexpr const char* kCities[] = {"Berlin", "Oslo", "Lyon", "Porto", "Turin"};

struct SampleColumn {
  const char* pName;
  uint16_t nType;
  uint32_t nSize;
  uint8_t nScale;
};

bool MakeTable(TbeDatabase& rDb, const char* pName, std::initializer_list<SampleColumn> aColumns,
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

// The two tables, written by the engine: 20 customers, 50 orders.
bool WriteSample(TbeDatabase& rDb) {
  std::vector<std::string> aCustomers;
  for (int n = 1; n <= 20; ++n)
    aCustomers.push_back("(" + std::to_string(n) + ", 'Customer " + std::to_string(n) + "', '" +
                         kCities[n % 5] + "', 'c" + std::to_string(n) + "@example.org')");
  std::vector<std::string> aOrders;
  for (int n = 1; n <= 50; ++n)
    aOrders.push_back("(" + std::to_string(n) + ", " + std::to_string(n % 20 + 1) + ", " +
                      std::to_string(n * 7 % 100) + "." + std::to_string(n % 10) + "0, " +
                      (n % 3 == 0 ? "0" : "1") + ")");
  return MakeTable(rDb, "CUSTOMER",
                   {{"ID", TBE_TYPE_NUMERIC, 4, 0}, {"NAME", TBE_TYPE_CHAR, 20, 0},
                    {"CITY", TBE_TYPE_CHAR, 20, 0}, {"EMAIL", TBE_TYPE_CHAR, 30, 0}},
                   aCustomers) &&
         MakeTable(rDb, "ORDERS",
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
  for (uint32_t n; (n = aIn.Read(aBlock, sizeof aBlock)) > 0;) aBytes.append(aBlock, n);
  std::ofstream aOut(rTo, std::ios::binary | std::ios::trunc);
  aOut.write(aBytes.data(), static_cast<std::streamsize>(aBytes.size()));
  return !aIn.HasError() && static_cast<bool>(aOut);
}

void Pump() {
  while (Application::AnyInput(0xFFFF)) Application::ProcessPendingMessage();
}

}  // namespace

int RunDbSampleJob(int nArgs, const char* const* ppArgs) {
  DbOptions aOptions;
  std::string aMessage;
  if (!ParseDbOptions(nArgs, ppArgs, false, aOptions, aMessage) || aOptions.aWords.size() != 1) {
    std::fprintf(stderr, "knhost: %s\nusage: knhost db sample DIR\n",
                 aMessage.empty() ? "db sample takes one DIR" : aMessage.c_str());
    return kExitUsage;
  }
  const std::filesystem::path aDir = aOptions.aWords[0];
  std::error_code ec;
  std::filesystem::create_directories(aDir, ec);
  DbSession aSession(std::string(), false);
  if (!aSession.Start(aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  // An empty folder registered as the database, which the engine then fills.
  const std::filesystem::path aEmpty =
      std::filesystem::temp_directory_path(ec) / ("knhost-sample-" + std::to_string(::getpid()));
  std::filesystem::create_directories(aEmpty, ec);
  std::string aFile, aConnection;
  const bool bRegistered = RegisterDatabaseFolder(aSession, aEmpty, "Sample", aFile, aConnection, aMessage);
  std::filesystem::remove_all(aEmpty, ec);
  if (!bRegistered) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  TbxModule& rModule = aSession.GetModule();
  TbeDatabase* pDb = rModule.GetDatabase("Sample", false);
  const bool bWritten = pDb && WriteSample(*pDb);
  if (pDb) pDb->Release();
  if (!bWritten) {
    std::fprintf(stderr, "knhost: the sample tables cannot be written: %s\n",
                 aSession.GetEngineMessage().c_str());
    return kExitFailed;
  }
  for (const char* p : {"CUSTOMER.DBF", "ORDERS.DBF"}) {
    if (!CopyOut(std::string(kSampleFolder) + "\\" + p, aDir / p)) {
      std::fprintf(stderr, "knhost: %s cannot be written into %s\n", p, aDir.string().c_str());
      return kExitFailed;
    }
  }
  std::printf("wrote CUSTOMER.DBF (20 records) and ORDERS.DBF (50 records) into %s\n",
              aDir.string().c_str());
  return 0;
}

int RunDbBrowseJob(int nArgs, const char* const* ppArgs) {
  constexpr const char* kUsage = "usage: knhost db browse DIR TABLE [--edit] -o SHOT.png [--root ROOT]\n";
  bool bEdit = false;
  std::vector<const char*> aArgs;
  for (int i = 0; i < nArgs; ++i) {
    if (std::string(ppArgs[i]) == "--edit")
      bEdit = true;
    else
      aArgs.push_back(ppArgs[i]);
  }
  DbOptions aOptions;
  std::string aMessage;
  if (!ParseDbOptions(static_cast<int>(aArgs.size()), aArgs.data(), false, aOptions, aMessage,
                      true) ||
      aOptions.aWords.size() != 2 || aOptions.aOutput.empty()) {
    std::fprintf(stderr, "knhost: %s\n%s",
                 !aMessage.empty()           ? aMessage.c_str()
                 : aOptions.aOutput.empty() ? "db browse needs -o SHOT.png"
                                            : "db browse takes DIR and TABLE",
                 kUsage);
    return kExitUsage;
  }
  DbSession aSession(aOptions.aRoot, false);
  if (!aSession.Start(aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  std::string aFile, aConnection;
  if (!RegisterDatabaseFolder(aSession, aOptions.aWords[0], "Sample", aFile, aConnection, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  TbxModule& rModule = aSession.GetModule();
  TbxServices* pServices = rModule.GetServices();
  TbeDatabase* pDb = rModule.GetDatabase("Sample", false);
  TbxDbObject* pTable =
      pDb && pServices
          ? pServices->OpenContent(pDb, TBX_CONTENT_TABLE, aOptions.aWords[1].c_str(), false)
          : nullptr;
  if (pDb) pDb->Release();
  if (!pTable) {
    std::fprintf(stderr, "knhost: there is no table \"%s\" in %s\n", aOptions.aWords[1].c_str(),
                 aOptions.aWords[0].c_str());
    return kExitFailed;
  }
  pTable->AddRef();
  WorkWindow aFrame(nullptr, WB_APP | WB_MOVEABLE | WB_CLOSEABLE);
  aFrame.SetText(String(aOptions.aWords[1].c_str()));
  aFrame.SetPositionAndSize(Point(0, 0), Size(640, 480));
  aFrame.Show();
  std::unique_ptr<Window> pGrid(pServices->CreateBrowseWindow(&aFrame, *pTable, nullptr));
  bool bShot = false;
  if (pGrid) {
    // The grid's first size sets it up, the next lays out its navigation bar, as a view
    // placed in its frame gets them.
    const Size aArea = aFrame.GetOutputSizePixel();
    pGrid->SetPositionAndSize(Point(0, 0), Size(aArea.Width() - 1, aArea.Height()));
    pGrid->SetPositionAndSize(Point(0, 0), aArea);
    pGrid->Show();
    pGrid->GrabFocus();
    Pump();
    // The grid with the focus serves the edit-mode slot for the framework.
    if (bEdit)
      (void)FrameworkApplication::Get()->GetDispatcher().Execute(kSlotEditMode, CALLMODE_NOW, {});
    Pump();
    bShot = win16::SaveScreenPng(aOptions.aOutput);
  }
  pGrid.reset();
  Pump();
  pTable->Release();
  if (!bShot) {
    std::fprintf(stderr, "knhost: the grid of %s could not be shown and written to %s\n",
                 aOptions.aWords[1].c_str(), aOptions.aOutput.c_str());
    return kExitFailed;
  }
  std::printf("wrote %s\n", aOptions.aOutput.c_str());
  return 0;
}
