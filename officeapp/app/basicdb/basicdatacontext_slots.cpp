// The database slots of BasicDataContext: the table of the ids 10466 to 10565 that it
// handles, each row with its gate (MC: only while a macro table or query connection is open),
// its result kind and its operation. Every row works on the macro family.
#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

#include "basicdatacontext.h"
#include "connectionkey.h"
#include "datacolumnset.h"
#include "dataconnection.h"
#include "datasource.h"
#include "kotlib/boolitem.h"
#include "kotlib/int32item.h"
#include "kotlib/itempool.h"
#include "kotlib/itemset.h"
#include "kotlib/sharedstringlist.h"
#include "kotlib/stringitem.h"
#include "kotlib/stringlistitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/uint32item.h"
#include "tavfrm/request.h"
#include "tavfrm/suitelog.h"

namespace {

constexpr uint16_t kFirstSlot = 10466;
// The second and third arguments have the same item ids for all slots, unlike the first, whose id
// depends on the slot.
constexpr uint16_t kSecondArgument = 21160;
constexpr uint16_t kThirdArgument = 21161;

// Chooses the item class that SetResult creates. The three number kinds share SlotResult::nNumber
// and differ only in the type it is narrowed to.
enum class ResultKind : uint8_t { None, Bool, Text, UInt16, UInt32, Int32, List };

// The arguments of a request: first (the pool's item id of the slot), second and third.
class SlotArgs {
 public:
  // Without an argument set aWhich[0] stays 0 and pSet null, so each argument reads as absent.
  explicit SlotArgs(const Request& rRequest) : pSet(rRequest.GetArgs()) {
    if (pSet) aWhich[0] = pSet->GetPool().GetWhich(rRequest.GetSlot(), true);
  }
  // Only an item explicitly set in the request counts; other states, such as a default, give null.
  // An id of 0 means there is no pool id to look up.
  const PoolItem* Item(int n) const {
    const PoolItem* p = nullptr;
    if (!pSet || aWhich[n] == 0) return nullptr;
    return pSet->GetItemState(aWhich[n], &p) == ITEM_STATE_SET ? p : nullptr;
  }
  bool Has(int n) const { return Item(n) != nullptr; }
  // An absent argument and an empty one both give an empty text, so a row that must tell them
  // apart asks Has() as well. Items of other types give their value as text.
  String Text(int n) const {
    const PoolItem* p = Item(n);
    if (!p) return String();
    if (p->IsA(StringItem::StaticType())) return static_cast<const StringItem*>(p)->GetValue();
    return p->GetValueText();
  }
  // The int64_t result holds the whole range of both 32-bit types, so a UInt32 of 4294967295 and
  // an Int32 of -1 stay distinct. An absent argument gives 0, and an item of another type is
  // parsed from its text.
  int64_t Number(int n) const {
    const PoolItem* p = Item(n);
    if (!p) return 0;
    if (p->IsA(UInt16Item::StaticType())) return static_cast<const UInt16Item*>(p)->GetValue();
    if (p->IsA(Int32Item::StaticType())) return static_cast<const Int32Item*>(p)->GetValue();
    if (p->IsA(UInt32Item::StaticType())) return static_cast<const UInt32Item*>(p)->GetValue();
    if (p->IsA(BoolItem::StaticType())) return static_cast<const BoolItem*>(p)->GetValue() ? 1 : 0;
    return p->GetValueText().ToInt32();
  }
  bool Flag(int n) const { return Number(n) != 0; }
  // The texts of a list argument; null when it is absent or holds no list.
  const std::vector<String>* List(int n) const {
    const PoolItem* p = Item(n);
    if (!p || !p->IsA(StringListItem::StaticType())) return nullptr;
    const SharedStringList* pList = static_cast<const StringListItem*>(p)->GetList();
    return pList ? &pList->GetTexts() : nullptr;
  }

