// Class factories, the object base's queries and the persistence base.
#include <gtest/gtest.h>

#include "jotest.h"
#include "kutils/allocation.h"

namespace {

// A document class as the suite's modules make them: the persistence base (and through it the
// object base, shared) and a factory of its own made on first request.
class TestDocument : public JoPersist {
 public:
  // The base's factory is an argument, so it is asked for before this one is made. pFactory keeps
  // the result, and later calls answer the same factory.
  static JoFactory* ClassFactory() {
    return JoFactory::Make(pFactory, &Create, "TestDocument", ClassId(), JoPersist::ClassFactory());
  }
  static GlobalName ClassId() {
    return GlobalName(0x2C569F40, 0x3E29, 0x11D0, 0x89, 0xCA, 0x00, 0x80, 0x29, 0xE4, 0xB0, 0xB1);
  }
  // Answers the object as a TestDocument and, if asked, its JoObject part as well. The two
  // addresses may differ, so a caller must turn the untyped pointer back into a TestDocument and
  // nothing else. When the allocation fails both are null.
  static void* Create(JoObject** ppObject) {
    auto* pNew = new (std::nothrow) TestDocument;
    if (ppObject != nullptr) *ppObject = pNew;
    return pNew;
  }
  const JoFactory* GetClassFactory() const override { return ClassFactory(); }
  void* Cast(const JoFactory* pCastFactory) override {
    // The conversion before the pointer loses its type gives this class's own address; factories
    // of the bases go up to JoPersist, which answers for its own part.
    if (pCastFactory == nullptr || pCastFactory == ClassFactory())
      return static_cast<TestDocument*>(this);
    return JoPersist::Cast(pCastFactory);
  }
  // The database documents keep their content elsewhere and are placed nowhere.
  uint32_t GetMiscStatus() const override { return JO_MISC_OWNSTORE | JO_MISC_NOINSERT; }
  bool Save() override {
    return GetStorage() != nullptr && jotest::PutStream(*GetStorage(), "Content", "saved");
  }

  // Clearing the pointer matters as much as the delete: ClassFactory would otherwise go on using a
  // factory that is gone.
  static void Forget() {
    delete pFactory;
    pFactory = nullptr;
  }

