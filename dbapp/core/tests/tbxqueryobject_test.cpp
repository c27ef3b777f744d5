// Queries of a dBase database: stored ones loaded, defined, renamed and deleted with their
// hints; columns from the engine's description with "*" written out and the formats of the
// source tables; and the statement form of a name.
#include <memory>
#include <string>
#include <vector>

#include "core/tbxhint.h"
#include "core/tbxservices.h"
#include "core/tbxqueryobject.h"
#include "core/tbxsizeitem.h"
#include "core/tbxstatementobject.h"
#include "core/tbxtableobject.h"
#include "kotlib/itemset.h"
#include "kotlib/listener.h"
#include "kotlib/stringitem.h"
#include "kotlib/boolitem.h"
#include "kotlib/uint16item.h"
#include "tavfrm/request.h"
#include "tavfrm/shell.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "tbxcontentfixture.h"

namespace {

template <class T>
using Ref = CountedRef<T>;

// Gives -1 both for a missing set and for a set without a width, so a test can tell "no width of
// its own" from a real value.
int Width(const ItemSet* p) {
  const auto* pWidth = p ? p->GetItemOf<TbxSizeItem>(TBX_ITEM_COLUMN_WIDTH, false) : nullptr;
  return pWidth ? pWidth->GetLogic() : -1;
}

std::string Text(const ItemSet* p, uint16_t nWhich) {
  const auto* pItem = p ? p->GetItemOf<StringItem>(nWhich, false) : nullptr;
  return pItem ? Str(pItem->GetValue()) : std::string("<none>");
}

int Position(const ItemSet* p) {
  const auto* pItem = p ? p->GetItemOf<UInt16Item>(TBX_ITEM_POSITION, false) : nullptr;
  return pItem ? pItem->GetValue() : -1;
}

std::vector<std::string> Names(const TbxDataObject& r) {
  std::vector<std::string> a;
  for (const auto& p : r.GetColumns()) a.push_back(Text(p.get(), TBX_ITEM_COLUMN_NAME));
  return a;
}

// The query hints, as "removed Shop/Young" or "renamed Shop/Old".
struct HintLog : Listener {
  // Other hints are dropped before the cast. A query hint that is not a rename is written as
  // "removed".
  void Notify(Broadcaster&, const Hint& rHint) override {
    if (!rHint.IsA(TbxQueryHint::StaticType())) return;
    const auto& r = static_cast<const TbxQueryHint&>(rHint);
    const char* pWhat = rHint.IsA(TbxQueryRenamedHint::StaticType()) ? "renamed " : "removed ";
    aSeen.push_back(pWhat + Str(r.GetDatabase()) + "/" + Str(r.GetQuery()));
  }
  std::vector<std::string> aSeen;
};

// What the framework's open slot was asked: URL, read-only flag, referrer and call mode.
std::vector<std::string>& Opened() {
  // One list for the whole process. A test that reads it has to clear it first.
  static std::vector<std::string> a;
  return a;
}
void ExecuteOpen(Shell*, Request& r) {
  const auto* pUrl = r.GetArgOf<StringItem>(5507);
  const auto* pReferrer = r.GetArgOf<StringItem>(5654);
  const auto* pReadOnly = r.GetArgOf<BoolItem>(5590);
  Opened().push_back((pUrl ? Str(pUrl->GetValue()) : "<none>") + " " +
                     (pReadOnly && pReadOnly->GetValue() ? "ro" : "rw") + " " +
                     (pReferrer ? Str(pReferrer->GetValue()) : "<none>") + " " +
                     std::to_string(r.GetCallMode()));
  r.Done();
}
const SlotRecord aOpenSlot[] = {{5501, 0, 5501, 0, SLOT_NO_MASTER, 0, &ExecuteOpen, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0}};
// Needs to be on the dispatcher to receive slot 5501 and has to be popped before it is destroyed,
// since it owns the interface it registers.
struct OpenShell : Shell {
  OpenShell() : aInterface(nullptr, "Open", ResourceId(0), 9003, nullptr, nullptr, aOpenSlot, 1) {
    EXPECT_TRUE(aInterface.Complete());
    SetInterface(&aInterface);
  }
  SlotInterface aInterface;
};

// Prepares one table and one stored query for all tests: PEOPLE, where only NAME has a width, and
// "Young", which reads NAME and AGE from it. A width of 2000 in a query therefore comes from the
// table.
class QueryTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    aHints.StartListening(App());
    // PEOPLE's NAME has a width of its own.
    Ref<TbxTableObject> p(static_cast<TbxTableObject*>(
        pModule->OpenContent(pShop, TBX_CONTENT_TABLE, "PEOPLE", false)));
    ASSERT_TRUE(p);
    // The change is made on a copy and handed back through SetColumnItem, so the table object
    // learns that column 1 changed and Save has something to write.
    std::unique_ptr<ItemSet> pSet = p->GetColumn(1)->Clone();
    ASSERT_TRUE(pSet->Put(TbxSizeItem(TBX_ITEM_COLUMN_WIDTH, 2000)));
    p->SetColumnItem(*pSet, 1);
    ASSERT_TRUE(p->Save());
    // Created through the engine's descriptor and not through a query object, so the query exists
    // without any format stored for its columns.
    std::unique_ptr<TbeQueryDescriptor> pQuery(pShop->NewQueryDescriptor());
    ASSERT_TRUE(pQuery->Create("Young", "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40", false));
  }
  // Opens by plain name or by the statement form. A failed open gives an empty reference, so
  // callers assert on it before going on.
  Ref<TbxQueryObject> Query(const std::string& rName) {
    TbxDbObject* p = pModule->OpenContent(pShop, TBX_CONTENT_QUERY, rName.c_str(), false);
    EXPECT_TRUE(p && p->IsA(TbxQueryObject::StaticType())) << rName;
    return Ref<TbxQueryObject>(static_cast<TbxQueryObject*>(p));
  }
  HintLog aHints;
};