 private:
  // Borrowed from the request, so a SlotArgs must not outlive it.
  const ItemSet* pSet;
  uint16_t aWhich[3] = {0, kSecondArgument, kThirdArgument};
};

// The initial values are what the caller receives when a row returns early or its gate is closed,
// apart from nNumber, which Execute presets from the row. SetResult reads only the member that
// belongs to the row's kind.
struct SlotResult {
  bool bBool = false;
  String aText;
  int64_t nNumber = 0;
  std::vector<String> aList;
};

// A text that is a number (digits only) as a column number.
bool IsNumberText(const String& r) {
  // An empty text is not a number. "12" is one, while "-1" and "1.5" fail on the sign and the
  // point and are looked up as column names.
  if (r.IsEmpty()) return false;
  for (uint16_t i = 0; i < r.Len(); ++i)
    if (r.GetChar(i) < '0' || r.GetChar(i) > '9') return false;
  return true;
}

}  // namespace

// Keeps the slot table together with the helpers its rows call. The row bodies are lambdas without
// captures, which is what lets them convert to the plain function pointer Run; whatever they need
// arrives through the three parameters.
struct BasicDataSlots {
  using Run = void (*)(BasicDataContext& c, const SlotArgs& a, SlotResult& r);
  struct Row {
    uint16_t nId;
    bool bMc;  // runs only while a macro table or query connection is open
    ResultKind eKind;
    // Execute loads this into the result before the row runs, so it is what the caller gets if the
    // body returns without setting a number. Slot 10553 thus answers -1 while no source is chosen.
    int64_t nFailure;  // the failure value of a number result
    Run pRun;
  };
  static const Row aRows[];

  // The chosen source is not stored separately but read out of aMacroKey, so clearing that key
  // also clears the source.
  static String CurrentSource(BasicDataContext& c) { return connectionkey::DataSource(c.aMacroKey); }
  static String KeyOf(BasicDataContext& c, const String& rObject) {
    return connectionkey::Make(CurrentSource(c), rObject);
  }
  // Needs a source chosen beforehand, as slot 10466 does, and an object name. The connection is
  // opened first because HasObject is asked of its data source; only when the object of that kind
  // exists is CONTEXT_MACRO_OPEN set, which lets the MC rows run.
  static void OpenObject(BasicDataContext& c, const SlotArgs& a, SlotResult& r, uint16_t nKind) {
    const String aName = a.Text(0);
    if (!a.Has(0) || aName.IsEmpty() || CurrentSource(c).IsEmpty()) return;
    if (!c.OpenSource(FAMILY_MACRO, KeyOf(c, aName), false)) return;
    DataConnection& rConn = c.GetConnection(FAMILY_MACRO);
    if (rConn.pSource && rConn.pSource->HasObject(nKind, aName)) {
      c.nCtxFlags |= CONTEXT_MACRO_OPEN;
      r.bBool = true;
    }
  }
  // The column of a text argument: the number it is, or the index of the column of that name.
  static uint16_t ColumnOf(BasicDataContext& c, const String& rText) {
    // The clamp comes before the narrowing: 70000 becomes 65535, which callers reject as no
    // column, whereas a bare cast would turn it into column 4464.
    if (IsNumberText(rText)) return static_cast<uint16_t>(std::min<uint32_t>(rText.ToUInt32(), 0xFFFF));
    return c.ColumnIndex(FAMILY_MACRO, rText);
  }
  static void ColumnType(BasicDataContext& c, const SlotArgs& a, SlotResult& r, bool bSubType) {
    if (!a.Has(0)) return;
    const uint16_t nColumn = ColumnOf(c, a.Text(0));
    // Both 0 and 0xFFFF stand for no column here, and the result text then stays empty.
    if (nColumn > 0 && nColumn != 0xFFFF) r.aText = c.ColumnTypeText(FAMILY_MACRO, nColumn, bSubType);
  }
  // Only a first argument equal to 1 selects the user family; a missing argument or another number
  // means the macro family.
  static uint8_t RecordFamily(const SlotArgs& a) {
    return a.Has(0) && a.Number(0) == 1 ? FAMILY_USER : FAMILY_MACRO;
  }
  // One list holds values only, and pNames is then null. With two lists the first holds the column
  // names and the second the values, such as {"Id", "City"} and {"7", "Rome"}.
  static void WholeRecord(BasicDataContext& c, const SlotArgs& a, SlotResult& r, bool bAppend) {
    const std::vector<String>* pFirst = a.List(0);
    if (!pFirst) return;
    const std::vector<String>* pSecond = a.List(1);
    // An empty second list counts as missing, so the first list is then taken as the values rather
    // than as names.
    const bool bPairs = pSecond && !pSecond->empty();
    const std::vector<String>* pNames = bPairs ? pFirst : nullptr;
    const std::vector<String>* pValues = bPairs ? pSecond : pFirst;
    r.bBool = bAppend ? c.AppendWholeRecord(FAMILY_MACRO, pNames, pValues)
                      : c.UpdateWholeRecord(FAMILY_MACRO, pNames, pValues);
  }
  // nNumber is 1-based while tokens count from 0, so 3 reads token 2. Zero is refused first, since
  // nNumber - 1 would become 65535 after the cast.
  static String DefinedDatabase(BasicDataContext& c, uint16_t nNumber) {
    DataEngine* p = c.GetEngine();
    return p && nNumber > 0 ? p->GetDatabaseNames().GetToken(static_cast<uint16_t>(nNumber - 1), ';')
                            : String();
  }
};

