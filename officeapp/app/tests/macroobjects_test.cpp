// The macro objects of the application: the "Strings" list with its methods and error codes
// and its string-list value, the automation object with its factory, class id and cast, and
// the set-up of the application's macro objects.
#include <memory>
#include <string>
#include <vector>

#include "kotlib/sharedstringlist.h"
#include "kotlib/stringlistitem.h"
#include "app/tlvappobj.h"
#include "app/tlvstringsfactory.h"
#include "app/tlvstringsobj.h"
#include "kotlib/generalitem.h"
#include "mqlib/mqerror.h"
#include "mqlib/mqmanager.h"
#include "officefixture.h"
#include "tavfrm/macromanager.h"
#include "tavfrm/typelibraryrecord.h"

namespace {

// Slot 0 of an argument array is taken by the method, and the arguments follow from slot 1.
// Args({}) is therefore an array of one entry, a call without arguments, which is not the same as
// a null array.
MqArgArray Args(std::vector<MqVariable> aValues) {
  MqArgArray a{MqVariable::Text("method")};
  a.insert(a.end(), aValues.begin(), aValues.end());
  return a;
}

// What a call left: the result's text, or "error N" when it set the runtime's error.
std::string Outcome(const MqVariable& rResult) {
  // The error is looked at first, so a result left over beside an error is ignored. The runtime
  // keeps its error until it is reset, so a caller resets it before the call under test.
  if (const uint32_t nError = MqGetError()) return "error " + std::to_string(nError);
  return rResult.GetText().GetStr();
}

// Joins the texts with commas, as in "a,b". A missing list and an empty one both give an empty
// text; Count or the error code has to tell them apart.
std::string Texts(const TlvStringsObj& r) {
  std::string a;
  if (r.GetList())
    for (const String& s : *r.GetList()) a += std::string(a.empty() ? "" : ",") + s.GetStr();
  return a;
}

TEST_F(OfficeTest, StringsAddItemAndRemoveReportBadArgumentsWithTheirErrorCode) {
  RunMain([](TestOfficeApplication&) {
    // One list serves the whole table, so each row's expected list builds on the rows before it.
    TlvStringsObj aList;
    MqVariable aResult;
    const auto T = [](const char* p) { return MqVariable::Text(String(p)); };
    const auto N = [](int32_t n) { return MqVariable::Long(n); };
    struct Step {
      const char* pMethod;
      MqArgArray aArgs;
      const char* pOutcome;
      const char* pList;  // the list afterwards
    };
    // Positions count from 1 and may come as text: "2" gives b and " 1 " gives a. True counts as
    // 1. A position outside the list is an error for Item but has no effect in Remove, while a
    // text that is no number is an error for both. Rows 0 and 4 are used again by index further
    // down, so new rows belong after them.
    const Step aSteps[] = {
        {"Add", Args({T("a")}), "a", "a"},
        {"Add", Args({T("b")}), "b", "a,b"},
        {"Add", Args({}), "error 21788", "a,b"},
        {"Add", Args({T("c"), T("d")}), "error 21788", "a,b"},
        {"Item", Args({N(2)}), "b", "a,b"},
        {"Item", Args({T("2")}), "b", "a,b"},
        {"Item", Args({T(" 1 ")}), "a", "a,b"},
        {"Item", Args({T("x")}), "error 21788", "a,b"},
        {"Item", Args({N(0)}), "error 21788", "a,b"},
        {"Item", Args({N(-3)}), "error 21788", "a,b"},
        {"Item", Args({N(5)}), "error 21788", "a,b"},
        {"Item", Args({}), "error 21788", "a,b"},
        {"Item", Args({MqVariable::Bool(true)}), "a", "a,b"},
        {"Remove", Args({N(5)}), "", "a,b"},
        {"Remove", Args({N(0)}), "", "a,b"},
        {"Remove", Args({N(-1)}), "", "a,b"},
        {"Remove", Args({T("one")}), "error 21788", "a,b"},
        {"Remove", Args({N(1), N(2)}), "error 21788", "a,b"},
        {"Remove", Args({T("1")}), "", "b"},
    };
    for (const Step& r : aSteps) {
      SCOPED_TRACE(std::string(r.pMethod) + " " + r.pOutcome);
      MqResetError();
      // Remove gets no result variable, so an old text left here would be taken for its outcome.
      aResult.Clear();
      const std::string aMethod = r.pMethod;
      if (aMethod == "Add")
        aList.Add(&r.aArgs, aResult);
      else if (aMethod == "Item")
        aList.Item(aResult, &r.aArgs);
      else
        aList.Remove(&r.aArgs);
      EXPECT_EQ(Outcome(aResult), r.pOutcome);
      EXPECT_EQ(Texts(aList), r.pList);
    }
    // Without an argument array Item does nothing; Add and Remove report it.
    MqResetError();
    aList.Item(aResult, nullptr);
    EXPECT_EQ(MqGetError(), 0u);
    aList.Add(nullptr, aResult);
    EXPECT_EQ(MqGetError(), MQ_ERROR_BAD_ARGUMENT);
    // Clears the error of Add, so that the next check sees the one Remove sets itself.
    MqResetError();
    aList.Remove(nullptr);
    EXPECT_EQ(MqGetError(), MQ_ERROR_BAD_ARGUMENT);

    // Method 10536 clears the list; other ids are the base's (no such slot).
    std::unique_ptr<PoolItem> pOut;
    // The table has left "b" in the list, so the count of 0 is the work of this call.
    EXPECT_EQ(aList.Invoke(TLV_STRINGS_CLEAR, {}, pOut), 0u);
    EXPECT_EQ(aList.Count(), 0u);
    EXPECT_NE(aList.Invoke(4711, {}, pOut), 0u);

    // A list of no texts at all: a list made over nothing.
    TlvStringsObj aNone(nullptr);
    EXPECT_EQ(aNone.Count(), 0u);
    MqResetError();
    // Row 4 carries the position 2. Without a list both Item and Remove report it as a bad
    // argument, although Remove ignores a position outside an existing list.
    aNone.Item(aResult, &aSteps[4].aArgs);
    EXPECT_EQ(MqGetError(), MQ_ERROR_BAD_ARGUMENT);
    MqResetError();
    aNone.Remove(&aSteps[4].aArgs);
    EXPECT_EQ(MqGetError(), MQ_ERROR_BAD_ARGUMENT);
    MqResetError();
    // Row 0 adds "a".
    aNone.Add(&aSteps[0].aArgs, aResult);
    EXPECT_EQ(Texts(aNone), "a") << "the first Add makes the list";
  });
}

// Follows a list from a value into a variable, through a change by the object's method, and back
// into another value.
TEST_F(OfficeTest, StringListValuesGoIntoAndComeOutOfVariables) {
  RunMain([](TestOfficeApplication&) {
    StringListItem aValue(0, new SharedStringList);
    ASSERT_NE(aValue.GetList(), nullptr);
    aValue.GetList()->Append(String("x"));
    aValue.GetList()->Append(String("y"));
    MqVariable aVariable;
    TlvStringsObj::PutIntoVariable(aVariable, aValue);
    // The type is asserted before the object is taken out. The variable goes on holding the
    // object, so pObject is good for as long as aVariable keeps it.
    ASSERT_EQ(aVariable.GetType(), MQ_TYPE_OBJECT);
    auto* pObject = dynamic_cast<TlvStringsObj*>(aVariable.GetObject());
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(Texts(*pObject), "x,y");
    // A copy: what the macro changes is not the value's list.
    MqVariable aResult;
    const MqArgArray aAdd = Args({MqVariable::Text(String("z"))});
    // Adds "z" to the object's list. The value's own list must still count 2 afterwards.
    pObject->Add(&aAdd, aResult);
    EXPECT_EQ(aValue.GetValueText(), StringListItem(0, aValue.GetList()).GetValueText());
    EXPECT_EQ(aValue.GetList()->Count(), 2u);

    StringListItem aBack(0, new SharedStringList);
    // Starts with a text of its own, which shows that reading back replaces the list instead of
    // adding to it: "old" is gone and x, y, z remain.
    aBack.GetList()->Append(String("old"));
    EXPECT_EQ(TlvStringsObj::GetFromVariable(aBack, aVariable), 0u);
    EXPECT_EQ(aBack.GetList()->GetTexts(),
              (std::vector<String>{String("x"), String("y"), String("z")}));
    // No object, or an object of another class: 2074, and the value stays.
    EXPECT_EQ(TlvStringsObj::GetFromVariable(aBack, MqVariable::Text(String("x"))),
              MQ_ERROR_NO_OBJECT);
    const auto pOther = std::make_shared<MacroShellObject>(nullptr);
    EXPECT_EQ(TlvStringsObj::GetFromVariable(aBack, MqVariable::Object(pOther)), MQ_ERROR_NO_OBJECT);
    // Both refused reads must leave the three texts from before.
    EXPECT_EQ(aBack.GetList()->Count(), 3u);
    // A value without a list goes in as an empty object.
    MqVariable aEmpty;
    // This value has no list, yet the variable must receive an object that counts 0, not nothing.
    TlvStringsObj::PutIntoVariable(aEmpty, StringListItem(0));
    ASSERT_NE(dynamic_cast<TlvStringsObj*>(aEmpty.GetObject()), nullptr);
    EXPECT_EQ(dynamic_cast<TlvStringsObj*>(aEmpty.GetObject())->Count(), 0u);
  });
}

TEST_F(OfficeTest, TheStringsFactoryMakesStringsAndNothingElse) {
  RunMain([](TestOfficeApplication&) {
    TlvStringsFactory aFactory;
    // The caller owns what Create returns, hence the unique_ptr here and in the loop below.
    std::unique_ptr<MacroShellObject> p(aFactory.Create(String("Strings")));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetClassName(), String("Strings"));
    EXPECT_STREQ(p->GetTypeLibrary()->pClassId, "FCE6EA09-1234-101D-b8ed-3273768855a7");
    // The name must match exactly: another case, a trailing blank, a shorter name and an empty one
    // each give null.
    for (const char* pName : {"strings", "Strings ", "String", ""})
      EXPECT_EQ(std::unique_ptr<MacroShellObject>(aFactory.Create(String(pName))), nullptr)
          << pName;
  });
}