TEST_F(QueryTest, AStoredQueryLoadsWithTheFormatsOfItsTableColumns) {
  Ref<TbxQueryObject> p = Query("Young");
  ASSERT_TRUE(p);
  EXPECT_EQ(Str(p->GetSql()), "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40");
  EXPECT_EQ(Names(*p), (std::vector<std::string>{"NAME", "AGE"}));
  // The query stored no width itself. It is found through the column's source, NAME in PEOPLE.
  // Columns count from 1.
  EXPECT_EQ(Width(p->GetColumn(1)), 2000);
  EXPECT_EQ(Text(p->GetColumn(1), TBX_ITEM_SOURCE_TABLE), "PEOPLE");
  EXPECT_EQ(Position(p->GetColumn(2)), 2);
  EXPECT_EQ(p->GetFieldDescriptions().size(), 2u);
  EXPECT_EQ(Str(p->GetURL()), "private:explorer/database/C:\\DATA\\SHOP.PMB#Query:Young");
  Ref<TbxStatementObject> pStatement(p->CreateStatement());
  ASSERT_TRUE(pStatement);
  ASSERT_TRUE(pStatement->Open());
  // The statement keeps a link to the query it was made from, which is still held by p here.
  EXPECT_EQ(pStatement->GetOwner(), p.Get());
  EXPECT_EQ(pModule->OpenContent(pShop, TBX_CONTENT_QUERY, "Missing", false), nullptr);
  // OpenContent gives only a null pointer on failure. To read the error record the object is built
  // directly and opened by hand.
  Ref<TbxQueryObject> pMissing(new TbxQueryObject(pShop, "Missing", false, false));
  EXPECT_FALSE(pMissing->Open());
  EXPECT_EQ(pMissing->GetError()->GetMessageId(), TbxErrorRecord::MessageIdOfKind(TBX_ERRORKIND_READ));
  EXPECT_EQ(pModule->GetBusyCount(), 0u);
}

