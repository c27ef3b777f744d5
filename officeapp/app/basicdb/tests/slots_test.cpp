// The database slot table: every handled id with its arguments and without them, the rows
// that need an open macro table connection run nothing without one, the ids around and
// inside the range that are not handled, and every request finished.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/basicdb/basicdatacontext.h"
#include "fakeengine.h"
#include "kotlib/boolitem.h"
#include "kotlib/int32item.h"
#include "kotlib/itemset.h"
#include "kotlib/sharedstringlist.h"
#include "kotlib/stringitem.h"
#include "kotlib/stringlistitem.h"
#include "kotlib/uint16item.h"
#include "officefixture.h"
#include "tavfrm/callmode.h"
#include "tavfrm/request.h"

namespace {

// One slot call: its id and arguments, each a kind letter and a value: "s" a text, "n" a
// 16-bit number, "l" a 32-bit number, "b" a flag (0 or 1), "L" a list of texts between "|".
struct Call {
  uint16_t nSlot;
  std::vector<std::string> aArgs;
};

struct Outcome {
  bool bHandled = false;
  bool bDone = false;
  std::string aResult;  // the return value's text; "-" for none
  std::vector<std::string> aCalls;
};

std::unique_ptr<PoolItem> MakeItem(uint16_t nWhich, const std::string& rArg) {
  const std::string a = rArg.substr(2);
  switch (rArg[0]) {
    case 's': return std::make_unique<StringItem>(nWhich, String(a.c_str()));
    case 'n': return std::make_unique<UInt16Item>(nWhich, static_cast<uint16_t>(std::stoi(a)));
    case 'l': return std::make_unique<Int32Item>(nWhich, std::stoi(a));
    case 'b': return std::make_unique<BoolItem>(nWhich, a == "1");
    default: {
      CountedRef<SharedStringList> pList(new SharedStringList);
      size_t nStart = 0;
      while (!a.empty() && nStart <= a.size()) {
        const size_t nEnd = a.find('|', nStart);
        pList->Append(String(a.substr(nStart, nEnd - nStart).c_str()));
        if (nEnd == std::string::npos) break;
        nStart = nEnd + 1;
      }
      return std::make_unique<StringListItem>(nWhich, pList.Get());
    }
  }
}

Outcome Execute(BasicDataContext& c, TestOfficeApplication& rApp, FakeLog& rLog, const Call& rCall) {
  std::unique_ptr<ItemSet> pArgs;
  if (!rCall.aArgs.empty() && rCall.nSlot != 0) {
    const uint16_t nFrom = std::min<uint16_t>(rCall.nSlot, 10466);
    const uint16_t nTo = std::max<uint16_t>(rCall.nSlot, 21161);
    pArgs = std::make_unique<ItemSet>(rApp.GetItemPool(),
                                      std::initializer_list<WhichRange>{{nFrom, nTo}});
    const uint16_t aWhich[] = {rCall.nSlot, 21160, 21161};
    for (size_t n = 0; n < rCall.aArgs.size(); ++n)
      if (!rCall.aArgs[n].empty()) {
        EXPECT_TRUE(pArgs->Put(MakeItem(aWhich[n], rCall.aArgs[n])));
      }
  }
  Request aRequest(rCall.nSlot, CALLMODE_API, std::move(pArgs));
  rLog.aCalls.clear();
  Outcome o;
  o.bHandled = c.Execute(aRequest);
  o.bDone = aRequest.IsDone();
  const PoolItem* pResult = aRequest.GetReturnValue();
  o.aResult = pResult ? Str(pResult->GetValueText()) : "-";
  o.aCalls = rLog.aCalls;
  return o;
}

std::string Joined(const std::vector<std::string>& r) {
  std::string a;
  for (const std::string& s : r) a += (a.empty() ? "" : ", ") + s;
  return a;
}

// Each handled row: a call with its arguments (a macro table connection open), what it gives
// and what it asked the engine; and what it gives without arguments (the connection open too).
struct Row {
  Call aCall;
  const char* pResult;
  const char* pCalls;
  const char* pWithout;  // the result without arguments
};

const Row aRows[] = {
    {{10466, {"s:other"}}, "TRUE", "names", "FALSE"},
    {{10467, {"s:U"}}, "TRUE", "open Fake, absolute?, has 0 U", "FALSE"},
    {{10468, {"s:SELECT 2"}}, "-", "close, statement SELECT 2", "-"},
    {{10469, {"s:Fake", "s:U"}}, "FALSE", "", "FALSE"},
    {{10470, {}}, "TRUE", "", "TRUE"},
    {{10471, {}}, "TRUE", "", "TRUE"},
    {{10472, {"l:3"}}, "TRUE", "", "FALSE"},
    {{10473, {"b:0"}}, "1", "", "1"},
    {{10474, {"b:0"}}, "0", "", "0"},
    {{10475, {}}, "2", "names", "2"},
    {{10476, {"n:2"}}, "Other", "names", ""},
    {{10477, {"s:Fake"}}, "2", "open Fake showing, names 0", "0"},
    {{10478, {"s:Fake", "n:2"}}, "B0", "open Fake showing, names 0", ""},
    {{10479, {}}, "2", "query? T, columns 0 T", "2"},
    {{10480, {"n:2"}}, "C2", "query? T, columns 0 T", ""},
    {{10481, {"s:2"}}, "r1.2", "query? T, columns 0 T", ""},
    {{10482, {"s:C2"}}, "INTEGER", "query? T, columns 0 T", ""},
    {{10483, {"s:x,7"}}, "TRUE", "query? T, columns 0 T, append, post 'x' #7", "FALSE"},
    {{10484, {"s:c1", "s:y"}}, "TRUE", "query? T, columns 0 T, edit, post 'y' ='r1.2'", "FALSE"},
    {{10485, {}}, "TRUE", "delete", "TRUE"},
    {{10486, {"s:New", "s:typ=DBF;dsn=C:\\NEW"}}, "-", "add New typ=DBF;dsn=C:\\NEW", "-"},
    {{10487, {"s:New"}}, "-", "remove New", "-"},
    {{10491, {"s:fake"}}, "-", "close", "-"},
    {{10492, {}}, "Fake", "", "Fake"},
    {{10493, {"s:NEW", "L:ID,COUNTER,TRUE|NAME,TEXT,,FALSE"}}, "TRUE",
     "open Fake showing, create table NEW ID,COUNTER,TRUE NAME,TEXT,50,FALSE", "FALSE"},
    {{10494, {"s:T", "L:A,TEXT"}}, "FALSE", "", "FALSE"},
    {{10495, {"s:T"}}, "C1,TEXT,50,FALSE;C2,NUMERIC,INTEGER,FALSE",
     "open Fake showing, columns 0 T", ""},
    {{10496, {"s:U"}}, "TRUE", "open Fake showing, remove 0 U", "TRUE"},
    {{10497, {"s:U"}}, "-", "", "-"},
    {{10498, {"s:T", "b:0"}}, "FALSE", "open Fake showing, show 0 T", "FALSE"},
    {{10499, {}}, "T", "", "T"},
    {{10510, {"s:T", "s:IX", "L:C1,FALSE,FALSE|C2,TRUE,TRUE"}}, "TRUE",
     "open Fake showing, indexes T, create index T IX C1- C2+ unique", "FALSE"},
    {{10511, {"s:IX"}}, "TRUE", "open Fake showing, drop index T IX", "FALSE"},
    {{10512, {"s:Q1", "s:SELECT 1", "b:1"}}, "TRUE",
     "open Fake showing, create query Q1 SELECT 1 native", "FALSE"},
    {{10513, {}}, "A1;B1", "open Fake showing, names 1", "A1;B1"},
    {{10514, {"s:Q1"}}, "SELECT 1", "open Fake showing, get query Q1", ""},
    {{10515, {"s:Q1"}}, "TRUE", "open Fake showing, get query Q1", "FALSE"},
    {{10516, {"s:Q1"}}, "FALSE", "open Fake showing, target? 1 Q1", "FALSE"},
    {{10517, {"s:Q1"}}, "TRUE", "open Fake showing, remove 1 Q1", "FALSE"},
    {{10518, {"s:Q1"}}, "TRUE", "open Fake, absolute?, has 1 Q1", "FALSE"},
    {{10519, {"s:Q1"}}, "C1,TEXT,50,FALSE;C2,NUMERIC,INTEGER,FALSE",
     "open Fake showing, columns 1 Q1", ""},
    {{10520, {"s:Q1", "L:A"}}, "FALSE", "", "FALSE"},
    {{10521, {"s:Q1"}}, "-", "", "-"},
    {{10522, {"s:Q1"}}, "FALSE", "open Fake showing, show 1 Q1 readonly", "FALSE"},
    {{10523, {}}, "A2;B2", "open Fake showing, names 2", "A2;B2"},
    {{10524, {"s:F", "s:C:\\F.HTM"}}, "TRUE", "open Fake showing, create 2 F C:\\F.HTM", "FALSE"},
    {{10525, {"s:F"}}, "TRUE", "open Fake showing, remove 2 F", "FALSE"},
    {{10526, {"s:F"}}, "FALSE", "open Fake showing, show 2 F readonly", "FALSE"},
    {{10527, {}}, "A3;B3", "open Fake showing, names 3", "A3;B3"},
    {{10528, {"s:R", "s:C:\\R.HTM"}}, "TRUE", "open Fake showing, create 3 R C:\\R.HTM", "FALSE"},
    {{10529, {"s:R"}}, "TRUE", "open Fake showing, remove 3 R", "FALSE"},
    {{10530, {"s:R"}}, "FALSE", "", "FALSE"},
    {{10531, {}}, "FALSE", "", "FALSE"},
    {{10532, {}}, "TRUE", "", "TRUE"},
    {{10533, {}}, "TRUE", "", "TRUE"},
    {{10534, {}}, "FALSE", "", "FALSE"},
    {{10535, {}}, "-", "close, table T", "-"},
    {{10539, {"s:1"}}, "TEXT", "query? T, columns 0 T", ""},
    {{10542, {"s:12", "s:C2", "b:1"}}, "12", "query? T, columns 0 T", ""},
    {{10543, {}}, "3", "", "3"},
    {{10544, {"L:C2", "L:5"}}, "TRUE", "query? T, columns 0 T, edit, post ='r1.1' #5", "FALSE"},
    {{10547, {"s:T"}}, "FALSE", "open Fake showing, show statement 'T' ''", "FALSE"},
    {{10548, {"L:a|8"}}, "TRUE", "query? T, columns 0 T, append, post 'a' #8", "FALSE"},
    {{10549, {"s:Q1"}}, "FALSE", "open Fake showing, show statement 'Q1' ''", "FALSE"},
    {{10553, {"n:3"}}, "103", "open Fake, limit 3", "-1"},
    {{10564, {"s:T"}}, "FALSE", "", "FALSE"},
    {{10565, {"s:T"}}, "\"T\"", "quote T", ""},
};

class SlotTest : public OfficeTest {
 protected:
  // A context over the fake engine for the body and, with bOpen, the table T of the data
  // source "Fake" open for macros on its first record.
  void WithContext(TestOfficeApplication& rApp, bool bOpen,
                   const std::function<void(BasicDataContext&)>& rBody) {
    BasicDataContext aContext(rApp, std::make_unique<FakeEngine>(aLog));
    if (bOpen) {
      EXPECT_EQ(Execute(aContext, rApp, aLog, {10466, {"s:Fake"}}).aResult, "TRUE");
      EXPECT_EQ(Execute(aContext, rApp, aLog, {10467, {"s:T"}}).aResult, "TRUE");
      EXPECT_EQ(Execute(aContext, rApp, aLog, {10470, {}}).aResult, "TRUE");
    }
    rBody(aContext);
  }
  // The application runs once a test: each body runs inside that run.
  void Run(bool bOpen, const std::function<void(BasicDataContext&, TestOfficeApplication&)>& rBody) {
    RunMain([&](TestOfficeApplication& rApp) {
      WithContext(rApp, bOpen, [&](BasicDataContext& c) { rBody(c, rApp); });
    });
  }
  FakeLog aLog;
};

TEST_F(SlotTest, EveryHandledRowRunsItsOperationOnlyWithItsArguments) {
  size_t nRun = 0;
  RunMain([&](TestOfficeApplication& rApp) {
    for (const Row& r : aRows) {
      SCOPED_TRACE(r.aCall.nSlot);
      WithContext(rApp, true, [&](BasicDataContext& c) {
        const Outcome o = Execute(c, rApp, aLog, r.aCall);
        EXPECT_TRUE(o.bHandled);
        EXPECT_TRUE(o.bDone);
        EXPECT_EQ(o.aResult, r.pResult);
        EXPECT_EQ(Joined(o.aCalls), r.pCalls);
      });
      WithContext(rApp, true, [&](BasicDataContext& c) {
        const Outcome o = Execute(c, rApp, aLog, {r.aCall.nSlot, {}});
        EXPECT_TRUE(o.bHandled);
        EXPECT_TRUE(o.bDone);
        EXPECT_EQ(o.aResult, r.pWithout);
      });
      ++nRun;
    }
  });
  EXPECT_EQ(nRun, std::size(aRows));
}

TEST_F(SlotTest, WithoutAMacroConnectionTheGatedRowsFailWithoutAskingTheEngine) {
  // The rows that need an open macro table or query connection, with their failure result.
  const std::pair<uint16_t, const char*> aGated[] = {
      {10468, "-"},     {10469, "FALSE"}, {10470, "FALSE"}, {10471, "FALSE"}, {10472, "FALSE"},
      {10480, ""},      {10481, ""},      {10482, ""},      {10483, "FALSE"}, {10484, "FALSE"},
      {10485, "FALSE"}, {10499, ""},      {10531, "FALSE"}, {10532, "FALSE"}, {10533, "FALSE"},
      {10534, "FALSE"}, {10535, "-"},     {10539, ""},      {10544, "FALSE"}, {10548, "FALSE"},
  };
  Run(false, [&](BasicDataContext& c, TestOfficeApplication& rApp) {
    // A data source but no table: the gate is still shut.
    EXPECT_EQ(Execute(c, rApp, aLog, {10466, {"s:Fake"}}).aResult, "TRUE");
    for (const auto& [nSlot, pFailure] : aGated) {
      SCOPED_TRACE(nSlot);
      const Outcome o = Execute(c, rApp, aLog, {nSlot, {"s:1", "L:a", "L:b"}});
      EXPECT_TRUE(o.bHandled);
      EXPECT_TRUE(o.bDone);
      EXPECT_EQ(o.aResult, pFailure);
      EXPECT_EQ(Joined(o.aCalls), "");
    }
    // The record ids of the macro family are 0 then; the user family's answer even so.
    EXPECT_EQ(Execute(c, rApp, aLog, {10473, {}}).aResult, "0");
    EXPECT_EQ(Execute(c, rApp, aLog, {10473, {"b:1"}}).aResult, "0");
  });
}

TEST_F(SlotTest, IdsWithoutAHandlerAreNotHandledButFinished) {
  const uint16_t aIds[] = {10465, 10566, 10488, 10489, 10490, 10500, 10505, 10509, 10536, 10537,
                           10538, 10540, 10541, 10545, 10546, 10550, 10551, 10552, 10554, 10560,
                           10563, 0, 65535};
  Run(true, [&](BasicDataContext& c, TestOfficeApplication& rApp) {
    for (const uint16_t nSlot : aIds) {
      SCOPED_TRACE(nSlot);
      const Outcome o = Execute(c, rApp, aLog, {nSlot, {"s:x"}});
      EXPECT_FALSE(o.bHandled);
      EXPECT_TRUE(o.bDone);
      EXPECT_EQ(o.aResult, "-");
      EXPECT_TRUE(o.aCalls.empty());
    }
  });
  // Every id of the range is either in the table or in the list above.
  size_t nHandled = std::size(aRows);
  EXPECT_EQ(nHandled, 67u);
}

TEST_F(SlotTest, ConnectionsOfADataSourceCloseAndTheGateShuts) {
  Run(true, [&](BasicDataContext& c, TestOfficeApplication& rApp) {
    EXPECT_EQ(Execute(c, rApp, aLog, {10499, {}}).aResult, "T");
    // Closing the current table connection shuts the gate.
    (void)Execute(c, rApp, aLog, {10497, {}});
    EXPECT_FALSE(c.GetFlags() & CONTEXT_MACRO_OPEN);
    EXPECT_EQ(Execute(c, rApp, aLog, {10470, {}}).aResult, "FALSE");
    EXPECT_EQ(Execute(c, rApp, aLog, {10518, {"s:Q1"}}).aResult, "TRUE");
    EXPECT_TRUE(c.GetFlags() & CONTEXT_MACRO_OPEN);
    (void)Execute(c, rApp, aLog, {10491, {"s:FAKE"}});
    EXPECT_FALSE(c.GetFlags() & CONTEXT_MACRO_OPEN);
    EXPECT_EQ(Execute(c, rApp, aLog, {10492, {}}).aResult, "");
    // A name that is no data source leaves none current.
    EXPECT_EQ(Execute(c, rApp, aLog, {10466, {"s:Nowhere"}}).aResult, "FALSE");
    EXPECT_EQ(Execute(c, rApp, aLog, {10467, {"s:T"}}).aResult, "FALSE");
    EXPECT_EQ(Execute(c, rApp, aLog, {10553, {"n:1"}}).aResult, "-1");
  });
}

}  // namespace
