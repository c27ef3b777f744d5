// What the tests of the content objects share: the module in slot 23, two dBase databases
// ("Shop" and "Other", each with a table PEOPLE of three rows), the parameter prompt the
// views would give (it answers from a list and records what it was asked), and the error
// dialogs answered and recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/tbxmodule.h"
#include "core/tbxparameterprompt.h"
#include "core/tbxviewlayer.h"
#include "tbelib.h"
#include "tbxfixture.h"

inline std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// Answers each question with the next value; an empty optional cancels.
class FakePrompt : public TbxParameterPrompt {
 public:
  bool AskValue(Window*, const String& rName, String& rValue) override {
    aAsked.push_back(Str(rName));
    if (nNext >= aAnswers.size() || aAnswers[nNext] == "<cancel>") {
      ++nNext;
      return false;
    }
    rValue = String(aAnswers[nNext++].c_str());
    return true;
  }
  std::vector<std::string> aAnswers;
  std::vector<std::string> aAsked;
  size_t nNext = 0;
};

class ContentTest : public TbxTest {
 protected:
  void SetUp() override {
    TbxTest::SetUp();
    ASSERT_TRUE(MakeFolders("C:\\KNSUITE\\USER\\BOOKMARK"));
    ASSERT_TRUE(MakeFolders("C:\\DATA\\SHOP"));
    ASSERT_TRUE(MakeFolders("C:\\DATA\\OTHER"));
    ASSERT_TRUE(MakeFolders("C:\\TEMP"));
    pModule = new TbxModule(nullptr, nullptr);
    TbxModuleBase::SetSlotModule(pModule);
    aLayer.pParameterPrompt = &aPrompt;
    pModule->SetViewLayer(&aLayer);
    pShop = Register("C:\\DATA\\SHOP.PMB", "Shop", "typ=DBF;dsn=C:\\DATA\\SHOP;isdir");
    pOther = Register("C:\\DATA\\OTHER.PMB", "Other", "typ=DBF;dsn=C:\\DATA\\OTHER;isdir");
    ASSERT_NE(pShop, nullptr);
    ASSERT_NE(pOther, nullptr);
  }
  void TearDown() override {
    if (pShop) pShop->Release();
    if (pOther) pOther->Release();
    TbxTest::TearDown();
  }

  // The database registered and given a table PEOPLE (NAME, AGE) of three rows.
  TbeDatabase* Register(const char* pFile, const char* pName, const char* pConnection) {
    if (!pModule->AddDatabase(pFile, pName, pConnection, false)) return nullptr;
    TbeDatabase* pDb = pModule->GetDatabase(pName, false);
    if (!pDb) return nullptr;
    std::unique_ptr<TbeTableDescriptor> pTable(pDb->NewTableDescriptor());
    EngineColumn aName;
    aName.aName = "NAME";
    aName.nType = TBE_TYPE_CHAR;
    aName.nSize = 20;
    aName.nFlags = TBE_COLUMN_NULLABLE;
    EngineColumn aAge = aName;
    aAge.aName = "AGE";
    aAge.nType = TBE_TYPE_NUMERIC;
    aAge.nSize = 4;
    if (!pTable->CreateDefinition("PEOPLE")) return pDb;
    pTable->GetColumns()->push_back(aName);
    pTable->GetColumns()->push_back(aAge);
    if (!pTable->Apply()) return pDb;
    for (const char* pRow : {"('Ann', 31)", "('Bob', 25)", "('Cy', 47)"})
      if (!pDb->ExecuteNative(std::string("INSERT INTO PEOPLE VALUES ") + pRow)) break;
    return pDb;
  }

  TbxModule* pModule = nullptr;
  TbeDatabase* pShop = nullptr;
  TbeDatabase* pOther = nullptr;
  FakePrompt aPrompt;
  TbxViewLayer aLayer;
  DialogAnswers aDialogs;
};