TEST_F(QueryTest, StarsAreWrittenOutAndARenamedColumnKeepsTheQuerysOwnSet) {
  struct Case {
    const char* pSql;
    std::vector<std::string> aNames;
    int nNameWidth;  // of column 1
  };
  // In the third case p.NAME gives one column and q.* two more, hence NAME, NAME, AGE. In the last
  // one column 1 is AGE, which has no width in PEOPLE, hence -1.
  const Case aCases[] = {
      {"SELECT * FROM PEOPLE", {"NAME", "AGE"}, 2000},
      {"SELECT p.* FROM PEOPLE p", {"NAME", "AGE"}, 2000},
      {"SELECT p.NAME, q.* FROM PEOPLE p, PEOPLE q", {"NAME", "NAME", "AGE"}, 2000},
      {"SELECT AGE, NAME FROM PEOPLE", {"AGE", "NAME"}, -1},
  };
  for (const Case& r : aCases) {
    // An empty name and the flag 0 before the text make an unnamed statement that is not native
    // and so gets parsed.
    Ref<TbxQueryObject> p = Query(std::string("\t0\t") + r.pSql);
    ASSERT_TRUE(p) << r.pSql;
    EXPECT_TRUE(p->IsStatementForm());
    EXPECT_EQ(Names(*p), r.aNames) << r.pSql;
    EXPECT_EQ(Width(p->GetColumn(1)), r.nNameWidth) << r.pSql;
  }
  // A stored query whose column is named anew keeps the set the query stored for that name.
  Ref<TbxQueryObject> pNew(static_cast<TbxQueryObject*>(pModule->NewQuery(pShop, "Who", false)));
  ASSERT_TRUE(pNew);
  ASSERT_TRUE(pNew->SetDefinition("SELECT NAME AS WHO FROM PEOPLE", false))
      << Str(pNew->GetError()->GetEngineStatus().GetMessage());
  ASSERT_EQ(Names(*pNew), std::vector<std::string>{"WHO"});
  std::unique_ptr<ItemSet> pSet = pNew->GetColumn(1)->Clone();
  ASSERT_TRUE(pSet->Put(TbxSizeItem(TBX_ITEM_COLUMN_WIDTH, 999)));
  pNew->SetColumnItem(*pSet, 1);
  ASSERT_TRUE(pNew->Save());
  // Let go before the query is opened again, so the width checked below has to come from storage.
  pNew.Reset();
  Ref<TbxQueryObject> pWho = Query("Who");
  ASSERT_TRUE(pWho);
  // 999 and not 2000: the set stored with the query for WHO wins over the format of the source
  // column NAME.
  EXPECT_EQ(Width(pWho->GetColumn(1)), 999);
}

// The form is name, TAB, native flag, TAB, text. The cases take an empty name, an unknown one and
// a stored one in turn.
TEST_F(QueryTest, TheStatementFormOpensItsTextOrTheStoredQueryItNames) {
  // Native text is never parsed: the columns come from the description alone.
  Ref<TbxQueryObject> pNative = Query("\t1\tSELECT NAME FROM PEOPLE");
  ASSERT_TRUE(pNative);
  EXPECT_TRUE(pNative->IsNative());
  EXPECT_EQ(Names(*pNative), std::vector<std::string>{"NAME"});
  // NAME has a width of 2000 in PEOPLE, but without a parse the column cannot be traced to that
  // table, so no width is found.
  EXPECT_EQ(Width(pNative->GetColumn(1)), -1);
  // A name no stored query has: new, with the given text, its TABs kept.
  Ref<TbxQueryObject> pFresh = Query("Fresh\t0\tSELECT NAME,\tAGE FROM PEOPLE");
  ASSERT_TRUE(pFresh);
  EXPECT_TRUE(pFresh->IsNew());
  EXPECT_EQ(Str(pFresh->GetName()), "Fresh");
  // Only the first two TABs separate the parts. The third belongs to the text and is kept.
  EXPECT_EQ(Str(pFresh->GetSql()), "SELECT NAME,\tAGE FROM PEOPLE");
  EXPECT_EQ(Names(*pFresh), (std::vector<std::string>{"NAME", "AGE"}));
  // The name of a stored query: that query, not the given text.
  Ref<TbxQueryObject> pStored = Query("Young\t0\tSELECT AGE FROM PEOPLE");
  ASSERT_TRUE(pStored);
  EXPECT_FALSE(pStored->IsNew());
  EXPECT_EQ(Str(pStored->GetSql()), "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40");
  // Without two TABs the name is a plain name.
  Ref<TbxQueryObject> pPlain(new TbxQueryObject(pShop, "Young\t0", false, false));
  // One TAB leaves no text part, so the whole string "Young\t0" is taken as the name.
  EXPECT_FALSE(pPlain->IsStatementForm());
}

