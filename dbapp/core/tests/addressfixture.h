// What the address source's, the address cursor's and the address book's tests share: the
// module in slot 23 over a machine whose configuration folders exist, the creation question
// answered, and address rows written into the source's table.
#pragma once

#include <string>
#include <vector>

#include "core/addressrecord.h"
#include "core/tbxmodule.h"
#include "kotlib/configmanager.h"
#include "tavfrm/configstore.h"
#include "tbelib.h"
#include "tbxfixture.h"
#include "win16.h"

namespace addresstest {

inline std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// The folders of the configuration's defaults: the bookmarks (26), which also hold the new
// source's dBase files, and the database documents (42).
constexpr const char* kBookmarks = "C:\\KNSUITE\\USER\\BOOKMARK";
constexpr const char* kDocument = "C:\\KNSUITE\\USER\\DATABASE\\ADRESSEN.PMB";
constexpr const char* kTableFile = "C:\\KNSUITE\\USER\\BOOKMARK\\ADRESSEN.DBF";

// One address row: company, first name, name, city, e-mail, home page.
struct Row {
  const char* pFirma;
  const char* pVorname;
  const char* pName;
  const char* pOrt;
  const char* pEmail;
  const char* pUrl;
};

inline AddressRecord RecordOf(const Row& r) {
  AddressRecord aRecord;
  aRecord.SetText(ADDRESS_FIRMA, r.pFirma);
  aRecord.SetText(ADDRESS_VORNAME, r.pVorname);
  aRecord.SetText(ADDRESS_NAME, r.pName);
  aRecord.SetText(ADDRESS_ORT, r.pOrt);
  aRecord.SetText(ADDRESS_EMAIL, r.pEmail);
  aRecord.SetText(ADDRESS_URL, r.pUrl);
  return aRecord;
}

class AddressTest : public TbxTest {
 protected:
  void SetUp() override {
    TbxTest::SetUp();
    ASSERT_TRUE(MakeFolders(kBookmarks));
    ASSERT_TRUE(MakeFolders("C:\\KNSUITE\\USER\\DATABASE"));
    pModule = new TbxModule(nullptr, nullptr);
    TbxModuleBase::SetSlotModule(pModule);
    ASSERT_NE(pModule->GetEnvironment(), nullptr);
  }
  ConfigManager& Config() { return *App().GetConfigManager(); }
  // Makes the default source, answering its two questions with Yes; null when it fails.
  TbeDatabase* CreateSource() {
    win16::modal::Reply(win16::IDYES);
    win16::modal::Reply(win16::IDYES);
    TbeDatabase* pDatabase = pModule->OpenAddressSource(true, true);
    return pDatabase;
  }
  // Makes the default source with the rows, in the order given.
  void CreateSourceWith(const std::vector<Row>& rRows) {
    TbeDatabase* pDatabase = CreateSource();
    ASSERT_NE(pDatabase, nullptr);
    for (const Row& r : rRows) {
      std::string aSql = "INSERT INTO Adressen (FIRMA, VORNAME, NAME, ORT, EMAIL, URL) VALUES ('";
      for (const char* p : {r.pFirma, r.pVorname, r.pName, r.pOrt, r.pEmail, r.pUrl}) {
        for (const char* c = p; *c; ++c)
          aSql += *c == '\'' ? std::string("''") : std::string(1, *c);
        aSql += "', '";
      }
      aSql.resize(aSql.size() - 3);
      aSql += ")";
      EXPECT_TRUE(pDatabase->ExecuteNative(aSql)) << aSql;
    }
    pDatabase->Release();
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> aTexts;
    for (const auto& q : win16::modal::Asked()) aTexts.push_back(q.text);
    return aTexts;
  }

  TbxModule* pModule = nullptr;
  DialogAnswers aDialogs;
};

}  // namespace addresstest
