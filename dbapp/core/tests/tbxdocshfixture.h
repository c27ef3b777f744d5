// What the tests of the query and table documents share: the content fixture with a stored
// query "Young" in "Shop", a "Query" and a "Table" document factory that make the documents
// for the query and table URLs, and two stand-in query views (12229 the SQL text view, 12220
// another) that keep a text and a modified flag, bind their document when they are made and
// count the slot 12232 they are asked; the same view stands in for the table's (12235).
#pragma once

#include <memory>
#include <new>
#include <string>

#include "core/tbxhint.h"
#include "core/tbxquerydocsh.h"
#include "core/tbxqueryobject.h"
#include "core/tbxqueryviewaccess.h"
#include "core/tbxservices.h"
#include "core/tbxtabledocsh.h"
#include "core/tbxtableobject.h"
#include "kotlib/boolitem.h"
#include "kotlib/listener.h"
#include "tavfrm/callmode.h"
#include "tavfrm/idhint.h"
#include "tavfrm/stringhint.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/request.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/viewfactory.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/viewshell.h"
#include "tbxcontentfixture.h"

// The same id goes into the view, as template argument of CreateTestQueryView, and into its
// ViewFactory. The two must stay equal, because IsTextView tells the text view by comparing nId
// with kTextView.
constexpr uint16_t kTextView = 12229;
constexpr uint16_t kOtherView = 12220;
constexpr uint16_t kTableView = 12235;

// The static sits inside an inline function, so the sources that include this header share one
// counter. It comes back by reference so that the slot can raise it and SetUp can set it to 0.
inline int& TablesAsked() {
  static int n = 0;
  return n;
}

inline void ExecuteAddTables(Shell*, Request& r) {
  ++TablesAsked();
  r.Done();
}

inline constexpr SlotRecord aAddTablesSlot[] = {{12232, 0, 12232, 0, SLOT_NO_MASTER, 0,
                                                &ExecuteAddTables, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, &aAddTablesSlot[0], nullptr, 0,
                                                0}};

class TestQueryView final : public ViewShell {
 public:
  // An interface is completed before the shell gets it, and the document is looked up after that.
  // A view with no document, or one of another type, is still made and keeps an empty text.
  TestQueryView(ViewFrame& rOnFrame, uint16_t nNewId)
      : ViewShell(rOnFrame, 0),
        nId(nNewId),
        aInterface(nullptr, "TestQueryView", ResourceId(0), 9100, nullptr, nullptr, aAddTablesSlot,
                   1) {
    (void)aInterface.Complete();
    SetInterface(&aInterface);
    DocumentShell* pDocument = GetDocument();
    if (pDocument && pDocument->IsA(TbxQueryDocSh::StaticType())) {
      auto* pQuery = static_cast<TbxQueryDocSh*>(pDocument);
      // The text is copied only when Init succeeds; after a failure aText stays empty and the view
      // still exists. Later changes of the document's statement do not reach aText from here.
      if (pQuery->Init()) aText = pQuery->GetStatement();
    } else if (pDocument && pDocument->IsA(TbxTableDocSh::StaticType())) {
      (void)static_cast<TbxTableDocSh*>(pDocument)->Init();
    }
  }
  const SlotInterface* GetInterface() const override { return &aInterface; }

  uint16_t nId;
  String aText;
  bool bModified = false;

 private:
  SlotInterface aInterface;
};