 private:
  static JoFactory* pFactory;
};

JoFactory* TestDocument::pFactory = nullptr;

class FactoryTest : public jotest::MachineTest {
 protected:
  // The factory is static and would carry over into the next test, which could then no longer
  // watch it being made.
  void TearDown() override { TestDocument::Forget(); }
};

TEST_F(FactoryTest, AFactoryIsMadeOnceAndRetriedAfterAFailedAllocation) {
  FailAllocationAt(1);
  EXPECT_EQ(TestDocument::ClassFactory(), nullptr);
  EXPECT_TRUE(HasAllocationFailed());
  // Ends the forced failure. The failed request left no factory behind, so the next one starts
  // afresh.
  FailAllocationAt(0);
  JoFactory* pFactory = TestDocument::ClassFactory();
  ASSERT_NE(pFactory, nullptr) << "the next request tries again";
  EXPECT_EQ(TestDocument::ClassFactory(), pFactory);
  EXPECT_EQ(pFactory->GetClassName(), String("TestDocument"));
  EXPECT_EQ(pFactory->GetClassId().GetHexName(), String("2C569F40-3E29-11D0-89CA-008029E4B0B1"));
  // Registered: found by its class id, and gone from the registry when it goes.
  EXPECT_TRUE(pFactory->IsRegistered());
  EXPECT_EQ(JoFactory::Find(TestDocument::ClassId()), pFactory);
  TestDocument::Forget();
  EXPECT_EQ(JoFactory::Find(TestDocument::ClassId()), nullptr);
}

TEST_F(FactoryTest, AttachmentBelowTheBasesIsSeenByTheCast) {
  JoFactory* pFactory = TestDocument::ClassFactory();
  ASSERT_NE(pFactory, nullptr);
  EXPECT_TRUE(pFactory->Is(JoPersist::ClassFactory()));
  EXPECT_TRUE(pFactory->Is(JoObject::ClassFactory()));
  EXPECT_TRUE(JoPersist::ClassFactory()->Is(JoObject::ClassFactory()));
  // Is looks from a class towards its bases and not the other way: a document is a persistent
  // object, but not every persistent object is a document.
  EXPECT_FALSE(JoPersist::ClassFactory()->Is(pFactory));
  EXPECT_FALSE(pFactory->Is(nullptr));

  JoObject* pObject = nullptr;
  auto* pMade = static_cast<TestDocument*>(pFactory->Create(&pObject));
  ASSERT_NE(pMade, nullptr);
  // Holds a count on the object for the length of the test and frees it at the end.
  CountedRef<JoObject> pHeld(pObject);
  EXPECT_EQ(pObject, static_cast<JoObject*>(pMade));
  EXPECT_EQ(pObject->GetClassFactory(), pFactory);
  EXPECT_EQ(pObject->GetClassId(), TestDocument::ClassId());
  // The cast answers each class's own part, the object itself for none.
  EXPECT_EQ(pObject->Cast(nullptr), pMade);
  EXPECT_EQ(pObject->Cast(pFactory), pMade);
  EXPECT_EQ(JoCast<TestDocument>(pObject), pMade);
  // Compared with a converted pointer, since the base's part need not start at the object's own
  // address.
  EXPECT_EQ(JoCast<JoPersist>(pObject), static_cast<JoPersist*>(pMade));
  EXPECT_EQ(JoCast<JoObject>(pObject), pObject);
  JoFactory aOther(nullptr, "Other", GlobalName());
  EXPECT_EQ(pObject->Cast(&aOther), nullptr);
  EXPECT_EQ(aOther.Create(nullptr), nullptr) << "a class without creation function";
  // A failed allocation of an object gives null, and null to the caller's part.
  FailAllocationAt(1);
  // Starts out as a valid pointer, so that a null afterwards must have been written by Create.
  JoObject* pNone = pObject;
  EXPECT_EQ(pFactory->Create(&pNone), nullptr);
  EXPECT_EQ(pNone, nullptr);
  FailAllocationAt(0);
}

TEST_F(FactoryTest, TheDocumentLivesInItsStorage) {
  CountedRef<TestDocument> pDocument(static_cast<TestDocument*>(TestDocument::Create(nullptr)));
  // The two flags together: 4096 + 1.
  EXPECT_EQ(pDocument->GetMiscStatus(), 4097u);
  CountedRef<JoStorage> pNew = new JoStorage("C:\\DATA\\DOC.CFB", 0x0803);
  ASSERT_TRUE(pDocument->InitNew(pNew.Get()));
  EXPECT_EQ(pDocument->GetStorage(), pNew.Get());
  ASSERT_TRUE(pDocument->Save());
  // Save only hands the stream to the storage; the commit writes the file that pRead opens further
  // down.
  ASSERT_TRUE(pNew->Commit());
  pDocument->HandsOff();
  EXPECT_EQ(pDocument->GetStorage(), nullptr);
  // The one count left is pNew's own.
  EXPECT_EQ(pNew->GetRefCount(), 1u) << "the document let it go";

  // There is no such file, so this storage opens with an error, and the document must refuse it
  // both for loading and for saving.
  CountedRef<JoStorage> pMissing = new JoStorage("C:\\DATA\\NONE.CFB", JO_MODE_READ);
  EXPECT_FALSE(pDocument->Load(pMissing.Get()));
  EXPECT_FALSE(pDocument->SaveAs(pMissing.Get()));
  CountedRef<JoStorage> pRead = new JoStorage("C:\\DATA\\DOC.CFB", JO_MODE_READ);
  ASSERT_TRUE(pDocument->Load(pRead.Get()));
  EXPECT_EQ(jotest::StreamBytes(*pDocument->GetStorage(), "Content"), "saved");
  CountedRef<JoStorage> pOther = new JoStorage("C:\\DATA\\OTHER.CFB", 0x0803);
  ASSERT_TRUE(pDocument->SaveAs(pOther.Get()));
  // Read back from the open storage, which already has the stream though nothing has been
  // committed to the file.
  EXPECT_EQ(jotest::StreamBytes(*pOther, "Content"), "saved");
}

}  // namespace
