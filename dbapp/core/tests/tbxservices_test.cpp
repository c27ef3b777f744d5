// The module's services: the object offered to the next document, the temporary files of
// forms and reports and the framework's event that ends them, the shared items, and the
// table of operations that forwards to the module.
#include <string>

#include "core/tbxdbobject.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "kotlib/fontlist.h"
#include "kotlib/fontlistitem.h"
#include "kotlib/numberformat/numberformatter.h"
#include "kotlib/numberformat/numberinfoitem.h"
#include "kutils/filesystem.h"
#include "tavfrm/eventhint.h"
#include "tavfrm/shell.h"
#include "tbxfixture.h"

namespace {

// A content object that counts the objects alive.
class TestObject : public TbxDbObject {
 public:
  explicit TestObject(int& rAlive) : TbxDbObject(nullptr, String(), false), rLive(rAlive) { ++rLive; }
  bool IsOpen() const override { return false; }
  bool Open() override { return false; }
  void Close() override {}
  bool Rename(const String&) override { return false; }
  bool IsModified() const override { return false; }
  bool Save() override { return false; }
  bool Delete() override { return false; }

 protected:
  ~TestObject() override { --rLive; }

 private:
  int& rLive;
};

// A document as the framework's event names it: its name is the URL it was opened from.
struct Document : Shell {
  explicit Document(const char* pUrl) { SetName(pUrl); }
};

class ServicesTest : public TbxTest {
 protected:
  void SetUp() override {
    TbxTest::SetUp();
    pModule = new TbxModule(nullptr, nullptr);
    TbxModuleBase::SetSlotModule(pModule);
    pServices = pModule->GetServices();
    ASSERT_NE(pServices, nullptr);
    ASSERT_TRUE(MakeFolders("C:\\TEMP"));
  }
  void Closing(const char* pUrl) {
    Document aDocument(pUrl);
    App().Broadcast(EventHint(FRAMEWORK_EVENT_DOC_CLOSING, &aDocument));
  }
  TbxModule* pModule = nullptr;
  TbxServices* pServices = nullptr;
};

TEST_F(ServicesTest, TheFirstObjectOfferedStaysOfferedUntilReleased) {
  int nAlive = 0;
  auto* pFirst = new TestObject(nAlive);
  auto* pSecond = new TestObject(nAlive);
  pFirst->AddRef();  // the caller's own reference
  pServices->OfferObject(pFirst);
  EXPECT_EQ(pFirst->GetRefCount(), 2u);
  pServices->OfferObject(pSecond);
  EXPECT_EQ(pServices->GetOfferedObject(), pFirst);
  EXPECT_EQ(pSecond->GetRefCount(), COUNTED_FRESH);  // no reference taken
  pSecond->Release();
  EXPECT_EQ(nAlive, 1);
  pServices->ReleaseOfferedObject();
  EXPECT_EQ(pServices->GetOfferedObject(), nullptr);
  EXPECT_EQ(pFirst->GetRefCount(), 1u);
  // An object offered now and never taken goes with the services.
  pServices->OfferObject(pFirst);
  pFirst->Release();
  EXPECT_EQ(nAlive, 1);
  TbxModuleBase::SetSlotModule(nullptr);
  delete pModule;
  EXPECT_EQ(nAlive, 0);
}

TEST_F(ServicesTest, TheCurrentObjectIsHeldUntilTheNextOne) {
  int nAlive = 0;
  auto* pFirst = new TestObject(nAlive);
  auto* pSecond = new TestObject(nAlive);
  pServices->SetBrowsedObject(pFirst);
  pServices->SetBrowsedObject(pSecond);
  EXPECT_EQ(nAlive, 1);  // the first had only the services' reference
  pServices->SetBrowsedObject(pSecond);
  EXPECT_EQ(nAlive, 1);
  pServices->SetBrowsedObject(nullptr);
  EXPECT_EQ(nAlive, 0);
}

TEST_F(ServicesTest, AClosingDocumentTakesItsTemporaryFileAlongAndNoOther) {
  ASSERT_TRUE(WriteFile("C:\\TEMP\\FORM1.HTM", "<html>"));
  ASSERT_TRUE(WriteFile("C:\\TEMP\\FORM2.HTM", "<html>"));
  ASSERT_TRUE(WriteFile("C:\\TEMP\\OTHER.HTM", "<html>"));
  pServices->AddTempFile("C:\\TEMP\\FORM1.HTM");
  pServices->AddTempFile("C:\\TEMP\\FORM2.HTM");
  // A document that is no listed file changes nothing, nor does another event of a listed one.
  Closing("file:///C:/TEMP/OTHER.HTM");
  Closing("private:explorer/database/C:\\DATA\\SHOP.PMB#Form:f");
  Document aForm2("file:///C:/TEMP/FORM2.HTM");
  App().Broadcast(EventHint(FRAMEWORK_EVENT_DOC_SAVED, &aForm2));
  App().Broadcast(EventHint(FRAMEWORK_EVENT_DOC_CLOSING, nullptr));
  EXPECT_EQ(pServices->GetTempFiles().size(), 2u);
  EXPECT_TRUE(FileExists("C:\\TEMP\\FORM2.HTM"));
  Closing("file:///C:/TEMP/FORM2.HTM");
  ASSERT_EQ(pServices->GetTempFiles().size(), 1u);
  EXPECT_EQ(pServices->GetTempFiles()[0], Url(URL_PROTOCOL_FILE, "C:\\TEMP\\FORM1.HTM"));
  EXPECT_FALSE(FileExists("C:\\TEMP\\FORM2.HTM"));
  EXPECT_TRUE(FileExists("C:\\TEMP\\FORM1.HTM"));
  EXPECT_TRUE(FileExists("C:\\TEMP\\OTHER.HTM"));
}

TEST_F(ServicesTest, TheFilesStillListedGoWithTheServices) {
  ASSERT_TRUE(WriteFile("C:\\TEMP\\FORM1.HTM", "<html>"));
  ASSERT_TRUE(WriteFile("C:\\TEMP\\REPORT1.HTM", "<html>"));
  ASSERT_TRUE(WriteFile("C:\\TEMP\\KEEP.HTM", "<html>"));
  pServices->AddTempFile("C:\\TEMP\\FORM1.HTM");
  pServices->AddTempFile("C:\\TEMP\\REPORT1.HTM");
  pServices->AddTempFile("C:\\TEMP\\GONE.HTM");  // deleted already by someone else
  TbxModuleBase::SetSlotModule(nullptr);
  delete pModule;
  EXPECT_FALSE(FileExists("C:\\TEMP\\FORM1.HTM"));
  EXPECT_FALSE(FileExists("C:\\TEMP\\REPORT1.HTM"));
  EXPECT_TRUE(FileExists("C:\\TEMP\\KEEP.HTM"));
}

TEST_F(ServicesTest, TheSharedItemsHandOutTheFormatterAndTheFontList) {
  ASSERT_NE(pServices->GetNumberFormatter(), nullptr);
  ASSERT_NE(pServices->GetNumberInfoItem(), nullptr);
  EXPECT_EQ(pServices->GetNumberInfoItem()->Which(), 10086);
  EXPECT_EQ(pServices->GetNumberInfoItem()->GetFormatter(), pServices->GetNumberFormatter());
  ASSERT_NE(pServices->GetMainWindowInfoItem(), nullptr);
  EXPECT_EQ(pServices->GetMainWindowInfoItem()->Which(), 10022);
  const FontList* pFonts = pServices->GetMainWindowInfoItem()->GetFontList();
  ASSERT_NE(pFonts, nullptr);
  EXPECT_GT(pFonts->Count(), 0);  // the faces of the main window's device
  // The table forwards to the module.
  pServices->BeginBusy();
  pServices->BeginBusy();
  EXPECT_EQ(pModule->GetBusyCount(), 2u);
  pServices->EndBusy();
  EXPECT_EQ(pModule->GetBusyCount(), 1u);
  pServices->ResetBusy();
  EXPECT_EQ(pModule->GetBusyCount(), 0u);
  pServices->SetAddressSource("Shop", "Addresses");
  EXPECT_EQ(pModule->GetAddressTable(), String("Addresses"));
}

}  // namespace