class TestViewAccess final : public TbxQueryViewAccess {
 public:
  // The cast gives null for a shell of another class, so the questions below answer false or an
  // empty string for it and the setters leave it alone.
  static const TestQueryView* As(const Shell& r) { return dynamic_cast<const TestQueryView*>(&r); }
  bool IsQueryView(const Shell& r) const override { return As(r) != nullptr; }
  bool IsTextView(const Shell& r) const override { return As(r) && As(r)->nId == kTextView; }
  String GetStatement(const Shell& r) const override { return As(r) ? As(r)->aText : String(); }
  // Only the text changes; bModified stays as it was, so a caller that wants the view modified has
  // to call SetModified as well.
  void SetStatement(Shell& r, const String& rText) override {
    if (As(r)) static_cast<TestQueryView&>(r).aText = rText;
  }
  bool IsModified(const Shell& r) const override { return As(r) && As(r)->bModified; }
  void SetModified(Shell& r, bool b) override {
    if (As(r)) static_cast<TestQueryView&>(r).bModified = b;
  }
};

// The factory takes a plain function pointer, which can carry no data. With the id as template
// argument, each id gets a function of its own that knows which view to make.
template <uint16_t nId>
ViewShell* CreateTestQueryView(ViewFrame* pFrame, ViewShell*) {
  return new (std::nothrow) TestQueryView(*pFrame, nId);
}
inline void InitNothing() {}

inline DocumentShell* MakeQueryDoc(uint16_t nMode) { return new TbxQueryDocSh(nMode); }
inline DocumentShell* MakeTableDoc(uint16_t nMode) { return new TbxTableDocSh(nMode); }

// The pattern is a template argument for the same reason as the view id. It has to point to an
// array with static storage, which is why the patterns below are namespace constants and not
// literals at the call.
template <const char* pPattern>
void RegisterPatternFilter(DocumentFactory& rFactory) {
  DocumentFilter* p = rFactory.AddFilter(rFactory.GetShortName(), "", 0, 0, "", "", 0, "", "");
  if (p) p->GetData(0)->SetUrlPattern(pPattern);
}
// The two patterns differ only in the word after the '#', and that word decides whether a URL
// belongs to the query or to the table factory.
inline constexpr char kQueryUrls[] = "private:explorer/database/*.pmb#Query:*";
inline constexpr char kTableUrls[] = "private:explorer/database/*.pmb#Table:*";

// Every hint of the module's family seen on the application, as "kind db/name".
struct DocHintLog : Listener {
  // A changed hint is logged with its SQL too, as in "changed Shop/Young SELECT 1", while an
  // updated hint leaves the bare word. A stored entry needs both an id of 5002 and a text; other
  // hints are dropped.
  void Notify(Broadcaster&, const Hint& rHint) override {
    if (rHint.IsA(TbxQueryChangedHint::StaticType())) {
      const auto& r = static_cast<const TbxQueryChangedHint&>(rHint);
      aSeen.push_back("changed " + Str(r.GetDatabase()) + "/" + Str(r.GetQuery()) + " " +
                      Str(r.GetSql()));
    } else if (rHint.IsA(TbxQueryUpdatedHint::StaticType())) {
      aSeen.push_back("updated");
    } else if (rHint.IsA(IdHint::StaticType()) &&
               static_cast<const IdHint&>(rHint).GetId() == 5002 &&
               rHint.IsA(StringHint::StaticType())) {
      aSeen.push_back("stored " + Str(static_cast<const StringHint&>(rHint).GetText()));
    }
  }
  std::vector<std::string> aSeen;
};

class DocShTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // The counter outlives a test, so without this a test would start with the count of the one
    // before it.
    TablesAsked() = 0;
    std::unique_ptr<TbeQueryDescriptor> pStored(pShop->NewQueryDescriptor());
    ASSERT_TRUE(pStored->Create("Young", "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40", false));
    pQueryFactory = std::make_unique<DocumentFactory>("Query");
    pQueryFactory->Init("Query", 0, &MakeQueryDoc, 0);
    pQueryFactory->SetFilterRegistration(&RegisterPatternFilter<kQueryUrls>);
    pQueryFactory->AddViewFactory(new ViewFactory(nullptr, &CreateTestQueryView<kTextView>,
                                                  &InitNothing, kTextView, ResourceId(0)));
    pQueryFactory->AddViewFactory(new ViewFactory(nullptr, &CreateTestQueryView<kOtherView>,
                                                  &InitNothing, kOtherView, ResourceId(0)));
    pTableFactory = std::make_unique<DocumentFactory>("Table");
    pTableFactory->Init("Table", 0, &MakeTableDoc, 1);
    pTableFactory->SetFilterRegistration(&RegisterPatternFilter<kTableUrls>);
    pTableFactory->AddViewFactory(new ViewFactory(nullptr, &CreateTestQueryView<kTableView>,
                                                  &InitNothing, kTableView, ResourceId(0)));
    // The module gets bare pointers while the fixture keeps the ownership, so TearDown has to take
    // them back before it frees the factories.
    pModule->pQueryFactory = pQueryFactory.get();
    pModule->pTableFactory = pTableFactory.get();
    aLayer.pQueryViews = &aAccess;
    // Listening starts last, so that hints sent while "Young" was being stored do not turn up in
    // aSeen.
    aHints.StartListening(App());
  }
  void TearDown() override {
    // Frames and documents go before the factories that made them.
    while (ViewFrame* p = ViewFrame::GetFirst()) p->ForceClose();
    Pump();
    // The module forgets the factories before the base class tears down, and they are freed only
    // after that, so nothing in between can reach a freed factory through the module.
    pModule->pQueryFactory = nullptr;
    pModule->pTableFactory = nullptr;
    ContentTest::TearDown();
    pQueryFactory.reset();
    pTableFactory.reset();
  }

  template <class T>
  CountedRef<T> Content(uint16_t nKind, const char* pName) {
    // When nothing is found the test is marked as failed but runs on with an empty reference,
    // which ShowQuery checks before it shows anything.
    TbxDbObject* p = pModule->OpenContent(pShop, nKind, pName, false);
    EXPECT_TRUE(p && p->IsA(T::StaticType())) << pName;
    return CountedRef<T>(static_cast<T*>(p));
  }
  // The object shown as the explorer shows it: the document in a frame of its own.
  template <class T>
  T* Show(TbxDataObject& rObject) {
    EXPECT_TRUE(rObject.Show(false));
    Pump();
    // The document is found by its type alone. With two query documents open, the one whose frame
    // comes first is returned, whichever object was shown last.
    for (ViewFrame* p = ViewFrame::GetFirst(); p; p = ViewFrame::GetNext(*p))
      if (p->GetDocument() && p->GetDocument()->IsA(T::StaticType()))
        return static_cast<T*>(p->GetDocument());
    return nullptr;
  }
  TbxQueryDocSh* ShowQuery(const char* pName) {
    CountedRef<TbxQueryObject> p = Content<TbxQueryObject>(TBX_CONTENT_QUERY, pName);
    return p ? Show<TbxQueryDocSh>(*p) : nullptr;
  }
  TestQueryView* View(TbxContentDocSh& rDoc) {
    ViewFrame* pFrame = rDoc.GetFirstFrame();
    return pFrame ? dynamic_cast<TestQueryView*>(pFrame->GetViewShell()) : nullptr;
  }
  // Runs a slot of the document as its slot table does.
  static bool Run(TbxDocumentSlots& rDoc, uint16_t nSlot) {
    Request aRequest(nSlot, CALLMODE_NOW);
    rDoc.ExecuteSlot(aRequest);
    // A missing return value and one of another type both give null here. A request that is done
    // without a BoolItem counts as success, one done with false as failure, and one that is not
    // done fails whatever it returned.
    const auto* pResult = dynamic_cast<const BoolItem*>(aRequest.GetReturnValue());
    return aRequest.IsDone() && (!pResult || pResult->GetValue());
  }

  std::unique_ptr<DocumentFactory> pQueryFactory;
  std::unique_ptr<DocumentFactory> pTableFactory;
  TestViewAccess aAccess;
  DocHintLog aHints;
};
