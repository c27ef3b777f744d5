// Pointers built from resources: the style, or a cursor of the resource library.
#include "app/pointer.h"
#include "appprinters.h"
#include "foundation/resourceid.h"
#include "resourcefixture.h"

namespace {

using PointerResourceTest = restest::ResourceTest;

TEST_F(PointerResourceTest, StyleOrCursorOfTheResource) {
  // style, reserved, cursor id (-1: the style), a name that is read over.
  SetProgramResources(
      "resource Pointer 1 { word 1 0 -1 string \"wait\" }\n"
      "resource Pointer 2 { word 2 7 0xFFFF string \"\" }\n"
      "resource Pointer 3 { word 0 0 42 string \"own\" }\n"
      "resource Pointer 4 { word 70 0 -1 }\n");
  EXPECT_EQ(Pointer(ResourceId(1)), Pointer(POINTER_WAIT));
  EXPECT_EQ(Pointer(ResourceId(1)).GetHandle(), win16::LoadCursor(0, win16::IDC_WAIT));
  EXPECT_EQ(Pointer(ResourceId(2)), Pointer(POINTER_TEXT));
  // The program's module has no cursor 42: no cursor at all, not the style's.
  EXPECT_EQ(Pointer(ResourceId(3)).GetHandle(), 0);
  EXPECT_EQ(Pointer(ResourceId(4)), Pointer(0xFFFF));
  EXPECT_TRUE(Exceptions().empty());
  EXPECT_EQ(ResourceManager::GetResourceManager()->GetDepth(), 0);  // each one read to its end
}

}  // namespace
