// Record navigation over a cursor that counts its moves: walking and jumping, a record
// selection, the first and last record, and the moves that fail without moving.
#include <memory>
#include <string>
#include <vector>

#include "app/basicdb/basicdatacontext.h"
#include "app/basicdb/connectionkey.h"
#include "app/basicdb/dataconnection.h"
#include "fakeengine.h"
#include "officefixture.h"

namespace {

class RecordTest : public OfficeTest {
 protected:
  // Runs the body with a context over a fake engine of nRows rows, the macro family's table
  // open.
  void Run(int32_t nRows, bool bAbsolute, const std::function<void(BasicDataContext&)>& rBody) {
    RunMain([&](TestOfficeApplication& rApp) {
      auto pEngine = std::make_unique<FakeEngine>(aLog);
      pEngine->nRows = nRows;
      pEngine->bAbsolute = bAbsolute;
      BasicDataContext aContext(rApp, std::move(pEngine));
      ASSERT_TRUE(aContext.OpenSource(FAMILY_MACRO, connectionkey::Make("Fake", "T"), false));
      rBody(aContext);
    });
  }
  void ClearMoves() {
    for (uint32_t& n : aLog.aMoves) n = 0;
  }
  FakeCursor& Cursor(BasicDataContext& c) {
    return static_cast<FakeCursor&>(*c.GetConnection(FAMILY_MACRO).pCursor);
  }
  FakeLog aLog;
};

TEST_F(RecordTest, WithoutAbsolutePositioningEveryRecordIsAStep) {
  Run(600, false, [&](BasicDataContext& c) {
    ASSERT_TRUE(c.FirstRecord(FAMILY_MACRO));
    ClearMoves();
    EXPECT_TRUE(c.GoToRecord(FAMILY_MACRO, 499));
    EXPECT_EQ(aLog.aMoves[DATA_MOVE_NEXT], 499u);
    EXPECT_EQ(aLog.Moves(), 499u);
    EXPECT_EQ(Cursor(c).nPos, 499);
    EXPECT_EQ(c.CurrentIndex(FAMILY_MACRO), 499u);
    ClearMoves();
    EXPECT_TRUE(c.GoToRecord(FAMILY_MACRO, 0));
    EXPECT_EQ(aLog.aMoves[DATA_MOVE_PREVIOUS], 499u);
    EXPECT_EQ(Cursor(c).nPos, 0);
  });
}

TEST_F(RecordTest, WithAbsolutePositioningADistanceOverAHundredJumps) {
  Run(600, true, [&](BasicDataContext& c) {
    ASSERT_TRUE(c.FirstRecord(FAMILY_MACRO));
    ClearMoves();
    EXPECT_TRUE(c.GoToRecord(FAMILY_MACRO, 100));  // record 101: a distance of 100
    EXPECT_EQ(aLog.aMoves[DATA_MOVE_NEXT], 100u);
    EXPECT_EQ(aLog.aMoves[DATA_MOVE_ABSOLUTE], 0u);
    ASSERT_TRUE(c.FirstRecord(FAMILY_MACRO));
    ClearMoves();
    EXPECT_TRUE(c.GoToRecord(FAMILY_MACRO, 101));  // record 102
    EXPECT_EQ(aLog.aMoves[DATA_MOVE_ABSOLUTE], 1u);
    EXPECT_EQ(aLog.Moves(), 1u);
    EXPECT_EQ(Cursor(c).nPos, 101);
    EXPECT_EQ(c.PhysicalRecordId(FAMILY_MACRO), 101u);
  });
}

TEST_F(RecordTest, ASelectionIsWalkedInItsOwnOrder) {
  Run(20, false, [&](BasicDataContext& c) {
    DataConnection& r = c.GetConnection(FAMILY_MACRO);
    r.pSelection->aRecords = {5, 9, 12};
    ASSERT_TRUE(c.FirstRecord(FAMILY_MACRO));
    EXPECT_EQ(Cursor(c).nPos, 4);
    EXPECT_TRUE(c.NextRecord(FAMILY_MACRO));
    EXPECT_EQ(Cursor(c).nPos, 8);
    EXPECT_TRUE(c.NextRecord(FAMILY_MACRO));
    EXPECT_EQ(Cursor(c).nPos, 11);
    EXPECT_FALSE(c.NextRecord(FAMILY_MACRO));
    EXPECT_EQ(r.nSelectionPos, 3u);
    EXPECT_TRUE(c.LastRecord(FAMILY_MACRO));
    EXPECT_EQ(Cursor(c).nPos, 11);
    EXPECT_EQ(c.CurrentIndex(FAMILY_MACRO) + 1, 3u);
    EXPECT_EQ(c.PhysicalRecordId(FAMILY_MACRO), 11u);
    EXPECT_TRUE(c.PreviousRecord(FAMILY_MACRO));
    EXPECT_EQ(Cursor(c).nPos, 8);
    EXPECT_EQ(c.SelectionIndexOf(FAMILY_MACRO, 8), 1u);  // record 9
    EXPECT_EQ(c.SelectionIndexOf(FAMILY_MACRO, 9), 3u);  // record 10 is not selected
    // An index as large as the selection does not move.
    ClearMoves();
    EXPECT_FALSE(c.GoToRecord(FAMILY_MACRO, 3));
    EXPECT_EQ(aLog.Moves(), 0u);
    // The walk starts over at the first selected record.
    ASSERT_TRUE(c.FirstRecord(FAMILY_MACRO));
    EXPECT_EQ(Cursor(c).nPos, 4);
    EXPECT_TRUE(c.NextRecord(FAMILY_MACRO));
    EXPECT_EQ(Cursor(c).nPos, 8);
  });
}

TEST_F(RecordTest, MovesThatCannotBeMadeFailWithoutMoving) {
  Run(5, false, [&](BasicDataContext& c) {
    // No cursor yet.
    EXPECT_FALSE(c.NextRecord(FAMILY_MACRO));
    EXPECT_FALSE(c.PreviousRecord(FAMILY_MACRO));
    EXPECT_FALSE(c.IsFirstRecord(FAMILY_MACRO));
    EXPECT_EQ(c.CurrentRow(FAMILY_MACRO), nullptr);
    ASSERT_TRUE(c.FirstRecord(FAMILY_MACRO));
    EXPECT_TRUE(c.IsFirstRecord(FAMILY_MACRO));
    // The count is not known yet.
    EXPECT_FALSE(c.IsLastRecord(FAMILY_MACRO));
    ClearMoves();
    EXPECT_FALSE(c.PreviousRecord(FAMILY_MACRO));
    EXPECT_EQ(aLog.Moves(), 0u);
    EXPECT_TRUE(c.LastRecord(FAMILY_MACRO));
    EXPECT_TRUE(c.IsLastRecord(FAMILY_MACRO));
    EXPECT_EQ(c.CurrentIndex(FAMILY_MACRO), 4u);
    EXPECT_EQ(c.RecordCount(FAMILY_MACRO), 5u);
    EXPECT_FALSE(c.NextRecord(FAMILY_MACRO));
    EXPECT_FALSE(c.NextRecord(FAMILY_MACRO));
    EXPECT_EQ(c.CurrentRow(FAMILY_MACRO), nullptr);
    // Outside, a move to a record starts from the first one again.
    EXPECT_TRUE(c.GoToRecord(FAMILY_MACRO, 1));
    EXPECT_EQ(Cursor(c).nPos, 1);
    const TbeRowRef pRow = c.CurrentRow(FAMILY_MACRO);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->GetValue(1)->GetString(), "r2.1");
    const TbeRowRef pNext = c.NextRow(FAMILY_MACRO);
    ASSERT_NE(pNext, nullptr);
    EXPECT_EQ(pNext->GetValue(2)->GetString(), "r3.2");
    EXPECT_EQ(c.RowAt(FAMILY_MACRO, 7), nullptr);
    // Refreshing keeps the record.
    EXPECT_TRUE(c.GoToRecord(FAMILY_MACRO, 3));
    EXPECT_TRUE(c.Refresh(FAMILY_MACRO));
    EXPECT_EQ(Cursor(c).nPos, 3);
    // Without an open source nothing moves.
    c.CloseSource(FAMILY_MACRO);
    EXPECT_FALSE(c.FirstRecord(FAMILY_MACRO));
    EXPECT_FALSE(c.LastRecord(FAMILY_MACRO));
    EXPECT_EQ(c.RecordCount(FAMILY_MACRO), 0u);
  });
}

}  // namespace