// The body is a single macro argument, so a comma in it must stand inside parentheses. A
// declaration such as "int x, y;" would be split by the preprocessor, as braces do not protect it.
#define ROW(id, mc, kind, body) \
  {id, mc, ResultKind::kind, 0, [](BasicDataContext& c, const SlotArgs& a, SlotResult& r) body}
// For number rows that state their own failure value; ROW fills in 0.
#define NUMBER_ROW(id, mc, kind, failure, body) \
  {id, mc, ResultKind::kind, failure, [](BasicDataContext& c, const SlotArgs& a, SlotResult& r) body}

// The handled ids in ascending order; any other id of the range is not handled.
const BasicDataSlots::Row BasicDataSlots::aRows[] = {
    ROW(10466, false, Bool, {
      const String aName = a.Text(0);
      if (!a.Has(0) || aName.IsEmpty()) return;
      c.nCtxFlags &= static_cast<uint8_t>(~CONTEXT_MACRO_OPEN);
      c.aMacroKey = String();
      DataEngine* p = c.GetEngine();
      const String aNames = p ? p->GetDatabaseNames() : String();
      for (uint16_t n = 0; n < aNames.GetTokenCount(';'); ++n)
        if (Upper(aNames.GetToken(n, ';')) == Upper(aName)) {
          // The names are compared without regard to case, but the key takes the caller's
          // spelling. The key and the open flag were cleared before the loop, so an unknown name
          // leaves no source chosen and the MC rows closed.
          c.aMacroKey = aName;
          r.bBool = true;
          return;
        }
    }),
    ROW(10467, false, Bool, { OpenObject(c, a, r, DB_KIND_TABLE); }),
    ROW(10468, true, None, {
      (void)r;
      if (a.Has(0)) (void)c.OpenCursor(FAMILY_MACRO, a.Text(0));
    }),
    ROW(10469, true, Bool, {
      if (!a.Has(0)) return;
      String aSource = CurrentSource(c);
      String aObject = a.Text(0);
      if (a.Has(1)) {
        // With two arguments the first names the source and the second the object; with one, it
        // names an object of the current source. An empty first argument beside a second keeps the
        // current source.
        if (!aObject.IsEmpty()) aSource = aObject;
        aObject = a.Text(1);
      }
      if (!aSource.IsEmpty() && !aObject.IsEmpty())
        r.bBool = c.SwitchConnection(FAMILY_MACRO, connectionkey::Make(aSource, aObject));
    }),
    ROW(10470, true, Bool, { (void)a; r.bBool = c.FirstRecord(FAMILY_MACRO); }),
    ROW(10471, true, Bool, { (void)a; r.bBool = c.NextRecord(FAMILY_MACRO); }),
    ROW(10472, true, Bool, {
      if (a.Has(0)) r.bBool = c.GoToRecord(FAMILY_MACRO, static_cast<uint32_t>(a.Number(0) - 1));
    }),
    ROW(10473, false, UInt32, {
      const uint8_t nFamily = RecordFamily(a);
      if (nFamily == FAMILY_MACRO && !(c.nCtxFlags & CONTEXT_MACRO_OPEN)) return;
      r.nNumber = static_cast<uint32_t>(c.CurrentIndex(nFamily) + 1);
    }),
    ROW(10474, false, UInt32, {
      const uint8_t nFamily = RecordFamily(a);
      if (nFamily == FAMILY_MACRO && !(c.nCtxFlags & CONTEXT_MACRO_OPEN)) return;
      r.nNumber = c.PhysicalRecordId(nFamily);
    }),
    ROW(10475, false, UInt16, {
      (void)a;
      DataEngine* p = c.GetEngine();
      r.nNumber = p ? p->GetDatabaseNames().GetTokenCount(';') : 0;
    }),
    ROW(10476, false, Text, {
      if (a.Has(0)) r.aText = DefinedDatabase(c, static_cast<uint16_t>(a.Number(0)));
    }),
    ROW(10477, false, UInt16, { if (a.Has(0)) r.nNumber = c.TableCount(a.Text(0)); }),
    ROW(10478, false, Text, {
      if (a.Has(0) && a.Has(1)) r.aText = c.TableName(a.Text(0), static_cast<uint16_t>(a.Number(1)));
    }),
    NUMBER_ROW(10479, false, UInt16, 0xFFFF, { (void)a; r.nNumber = c.ColumnCount(FAMILY_MACRO); }),
    ROW(10480, true, Text, {
      if (a.Has(0)) r.aText = c.ColumnName(FAMILY_MACRO, static_cast<uint16_t>(a.Number(0)));
    }),
    ROW(10481, true, Text, {
      if (!a.Has(0)) return;
      const String aText = a.Text(0);
      if (IsNumberText(aText)) {
        // Digits are taken as a column number, with the same clamp as in ColumnOf, so a column
        // whose name is all digits cannot be reached by name through this slot.
        r.aText = c.ColumnValue(FAMILY_MACRO, static_cast<uint16_t>(std::min<uint32_t>(aText.ToUInt32(), 0xFFFF)));
      } else {
        // ColumnValueByName needs this output argument, but the slot passes on only the text. The
        // value is read at the connection's current record.
        bool bFound = false;
        r.aText = c.ColumnValueByName(FAMILY_MACRO, aText, c.CurrentIndex(FAMILY_MACRO), bFound);
      }
    }),
    ROW(10482, true, Text, { ColumnType(c, a, r, true); }),
    ROW(10483, true, Bool, { if (a.Has(0)) r.bBool = c.AppendRecord(FAMILY_MACRO, a.Text(0)); }),
    ROW(10484, true, Bool, {
      if (a.Has(0) && a.Has(1)) r.bBool = c.UpdateColumn(FAMILY_MACRO, a.Text(0), a.Text(1));
    }),
    ROW(10485, true, Bool, { (void)a; r.bBool = c.DeleteRecord(FAMILY_MACRO); }),
    ROW(10486, false, None, {
      (void)r;
      if (a.Has(0) && a.Has(1)) (void)c.RegisterSource(a.Text(0), a.Text(1));
    }),
    ROW(10487, false, None, {
      (void)r;
      if (a.Has(0)) (void)c.UnregisterSource(a.Text(0));
    }),
    ROW(10491, false, None, {
      (void)r;
      if (a.Has(0)) c.CloseSourceConnections(a.Text(0));
    }),
    ROW(10492, false, Text, { (void)a; r.aText = CurrentSource(c); }),
    ROW(10493, false, Bool, {
      if (a.Has(0) && a.List(1)) r.bBool = c.CreateTable(a.Text(0), *a.List(1));
    }),
    ROW(10494, false, Bool, { (void)c; (void)a; (void)r; }),
    ROW(10495, false, List, { if (a.Has(0)) c.TableColumns(a.Text(0), r.aList); }),
    ROW(10496, false, Bool, { r.bBool = c.DeleteTable(a.Text(0)); }),
    ROW(10497, false, None, { (void)r; c.CloseObjectConnection(a.Text(0)); }),
    ROW(10498, false, Bool, {
      (void)r;
      if (a.Has(0)) (void)c.OpenObjectWindow(DB_KIND_TABLE, a.Text(0), !a.Has(1) || a.Flag(1));
    }),
    ROW(10499, true, Text, { (void)a; r.aText = connectionkey::Object(c.aMacroKey); }),
    ROW(10510, false, Bool, {
      if (a.Has(0) && a.Has(1) && a.List(2)) r.bBool = c.CreateIndex(a.Text(0), a.Text(1), *a.List(2));
    }),
    ROW(10511, false, Bool, { if (a.Has(0)) r.bBool = c.DeleteIndex(a.Text(0)); }),
    ROW(10512, false, Bool, {
      if (a.Has(0) && a.Has(1) && a.Has(2)) r.bBool = c.CreateQuery(a.Text(0), a.Text(1), a.Flag(2));
    }),
    ROW(10513, false, List, { (void)a; c.QueryNames(r.aList); }),
    ROW(10514, false, Text, { if (a.Has(0)) r.aText = c.QueryStatement(a.Text(0)); }),
    ROW(10515, false, Bool, { if (a.Has(0)) r.bBool = c.IsQueryNative(a.Text(0)); }),
    ROW(10516, false, Bool, { if (a.Has(0)) r.bBool = c.IsQueryReadOnly(a.Text(0)); }),
    ROW(10517, false, Bool, { if (a.Has(0)) r.bBool = c.DeleteQuery(a.Text(0)); }),
    ROW(10518, false, Bool, { OpenObject(c, a, r, DB_KIND_QUERY); }),
    ROW(10519, false, List, { if (a.Has(0)) c.QueryColumns(a.Text(0), r.aList); }),
    ROW(10520, false, Bool, { (void)c; (void)a; (void)r; }),
    ROW(10521, false, None, { (void)r; c.CloseObjectConnection(a.Text(0)); }),
    ROW(10522, false, Bool, {
      (void)r;
      if (a.Has(0)) (void)c.OpenObjectWindow(DB_KIND_QUERY, a.Text(0), !a.Has(1) || a.Flag(1));
    }),
    ROW(10523, false, List, { (void)a; c.FormNames(r.aList); }),
    ROW(10524, false, Bool, { if (a.Has(0) && a.Has(1)) r.bBool = c.CreateForm(a.Text(0), a.Text(1)); }),
    ROW(10525, false, Bool, { if (a.Has(0)) r.bBool = c.DeleteForm(a.Text(0)); }),
    ROW(10526, false, Bool, {
      (void)r;
      if (a.Has(0)) (void)c.OpenObjectWindow(DB_KIND_FORM, a.Text(0), !a.Has(1) || a.Flag(1));
    }),
    ROW(10527, false, List, { (void)a; c.ReportNames(r.aList); }),
    ROW(10528, false, Bool, { if (a.Has(0) && a.Has(1)) r.bBool = c.CreateReport(a.Text(0), a.Text(1)); }),
    ROW(10529, false, Bool, { if (a.Has(0)) r.bBool = c.DeleteReport(a.Text(0)); }),
    ROW(10530, false, Bool, {
      (void)r;
      if (a.Has(0) && a.Has(1)) (void)c.OpenObjectWindow(DB_KIND_REPORT, a.Text(0), a.Flag(1));
    }),
    ROW(10531, true, Bool, { (void)a; r.bBool = c.PreviousRecord(FAMILY_MACRO); }),
    ROW(10532, true, Bool, { (void)a; r.bBool = c.LastRecord(FAMILY_MACRO); }),
    ROW(10533, true, Bool, { (void)a; r.bBool = c.IsFirstRecord(FAMILY_MACRO); }),
    ROW(10534, true, Bool, { (void)a; r.bBool = c.IsLastRecord(FAMILY_MACRO); }),
    ROW(10535, true, None, { (void)a; (void)r; (void)c.Refresh(FAMILY_MACRO); }),
    ROW(10539, true, Text, { ColumnType(c, a, r, false); }),
    ROW(10542, false, Text, {
      if (!a.Has(0) || !a.Has(1)) return;
      const uint16_t nColumn = ColumnOf(c, a.Text(1));
      if (nColumn >= 1 && nColumn != 0xFFFF)
        r.aText = c.FormatColumnValue(FAMILY_MACRO, a.Text(0), nColumn, !a.Has(2) || a.Flag(2),
                                      nullptr);
    }),
    ROW(10543, false, UInt32, { (void)a; r.nNumber = c.RecordCount(FAMILY_MACRO); }),
    ROW(10544, true, Bool, { WholeRecord(c, a, r, false); }),
    ROW(10547, false, Bool, { (void)r; if (a.Has(0)) c.ShowStatement(a.Text(0)); }),
    ROW(10548, true, Bool, { WholeRecord(c, a, r, true); }),
    ROW(10549, false, Bool, { (void)r; if (a.Has(0)) c.ShowStatement(a.Text(0)); }),
    NUMBER_ROW(10553, false, Int32, -1, {
      if (!c.aMacroKey.IsEmpty() && a.Has(0))
        r.nNumber = c.SourceLimit(c.aMacroKey, static_cast<uint16_t>(a.Number(0)));
    }),
    ROW(10564, false, Bool, { if (a.Has(0)) r.bBool = c.IsTableReadOnly(a.Text(0)); }),
    ROW(10565, false, Text, { if (a.Has(0)) r.aText = c.QuoteIdentifier(a.Text(0)); }),
};

