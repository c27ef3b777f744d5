/*
 * Stores a version, a number and a text in that order, and loads them back as far as the record's
 * version carries them; a reset restores 7 and "default".
 */
#include "testconfigitem.h"

#include "kutils/stream.h"

namespace {

constexpr uint16_t kVersion = 3;
constexpr uint16_t kMinimum = 2;

}  // namespace

TestConfigItem::TestConfigItem(uint16_t nItem) : ConfigItem(nItem) { SetDefault(); }

TestConfigItem::~TestConfigItem() = default;

int TestConfigItem::Load(Stream& rStream) {
  // Counts attempts, so a refused record counts too.
  ++nLoads;
  uint16_t nVersion = 0;
  rStream >> nVersion;
  if (nVersion < kMinimum) return 1;
  MarkChanged();
  rStream >> nValue;
  if (nVersion >= 3) rStream.ReadByteString(aText);
  return 0;
}

bool TestConfigItem::Store(Stream& rStream) {
  rStream << kVersion << nValue;
  rStream.WriteByteString(aText);
  return !rStream.HasError();
}

void TestConfigItem::SetDefault() {
  nValue = 7;
  aText = "default";
  ConfigItem::SetDefault();
}
