// TlvStringsObj: the macro object "Strings", an ordered list of texts that macros fill and
// read (Count, Add, Item and Remove, and method 10536, which clears it) and pass to the slots
// as string-list values. Failures set the macro runtime's error code (21788 for an argument
// of the wrong kind or count, 2074 for a variable without a "Strings" object) and leave the
// list as it was. Indexes count from 1; an index below 1 is taken as 0.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "joobject.h"
#include "mqlib/mqvariable.h"
#include "kotlib/stringlistitem.h"
#include "tavfrm/macroshellobject.h"

// The texts of a "Strings" object.
using TlvStringList = std::vector<String>;

// The method id that clears the list.
constexpr uint16_t TLV_STRINGS_CLEAR = 10536;

class TlvStringsObj final : public MacroShellObject, public virtual JoObject {
 public:
  // With an empty list (made on the first Add when its memory could not be had now).
  TlvStringsObj();
  // Over an existing list, shared with its other holders (null: none).
  explicit TlvStringsObj(std::shared_ptr<TlvStringList> pList);
  ~TlvStringsObj() override;

  static TypeId StaticType();
  static bool IsOf(TypeId aType);

  uint32_t Count() const;
  // The argument array holds the method and one text.
  void Add(const MqArgArray* pArgs, MqVariable& rResult);
  void Item(MqVariable& rResult, const MqArgArray* pArgs) const;
  void Remove(const MqArgArray* pArgs);
  // Method 10536 clears the list; every other id is the base's slot of that id.
  uint32_t Invoke(uint16_t nMethod, std::span<const PoolItem* const> aArgs,
                  std::unique_ptr<PoolItem>& rpResult);
  // The methods by name ("Count", "Add", "Item", "Remove", and "Clear" for method 10536), as
  // the type library binds them; other names are the base's.
  uint32_t Call(const String& rName, std::span<const PoolItem* const> aArgs,
                std::unique_ptr<PoolItem>& rpResult) override;

  const TlvStringList* GetList() const { return pList.get(); }

  // Empties the target, then copies every text of the source into it in order.
  static void FillList(const TlvStringList& rSource, TlvStringList& rTarget);
  // A new object with a copy of the value's list (the string-list value of the slots, the GUI
  // utilities' list item), stored in the variable.
  static void PutIntoVariable(MqVariable& rVariable, const StringListItem& rValue);
  // 0, or 2074 when the variable holds no "Strings" object; on success the value's list (when
  // it has one) is a copy of the object's.
  static uint32_t GetFromVariable(StringListItem& rValue, const MqVariable& rVariable);

 private:
  std::shared_ptr<TlvStringList> pList;
};
