// QimAddressItem: the user's address as an item of 14 texts, the members of the ".Address."
// value (80 "City" to 93 "ZIPCode"). It is read from the configuration and stores itself there,
// each member under the key "Address" + its name in the configuration's first group.
#pragma once

#include <array>
#include <cstdint>

#include "kotlib/poolitem.h"

class ConfigManager;
struct SlotItemType;

constexpr uint16_t QIM_ADDRESS_FIRST_MEMBER = 80;
constexpr uint16_t QIM_ADDRESS_MEMBERS = 14;

class QimAddressItem final : public PoolItem {
 public:
  explicit QimAddressItem(uint16_t nNewWhich) : PoolItem(nNewWhich) {}
  // The address the configuration holds (empty texts without one).
  QimAddressItem(uint16_t nNewWhich, ConfigManager* pConfig);
  ~QimAddressItem() override;

  // The member's name ("City"); empty for an id that is no member.
  static const char* GetMemberName(uint16_t nMember);
  // The member's text; empty for an id that is no member.
  String GetMember(uint16_t nMember) const;
  void SetMember(uint16_t nMember, const String& rText);
  // Logs "qim.Address.Store"; nothing without a configuration.
  void Store(ConfigManager* pConfig) const;

  static TypeId StaticType();
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override;
  bool Equals(const PoolItem& rItem) const override;
  std::unique_ptr<PoolItem> Clone() const override;
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nVersion) const override;
  void Store(Stream& rStream, uint16_t nVersion) const override;
  // The members joined by ";".
  String GetValueText() const override;

  // As a slot value: an address item only.
  static const SlotItemType& SlotType();

 private:
  std::array<String, QIM_ADDRESS_MEMBERS> aMembers;
};