#undef ROW
#undef NUMBER_ROW

namespace {

// Sets the request's return value of the row's kind.
void SetResult(Request& rRequest, ResultKind eKind, const SlotResult& r) {
  // The return item carries the slot's own number as its id.
  const uint16_t nId = rRequest.GetSlot();
  std::unique_ptr<PoolItem> pItem;
  switch (eKind) {
    // The request is left without a return value, which differs from returning an empty text or
    // false.
    case ResultKind::None: return;
    case ResultKind::Bool: pItem.reset(new (std::nothrow) BoolItem(nId, r.bBool)); break;
    case ResultKind::Text: pItem.reset(new (std::nothrow) StringItem(nId, r.aText)); break;
    case ResultKind::UInt16:
      pItem.reset(new (std::nothrow) UInt16Item(nId, static_cast<uint16_t>(r.nNumber)));
      break;
    case ResultKind::UInt32:
      // The unsigned kind passes 0xFFFFFFFF through whole, which PhysicalRecordId uses for a
      // position past the selection.
      pItem.reset(new (std::nothrow) UInt32Item(nId, static_cast<uint32_t>(r.nNumber)));
      break;
    case ResultKind::Int32:
      pItem.reset(new (std::nothrow) Int32Item(nId, static_cast<int32_t>(r.nNumber)));
      break;
    case ResultKind::List: {
      CountedRef<SharedStringList> pList(new (std::nothrow) SharedStringList);
      // If the list cannot be allocated, the request gets no return value rather than an empty
      // list.
      if (!pList) return;
      for (const String& rText : r.aList) pList->Append(rText);
      pItem.reset(new (std::nothrow) StringListItem(nId, pList.Get()));
      break;
    }
  }
  // With new (std::nothrow) a failed allocation leaves pItem null, and the request then simply has
  // no return value.
  if (pItem) rRequest.SetReturnValue(std::move(pItem));
}

}  // namespace

