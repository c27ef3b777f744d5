/*
 * Keeps a macro's texts in a vector held through a shared pointer, and carries them between macro
 * calls, macro variables and slot values. A call by name enters through Call, which packs the name
 * and the slot items into a macro argument array, runs the matching method and turns the runtime's
 * error code and the result variable into a return code and a pool item. The conversions to and
 * from list items copy the texts, while an object built over an existing list changes that list in
 * place. The list pointer can be null, so the methods test it before use.
 */
#include "tlvstringsobj.h"

#include <new>

#include "kotlib/generalitem.h"
#include "kotlib/sharedstringlist.h"
#include "kotlib/stringlistitem.h"
#include "mqlib/mqerror.h"
#include "tavfrm/typelibraryrecord.h"
#include "tlvapplication.h"

namespace {

// Only the address matters: StaticType returns it as the type's identity, so the value is never
// read.
const char cStringsObjType = 0;

const TypeLibraryRecord aStringsTypeLibrary{"359757C1-6E9F-11CF-b45a-00a0243d303b",
                                            "tlvslots.tlb", 1,
                                            "FCE6EA09-1234-101D-b8ed-3273768855a7"};

Shell* ApplicationShell() { return TlvApplication::Get(); }

// The index argument of Item and Remove: exactly one besides the method; a text must read as
// a number. An index below 1 counts as 0. False for an argument that is no index.
bool ReadIndex(const MqArgArray& rArgs, uint32_t& rIndex) {
  if (rArgs.size() != 2) return false;
  int32_t nIndex = 0;
  const MqVariable& r = rArgs[1];
  if (r.GetType() == MQ_TYPE_TEXT) {
    if (!MqParseNumber(r.GetText(), nIndex)) return false;
  } else {
    nIndex = r.GetLong();
  }
  // The clamp has to come before the cast, or -1 would turn into 4294967295. Item rejects the
  // resulting 0 as an error, while Remove ignores it.
  rIndex = nIndex < 1 ? 0 : static_cast<uint32_t>(nIndex);
  return true;
}

// A "Strings" object given to a slot goes as a list item of its texts.
std::unique_ptr<PoolItem> MakeListItem(uint16_t nWhich, const MacroShellObject& rObject) {
  const auto* pObject = dynamic_cast<const TlvStringsObj*>(&rObject);
  if (!pObject) return nullptr;
  CountedRef<SharedStringList> pList(new (std::nothrow) SharedStringList);
  if (!pList) return nullptr;
  // An object without a list still gives an item, with no texts in it; null is kept for other
  // objects and for lack of memory.
  if (pObject->GetList())
    for (const String& r : *pObject->GetList()) pList->Append(r);
  return std::unique_ptr<PoolItem>(new (std::nothrow) StringListItem(nWhich, pList.Get()));
}

// The variable exists for its initializer, which registers MakeListItem during static
// initialization, before any code here has made an object on a macro's behalf.
[[maybe_unused]] const bool bListItems = [] {
  MqSetObjectItemMaker(&MakeListItem);
  return true;
}();

}  // namespace

TlvStringsObj::TlvStringsObj()
    : MacroShellObject(String("Strings"), &aStringsTypeLibrary, ApplicationShell()) {
  TlvStringList* pNew = new (std::nothrow) TlvStringList;
  if (pNew) pList.reset(pNew);
}

TlvStringsObj::TlvStringsObj(std::shared_ptr<TlvStringList> pExisting)
    : MacroShellObject(String("Strings"), &aStringsTypeLibrary, ApplicationShell()),
      pList(std::move(pExisting)) {}

TlvStringsObj::~TlvStringsObj() = default;

TypeId TlvStringsObj::StaticType() { return &cStringsObjType; }

bool TlvStringsObj::IsOf(TypeId aType) { return aType == StaticType(); }

uint32_t TlvStringsObj::Count() const { return pList ? static_cast<uint32_t>(pList->size()) : 0; }

void TlvStringsObj::Add(const MqArgArray* pArgs, MqVariable& rResult) {
  if (!pArgs || pArgs->size() != 2) {
    MqSetError(MQ_ERROR_BAD_ARGUMENT);
    return;
  }
  if (!pList) {
    TlvStringList* pNew = new (std::nothrow) TlvStringList;
    if (!pNew) return;
    pNew->reserve(1024);
    pList.reset(pNew);
  }
  // The text is both appended and handed back as the result, so a macro's Add call yields the text
  // it added.
  const String aText = (*pArgs)[1].GetText();
  pList->push_back(aText);
  rResult = MqVariable::Text(aText);
}

void TlvStringsObj::Item(MqVariable& rResult, const MqArgArray* pArgs) const {
  if (!pArgs) return;
  uint32_t nIndex = 0;
  // The order of the tests matters: the list must exist before its size is asked for, and
  // ReadIndex must have filled nIndex before the range check. With three texts, 3 reads element 2,
  // while 0 and 4 are errors.
  if (!pList || !ReadIndex(*pArgs, nIndex) || nIndex == 0 || nIndex > pList->size()) {
    MqSetError(MQ_ERROR_BAD_ARGUMENT);
    return;
  }
  rResult = MqVariable::Text((*pList)[nIndex - 1]);
}