TEST_F(QueryTest, DefineRenameAndDeleteActOnTheStoredQueryAndBroadcast) {
  // Queries and tables share one set of names: "Young" is taken by a query and "PEOPLE" by a
  // table, and both are refused.
  EXPECT_EQ(pModule->NewQuery(pShop, "Young", false), nullptr);
  EXPECT_EQ(pModule->NewQuery(pShop, "PEOPLE", false), nullptr);
  Ref<TbxQueryObject> pNew(static_cast<TbxQueryObject*>(pModule->NewQuery(pShop, "Old", false)));
  ASSERT_TRUE(pNew);
  EXPECT_TRUE(pNew->IsOpen());
  // A new query renames and deletes without the engine; deleting only broadcasts.
  ASSERT_TRUE(pNew->Rename("Older"));
  EXPECT_TRUE(pNew->Delete());
  EXPECT_FALSE(pShop->HasQuery("Older"));
  // The object stays usable after Delete. Setting a definition stores the query for the first
  // time, under its current name "Older", and it stops being new.
  ASSERT_TRUE(pNew->SetDefinition("SELECT AGE FROM PEOPLE", false));
  EXPECT_TRUE(pShop->HasQuery("Older"));
  EXPECT_FALSE(pNew->IsNew());
  // Renaming a query that is not open renames it in the engine.
  Ref<TbxQueryObject> pClosed(static_cast<TbxQueryObject*>(
      pModule->CreateContent(pShop, TBX_CONTENT_QUERY, "Young", false)));
  // CreateContent makes the object without opening it, unlike OpenContent, so the rename below
  // acts on a closed query.
  ASSERT_TRUE(pClosed);
  ASSERT_TRUE(pClosed->Rename("Junior"));
  EXPECT_TRUE(pShop->HasQuery("Junior"));
  EXPECT_FALSE(pShop->HasQuery("Young"));
  // "Older" was stored above, so this name is taken. The rename fails with an error of the rename
  // kind.
  EXPECT_FALSE(pClosed->Rename("Older"));
  EXPECT_EQ(pClosed->GetError()->GetMessageId(), TbxErrorRecord::MessageIdOfKind(TBX_ERRORKIND_RENAME));
  Ref<TbxQueryObject> pOpen = Query("Junior");
  ASSERT_TRUE(pOpen);
  ASSERT_TRUE(pOpen->Delete());
  EXPECT_FALSE(pShop->HasQuery("Junior"));
  // A rename hint carries the new name. The list has four entries because the refused rename to
  // "Older" and the SetDefinition call send none of these hints.
  EXPECT_EQ(aHints.aSeen, (std::vector<std::string>{"renamed Shop/Older", "removed Shop/Older",
                                                    "renamed Shop/Junior", "removed Shop/Junior"}));
  EXPECT_EQ(pModule->GetBusyCount(), 0u);
}

TEST_F(QueryTest, ShowingOffersTheOpenObjectAndOpensItsUrl) {
  OpenShell aShell;
  App().GetDispatcher().Push(aShell);
  Opened().clear();
  Ref<TbxQueryObject> pClosed(static_cast<TbxQueryObject*>(
      pModule->CreateContent(pShop, TBX_CONTENT_QUERY, "Young", false)));
  ASSERT_TRUE(pClosed);
  EXPECT_FALSE(pClosed->Show(true));  // showing never opens
  Ref<TbxQueryObject> p = Query("Young");
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->Show(true));
  EXPECT_TRUE(p->IsShownReadOnly());
  // The open query is left as an offer, which is how a query document finds the object it is to
  // bind to.
  EXPECT_EQ(pModule->GetServices()->GetOfferedObject(), p.Get());
  // The log is read only after Pump, so a request that is still waiting in the event queue is
  // carried out first.
  Pump();
  EXPECT_EQ(Opened(), std::vector<std::string>{
                          "private:explorer/database/C:\\DATA\\SHOP.PMB#Query:Young ro private: 2"});
  // No document takes the offer in this test, so it is released here and does not reach whatever
  // runs next.
  pModule->GetServices()->ReleaseOfferedObject();
  App().GetDispatcher().Pop(aShell);
}

}  // namespace