// Finds the slot's row, runs it if its gate allows and hands the result to the request. The return
// value says only whether the slot is in the table, not whether its operation succeeded.
bool BasicDataContext::Execute(Request& rRequest) {
  const uint16_t nSlot = rRequest.GetSlot();
  // Logged before the lookup, so ids without a row are recorded too.
  LogSuiteCall("tlv.DatabaseSlot", nSlot);
  const SlotArgs aArgs(rRequest);
  const auto* pEnd = std::end(BasicDataSlots::aRows);
  // The binary search relies on the rows being in ascending order of id; a new row put in the
  // wrong place could make its own slot or others impossible to find.
  const auto* pRow = std::lower_bound(
      std::begin(BasicDataSlots::aRows), pEnd, nSlot,
      [](const BasicDataSlots::Row& r, uint16_t nId) { return r.nId < nId; });
  // lower_bound gives the first id that is not smaller, so the ids must still be compared: 10488
  // lands on the row of 10491 and is not handled. The pEnd test has to come before pRow is read.
  const bool bHandled = nSlot >= kFirstSlot && pRow != pEnd && pRow->nId == nSlot;
  if (bHandled) {
    SlotResult aResult;
    aResult.nNumber = pRow->nFailure;
    // A closed gate skips only the operation. The slot still counts as handled and the caller gets
    // the preset result, for example an empty text from 10480.
    if (!pRow->bMc || (nCtxFlags & CONTEXT_MACRO_OPEN)) pRow->pRun(*this, aArgs, aResult);
    SetResult(rRequest, pRow->eKind, aResult);
  }
  // The request is marked done for an unknown id as well; the caller tells the two cases apart by
  // the return value.
  rRequest.Done();
  return bHandled;
}