void TlvStringsObj::Remove(const MqArgArray* pArgs) {
  uint32_t nIndex = 0;
  if (!pList || !pArgs || !ReadIndex(*pArgs, nIndex)) {
    MqSetError(MQ_ERROR_BAD_ARGUMENT);
    return;
  }
  // Unlike in Item, an index outside the list is no error here: with three texts, 0 or 4 removes
  // nothing and Call still returns 0.
  if (nIndex == 0 || nIndex > pList->size()) return;
  pList->erase(pList->begin() + (nIndex - 1));
}

uint32_t TlvStringsObj::Invoke(uint16_t nMethod, std::span<const PoolItem* const> aArgs,
                               std::unique_ptr<PoolItem>& rpResult) {
  if (nMethod != TLV_STRINGS_CLEAR) return MacroShellObject::Call(nMethod, aArgs, rpResult);
  // Empties the vector itself rather than dropping the pointer, so other holders of a shared list
  // see it empty too. Arguments are not looked at.
  if (pList) pList->clear();
  return 0;
}

uint32_t TlvStringsObj::Call(const String& rName, std::span<const PoolItem* const> aArgs,
                             std::unique_ptr<PoolItem>& rpResult) {
  if (rName.EqualsIgnoreCase(String("Clear"))) return Invoke(TLV_STRINGS_CLEAR, aArgs, rpResult);
  const bool bCount = rName.EqualsIgnoreCase(String("Count"));
  const bool bAdd = rName.EqualsIgnoreCase(String("Add"));
  const bool bItem = rName.EqualsIgnoreCase(String("Item"));
  const bool bRemove = rName.EqualsIgnoreCase(String("Remove"));
  // Unknown names leave for the base before the macro error is reset below.
  if (!bCount && !bAdd && !bItem && !bRemove) return MacroShellObject::Call(rName, aArgs, rpResult);

  // The methods report failure only through the runtime's error code, so one left from an earlier
  // call would be returned as this call's failure.
  MqResetError();
  MqArgArray aArray;
  // The name takes element 0, which is why Add and ReadIndex expect two elements for one argument
  // and Count expects one.
  aArray.push_back(MqVariable::Text(rName));
  for (const PoolItem* p : aArgs) aArray.push_back(MqVariable::FromItem(p));
  MqVariable aResult;
  if (bCount) {
    if (aArray.size() != 1) MqSetError(MQ_ERROR_BAD_ARGUMENT);
    aResult = MqVariable::Long(static_cast<int32_t>(Count()));
  } else if (bAdd) {
    Add(&aArray, aResult);
  } else if (bItem) {
    Item(aResult, &aArray);
  } else {
    Remove(&aArray);
  }
  // An error wins over a result: Count with a surplus argument has filled aResult by now, but no
  // item is made from it.
  if (const uint32_t nError = MqGetError()) return nError;
  // Remove assigns no result, so rpResult stays as the caller passed it.
  if (aResult.GetType() != MQ_TYPE_EMPTY) rpResult = aResult.MakeItem(0);
  return 0;
}

void TlvStringsObj::FillList(const TlvStringList& rSource, TlvStringList& rTarget) {
  // Without this test, clearing the target would also empty the source before it is copied.
  if (&rSource == &rTarget) return;
  rTarget.clear();
  rTarget.insert(rTarget.end(), rSource.begin(), rSource.end());
}

void TlvStringsObj::PutIntoVariable(MqVariable& rVariable, const StringListItem& rValue) {
  auto* pObject = new (std::nothrow) TlvStringsObj;
  if (!pObject) return;
  if (pObject->pList && rValue.GetList()) {
    const std::vector<String>& rTexts = rValue.GetList()->GetTexts();
    // The texts are copied, so later changes to the object do not reach the value. If either side
    // has no list, the object is stored without texts.
    pObject->pList->assign(rTexts.begin(), rTexts.end());
  }
  rVariable = MqVariable::Object(std::shared_ptr<MacroShellObject>(pObject));
}

uint32_t TlvStringsObj::GetFromVariable(StringListItem& rValue, const MqVariable& rVariable) {
  // The cast gives null both for a variable without an object and for an object of another class,
  // so one test covers the two cases.
  const auto* pObject = dynamic_cast<const TlvStringsObj*>(rVariable.GetObject());
  if (!pObject) return MQ_ERROR_NO_OBJECT;
  if (SharedStringList* pTarget = rValue.GetList()) {
    // The object's texts are copied first: the object may have been made over this very list.
    const TlvStringList aTexts = pObject->pList ? *pObject->pList : TlvStringList();
    pTarget->Clear();
    for (const String& r : aTexts) pTarget->Append(r);
  }
  return 0;
}
