// MqVariable: a macro variable: empty, a 16-bit or 32-bit integer, a floating-point number, a
// text (type 8), an object or a flag, in the runtime's type numbering. An argument array is a
// call's variables, the method itself first. Items convert both ways, so that what a macro
// holds can go to a slot and a slot's value back into a variable.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kutils/string.h"

class MacroShellObject;
class PoolItem;

constexpr uint16_t MQ_TYPE_EMPTY = 0;
constexpr uint16_t MQ_TYPE_INTEGER = 2;
constexpr uint16_t MQ_TYPE_LONG = 3;
constexpr uint16_t MQ_TYPE_DOUBLE = 5;
constexpr uint16_t MQ_TYPE_TEXT = 8;
constexpr uint16_t MQ_TYPE_OBJECT = 9;
constexpr uint16_t MQ_TYPE_BOOL = 11;

class MqVariable {
 public:
  MqVariable() = default;
  static MqVariable Text(const String& rText);
  static MqVariable Long(int32_t nValue);
  static MqVariable Bool(bool bValue);
  static MqVariable Double(double fValue);
  static MqVariable Object(std::shared_ptr<MacroShellObject> pObject);

  uint16_t GetType() const { return nType; }
  void Clear() { *this = MqVariable(); }

  // A number's decimal form, a flag as "TRUE" or "FALSE", an object's class name.
  String GetText() const;
  // A text's number (0 when it is none), a flag as 0 or 1.
  int32_t GetLong() const;
  // A text that is a whole number, blanks around it aside, and every number.
  [[nodiscard]] bool ReadsAsNumber(int32_t& rValue) const;
  // The truth a loop asks for: a true flag, a number not 0, a text not empty, "0" or "FALSE".
  bool IsTrue() const;
  MacroShellObject* GetObject() const { return pObjectValue.get(); }
  const std::shared_ptr<MacroShellObject>& GetObjectRef() const { return pObjectValue; }

  // The value as a general item of the id (an object as the maker below makes it, else as its
  // class name); null without memory.
  std::unique_ptr<PoolItem> MakeItem(uint16_t nWhich) const;
  // What an item holds (null: empty).
  static MqVariable FromItem(const PoolItem* pItem);

 private:
  uint16_t nType = MQ_TYPE_EMPTY;
  int32_t nLong = 0;
  double fDouble = 0;
  String aText;
  std::shared_ptr<MacroShellObject> pObjectValue;
};

using MqArgArray = std::vector<MqVariable>;

// How an object goes to a slot as an item of its own kind (a list object as a list item): the
// library of the object's class sets the maker. Without one, or when it answers null, an object
// goes as its class name.
using MqObjectItemMaker = std::unique_ptr<PoolItem> (*)(uint16_t nWhich,
                                                       const MacroShellObject& rObject);
void MqSetObjectItemMaker(MqObjectItemMaker pMaker);

// The whole text as a whole number (blanks around it aside); false when it is none.
[[nodiscard]] bool MqParseNumber(const String& rText, int32_t& rValue);
