// A dragged field's block: written from a table window's entry and read back by the area, and
// every forged block refused: a wrong size, a name not ended inside its slot, a window the area
// does not have, a position outside the list, an entry of another text.
#include <cstring>
#include <string>
#include <vector>

#include "querydesigntest.h"

namespace {

class DropTest : public ContentTest {};

TEST_F(DropTest, TheBlockOfAnEntryIsReadBackAndForgedOnesAreRefused) {
  CatalogueDesign d(pShop->GetConnection(), TestCatalogue());
  d.AddTable("", "A", "");
  d.AddTable("", "B", "");
  const TbxTabDragInfo aField = d.Field("B", "AID");
  TbxTabDragInfo::Block aBlock;
  ASSERT_TRUE(aField.WriteBlock(aField.pWindow->GetReference(), aBlock));
  // Layout: names at 0, 256, 512 and 768, then reference, position, reserved word and type.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(aBlock.data())), "B");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(aBlock.data() + 256)), "B");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(aBlock.data() + 512)), "AID");
  EXPECT_EQ(aBlock[768], 0);
  EXPECT_EQ(aBlock[1028], 2);  // "*" is entry 0, ID 1, AID 2
  EXPECT_EQ(aBlock[1034], TBE_TYPE_INTEGER);
  EXPECT_EQ(aBlock[1035], 0);

  TbxTabDragInfo aRead;
  ASSERT_TRUE(d.GetArea().ReadDroppedField(aBlock.data(), aBlock.size(), aRead));
  EXPECT_EQ(aRead.pWindow, aField.pWindow);
  EXPECT_EQ(Str(aRead.aFieldName), "AID");
  EXPECT_EQ(aRead.nPosition, 2);

  struct Forgery {
    const char* pWhat;
    size_t nAt;  // a byte set to nValue; npos: none
    uint8_t nValue;
    size_t nSize;
  };
  const Forgery aForged[] = {
      {"one byte short", std::string::npos, 0, TbxTabDragInfo::kBlockSize - 1},
      {"one byte long", std::string::npos, 0, TbxTabDragInfo::kBlockSize + 1},
      {"an alias without its end", 256 + 1, 'x', 0},
      {"an unknown window", 1027, 0x7F, 0},
      {"a position past the list", 1028, 9, 0},
      {"a negative position", 1031, 0x80, 0},
      {"an entry of another text", 512 + 1, 'X', 0},
  };
  for (const Forgery& r : aForged) {
    std::vector<uint8_t> aBytes(aBlock.begin(), aBlock.end());
    aBytes.resize(r.nSize ? r.nSize : aBytes.size(), 0);
    if (r.nAt == 256 + 1)
      std::memset(aBytes.data() + 256, 'x', 256);
    else if (r.nAt != std::string::npos)
      aBytes[r.nAt] = r.nValue;
    TbxTabDragInfo aInfo;
    EXPECT_FALSE(d.GetArea().ReadDroppedField(aBytes.data(), aBytes.size(), aInfo)) << r.pWhat;
  }
  // A window that went is no longer found by its reference.
  bool bJoins = false;
  EXPECT_NE(d.GetArea().TakeTable("B", bJoins), nullptr);
  EXPECT_FALSE(d.GetArea().ReadDroppedField(aBlock.data(), aBlock.size(), aRead));
}

TEST_F(DropTest, ANameTooLongForItsSlotStartsNoDrag) {
  TbxTabDragInfo aInfo;
  aInfo.aFieldName = String(std::string(255, 'F').c_str());
  TbxTabDragInfo::Block aBlock;
  EXPECT_TRUE(aInfo.WriteBlock(1, aBlock));
  aInfo.aTableName = String(std::string(256, 'T').c_str());
  EXPECT_FALSE(aInfo.WriteBlock(1, aBlock));
}

}  // namespace
