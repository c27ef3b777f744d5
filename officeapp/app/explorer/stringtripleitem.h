// StringTripleItem: the hyperlink that travels with the insert-hyperlink slot (10362): the text
// that shows the link, its URL, the target frame and the insertion mode the bar chose (0 plain,
// 1 and 2 the entries of its mode menu). Macros reach the members 111 (name), 112 (URL), 113
// (target) and 114 (mode).
//
// Stream form: the three texts in the utility library's text form, then the mode sign-extended
// to 32 bits; reading keeps the low 16 bits of that number.
#pragma once

#include <cstdint>
#include <memory>

#include "kotlib/poolitem.h"

constexpr uint16_t SID_INSERT_HYPERLINK = 10362;

enum HyperlinkMember : uint8_t {
  HYPERLINK_MEMBER_NAME = 111,
  HYPERLINK_MEMBER_URL = 112,
  HYPERLINK_MEMBER_TARGET = 113,
  HYPERLINK_MEMBER_MODE = 114,
};

class StringTripleItem final : public PoolItem {
 public:
  StringTripleItem(uint16_t nNewWhich, const String& rName, const String& rUrl,
                   const String& rTarget, int16_t nNewMode = 0);
  StringTripleItem(const StringTripleItem& rItem);
  ~StringTripleItem() override;

  // The factory the application registers for the item's class id: an item of slot 10362 with
  // empty texts and mode 0; null when memory runs out.
  static std::unique_ptr<PoolItem> CreateInstance();

  const String& GetName() const { return aName; }
  const String& GetUrl() const { return aUrl; }
  const String& GetTarget() const { return aTarget; }
  int16_t GetMode() const { return nMode; }

  static TypeId StaticType();
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override;
  bool Equals(const PoolItem& rItem) const override;
  std::unique_ptr<PoolItem> Clone() const override;
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nVersion) const override;
  void Store(Stream& rStream, uint16_t nVersion) const override;
  bool QueryValue(MacroValue& rValue, uint8_t nArg = 0) const override;
  uint32_t PutValue(const MacroValue& rValue, uint8_t nArg = 0) override;

 private:
  String aName;
  String aUrl;
  String aTarget;
  int16_t nMode;
};
