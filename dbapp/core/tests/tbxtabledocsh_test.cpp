// The table document: binding to the offered table, its title, the announcement of a new
// table on its first save, and the database and table hints it follows.
#include <string>
#include <vector>

#include "tbxdocshfixture.h"
#include "win16.h"

namespace {

using TableDocTest = DocShTest;

TEST_F(TableDocTest, AnOfferedTableIsBoundAndTitledAndANewOneAnnouncedOnce) {
  CountedRef<TbxTableObject> pTable = Content<TbxTableObject>(TBX_CONTENT_TABLE, "PEOPLE");
  CountedRef<TbxTableDocSh> pDoc(Show<TbxTableDocSh>(*pTable));
  ASSERT_TRUE(pDoc);
  EXPECT_TRUE(pDoc->IsBound());
  EXPECT_EQ(Str(pDoc->GetTitle()), "Shop.PEOPLE - Table");
  EXPECT_EQ(Str(pDoc->GetName()), "PEOPLE");
  EXPECT_EQ(pDoc->GetUndoManager(), nullptr) << "the views keep their own steps";
  EXPECT_EQ(pDoc->GetFactory(), pTableFactory.get());
  EXPECT_FALSE(pDoc->IsAnnouncePending());
  // A table that is already stored has nothing to announce, so saving it succeeds without sending
  // a hint.
  EXPECT_TRUE(pDoc->Save());
  EXPECT_TRUE(aHints.aSeen.empty());

  CountedRef<TbxTableObject> pNew(
      static_cast<TbxTableObject*>(pModule->NewTable(pShop, "FRESH", false)));
  ASSERT_TRUE(pNew);
  // The offer must stand before Init runs, as that is where the document takes the object it is
  // bound to.
  pModule->GetServices()->OfferObject(pNew.Get());
  CountedRef<TbxTableDocSh> pNewDoc(new TbxTableDocSh(0));
  ASSERT_TRUE(pNewDoc->Init());
  EXPECT_TRUE(pNewDoc->IsAnnouncePending());
  EXPECT_TRUE(pNewDoc->Save());
  // The second save must not repeat the announcement. The recorded list holds one hint, made of
  // the database file and the table name.
  EXPECT_TRUE(pNewDoc->Save());
  EXPECT_EQ(aHints.aSeen, (std::vector<std::string>{"stored C:\\DATA\\SHOP.PMB;FRESH"}));
  pNewDoc->DoClose();
}

TEST_F(TableDocTest, AQueryOfferedToATableDocumentIsRefused) {
  CountedRef<TbxQueryObject> pQuery = Content<TbxQueryObject>(TBX_CONTENT_QUERY, "Young");
  pModule->GetServices()->OfferObject(pQuery.Get());
  CountedRef<TbxTableDocSh> pDoc(new TbxTableDocSh(0));
  // The name is set before Init because the message about the missing data source quotes it.
  pDoc->SetName("Young");
  EXPECT_FALSE(pDoc->Init());
  // The answer is set before Pump runs the message box, which would otherwise have no reply to end
  // it.
  win16::modal::Reply(win16::IDOK);
  Pump();
  EXPECT_EQ(win16::modal::Asked().back().text,
            "There is no data source for \"Young\". The document cannot be opened.");
  EXPECT_TRUE(pDoc->IsClosing());
  // Ending the offer makes the services let go of the query, so it is not left for a later
  // document to pick up.
  pModule->GetServices()->ReleaseOfferedObject();
}

TEST_F(TableDocTest, RenamingOrDroppingTheTableRetitlesOrClosesTheDocument) {
  CountedRef<TbxTableObject> pTable = Content<TbxTableObject>(TBX_CONTENT_TABLE, "PEOPLE");
  CountedRef<TbxTableDocSh> pDoc(Show<TbxTableDocSh>(*pTable));
  ASSERT_TRUE(pDoc);
  // The modified state serves two checks: a rename must leave it set, and dropping the table must
  // close the document in spite of it.
  pDoc->SetModified(true);
  // A stored query of the table's name is another object: its hints pass the table by.
  App().Broadcast(TbxQueryRemovedHint("Shop", "PEOPLE"));
  App().Broadcast(TbxQueryRenamedHint("Shop", "PEOPLE"));
  // The table name alone is not enough for a match; the database named in the hint has to be the
  // document's own.
  App().Broadcast(TbxTableRemovedHint("Other", "PEOPLE"));
  EXPECT_FALSE(pDoc->IsClosing());

  // The test sends no hint of its own here. Renaming the object is enough to retitle the document.
  ASSERT_TRUE(pTable->Rename("PERSONS"));
  EXPECT_EQ(Str(pDoc->GetTitle()), "Shop.PERSONS - Table");
  EXPECT_TRUE(pDoc->IsModified());
  ASSERT_TRUE(pShop->SetTitle("Store"));
  // This hint names the database by its file, not by its title. The document then takes the new
  // title from the database, which is why SetTitle comes first.
  App().Broadcast(TbxDbRenamedHint("C:\\DATA\\SHOP.PMB"));
  EXPECT_EQ(Str(pDoc->GetTitle()), "Store.PERSONS - Table");
  ASSERT_TRUE(pTable->Delete());
  EXPECT_TRUE(pDoc->IsClosing());
  EXPECT_EQ(ViewFrame::GetFirst(pDoc.Get()), nullptr);
}

TEST_F(TableDocTest, RemovingTheDatabaseClosesTheTableDocument) {
  CountedRef<TbxTableObject> pTable = Content<TbxTableObject>(TBX_CONTENT_TABLE, "PEOPLE");
  CountedRef<TbxTableDocSh> pDoc(Show<TbxTableDocSh>(*pTable));
  ASSERT_TRUE(pDoc);
  App().Broadcast(TbxDbRemovedHint("Other"));
  EXPECT_FALSE(pDoc->IsClosing());
  // Unlike the rename hint, the removal names the database by its title, "Shop". The hint for
  // "Other" has left the document open.
  App().Broadcast(TbxDbRemovedHint("Shop"));
  EXPECT_TRUE(pDoc->IsClosing());
}

}  // namespace