TEST_F(OfficeTest, TheAutomationObjectHasItsFactoryClassIdAndCast) {
  RunMain([](TestOfficeApplication& rApp) {
    JoFactory* pFactory = TlvAppObj::ClassFactory();
    ASSERT_NE(pFactory, nullptr);
    EXPECT_EQ(TlvAppObj::ClassFactory(), pFactory) << "one factory a task";
    EXPECT_EQ(pTlvAppObjFactory, pFactory);
    EXPECT_EQ(pFactory->GetClassName(), String("TlvAppObj"));
    EXPECT_EQ(pFactory->GetClassId().GetHexName(), TlvAppObj::GetClassId().GetHexName());
    EXPECT_EQ(TlvAppObj::GetClassId().GetHexName(), String("2C569F40-3E29-11D0-89CA-008029E4B0B1"));
    EXPECT_TRUE(pFactory->Is(JoObject::ClassFactory())) << "attached below the base's factory";

    // Create returns the whole object and also hands out its JoObject part. The cast in the
    // comparison below adjusts the address, since the base part need not lie at the start of the
    // object.
    JoObject* pPart = nullptr;
    std::unique_ptr<TlvAppObj> pObject(TlvAppObj::Create(&pPart));
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pPart, static_cast<JoObject*>(pObject.get()));
    EXPECT_EQ(pObject->GetCreator(), 0x2058514Du);
    EXPECT_EQ(pObject->GetVersion(), 1);
    EXPECT_EQ(pObject->GetKind(), 0x424F);
    // Null and the class's own factory give the whole object, while the base's factory gives the
    // JoObject part. The expected pointers differ in type for that reason.
    EXPECT_EQ(pObject->Cast(nullptr), pObject.get());
    EXPECT_EQ(pObject->Cast(pFactory), pObject.get());
    EXPECT_EQ(pObject->Cast(JoObject::ClassFactory()), static_cast<JoObject*>(pObject.get()));
    // This factory has no base and an id of its own, so it is unrelated to the object's class and
    // the cast must give null.
    JoFactory aOther(nullptr, String("Other"), GlobalName(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
    EXPECT_EQ(pObject->Cast(&aOther), nullptr) << "the base's answer for a foreign class";
    // The one Init made stands for the application.
    EXPECT_NE(dynamic_cast<TlvAppObj*>(rApp.GetAutomationObject()), nullptr);
    // The application's run-time type.
    EXPECT_TRUE(rApp.IsA(TlvApplication::StaticType()));
    EXPECT_TRUE(rApp.IsA(FrameworkApplication::StaticType()));
    EXPECT_TRUE(TlvApplication::IsOf(TlvApplication::StaticType()));
    // A class factory is no run-time type of the application, so the answer must be no.
    EXPECT_FALSE(TlvApplication::IsOf(JoObject::ClassFactory()));
    EXPECT_EQ(TlvApplication::Get(), &rApp);
  });
}

// The counts are gathered in the lambda and compared after RunMain: one global object and one
// object factory after the first call, and the same after the second. A repeated registration
// would turn the last two into 2.
TEST_F(OfficeTest, MacroObjectsAreSetUpOnce) {
  std::vector<uint16_t> aCounts;
  RunMain([&aCounts](TestOfficeApplication& rApp) {
    MacroManager& rMacros = rApp.GetMacroManager();
    EXPECT_FALSE(rApp.HasMacroObjects());
    EXPECT_EQ(rApp.InitMacroObjects(), &rMacros);
    aCounts.push_back(rMacros.GetGlobalObjectCount());
    aCounts.push_back(MqManager::Get()->GetObjectFactoryCount());
    // The second call must return the same manager without registering again.
    EXPECT_EQ(rApp.InitMacroObjects(), &rMacros);
    aCounts.push_back(rMacros.GetGlobalObjectCount());
    aCounts.push_back(MqManager::Get()->GetObjectFactoryCount());
    const MacroGlobalObject* pAddress = rMacros.FindGlobalObject(String("Address"));
    ASSERT_NE(pAddress, nullptr);
    EXPECT_STREQ(pAddress->pTypeLibrary->pClassId, "FCE6EA00-1234-101D-b8ed-3273768855a7");
    EXPECT_NE(MqManager::Get()->CreateObject(String("Strings")), nullptr);
  });
  EXPECT_EQ(aCounts, (std::vector<uint16_t>{1, 1, 1, 1}));
  // The log confirms it from the other side: a factory added twice would appear twice here, even
  // if the manager's count hid it.
  EXPECT_EQ(Log().GetCalls("mq.AddObjectFactory").size(), 1u);
}

}  // namespace
