// Dropped blocks as the query design's table windows read them: a block is taken only as one
// of the area's own windows wrote it. Invariants: a taken block names a live window of the area
// and the entry at its position by that entry's text, and its names are the block's.
#include <cstddef>
#include <cstdint>

#include "dragblockdesign.h"
#include "fuzzhooks.h"
#include "views/querydesign/tbxtabdraginfo.h"

namespace {

[[noreturn]] void Broken(const char* pWhat) {
  (void)pWhat;
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  DragBlockDesign& rDesign = DragBlockDesign::Get();
  QueryAreaModel& rArea = rDesign.GetArea();
  TbxTabDragInfo aInfo;
  if (!rArea.ReadDroppedField(pData, nSize, aInfo)) return 0;
  if (nSize != TbxTabDragInfo::kBlockSize) Broken("a block of another size taken");
  if (!aInfo.pWindow || rArea.FindTableByReference(aInfo.pWindow->GetReference()) != aInfo.pWindow)
    Broken("a window of no table");
  TbxTabDragInfo aEntry;
  if (!aInfo.pWindow->DescribeField(aInfo.nPosition, aEntry) ||
      aEntry.aFieldName != aInfo.aFieldName)
    Broken("another entry");
  // The names are the block's, each to its end inside its slot.
  const String* aNames[] = {&aInfo.aTableName, &aInfo.aAlias, &aInfo.aFieldName, &aInfo.aQualifier};
  for (size_t n = 0; n < 4; ++n)
    if (*aNames[n] != String(reinterpret_cast<const char*>(pData + n * TbxTabDragInfo::kNameSize)))
      Broken("a name other than the block's");
  return 0;
}
