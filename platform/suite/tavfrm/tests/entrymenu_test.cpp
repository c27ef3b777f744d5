// The context menu of explorer entries: items with handlers, inserted at a position, disabled,
// checked, and a handler replaced by one that calls on the previous.
#include <string>
#include <vector>

#include "frameworkfixture.h"
#include "tavfrm/entrymenu.h"

namespace {

constexpr uint16_t kOpen = 6320, kDelete = 6322, kNew = 6323, kRename = 6326;
constexpr uint16_t kDesign = 10554, kAddress = 10555;

// The framework's items and an entry that fills its own in, as a table entry does.
struct Handlers {
  std::vector<std::string> aCalls;
  Link aPrevious;
  bool bHasObject = true;

  int32_t Open(EntryMenu*) { return Note("open", 0); }
  int32_t Rename(EntryMenu*) { return Note("rename", 0); }
  int32_t Design(EntryMenu*) { return Note("design", 0); }
  int32_t OwnRename(EntryMenu* pMenu) {
    if (!bHasObject) return Note("own rename without object", 1);
    aCalls.push_back("short name");
    const int32_t nPrevious = aPrevious.Call(pMenu);
    return Note("full name after " + std::to_string(nPrevious), 0);
  }
  int32_t Note(const std::string& r, int32_t n) {
    aCalls.push_back(r);
    return n;
  }
};

using EntryMenuTest = FrameworkTest;

TEST_F(EntryMenuTest, AnEntryFillsTheFrameworksMenuAndReplacesAHandler) {
  Handlers aHandlers;
  EntryMenu aMenu;
  aMenu.InsertItem(kOpen, "Open", Link::Create<&Handlers::Open>(&aHandlers));
  aMenu.InsertItem(kDelete, "Delete", Link());
  aMenu.InsertItem(kNew, "New", Link());
  aMenu.InsertItem(kRename, "Rename", Link::Create<&Handlers::Rename>(&aHandlers));
  aMenu.InsertItem(kOpen, "Twice", Link());
  EXPECT_EQ(aMenu.GetItemCount(), 4) << "an id is in the menu once";

  // The entry's own items: one at the position of another, one after a separator at the end.
  aMenu.EnableItem(kNew, false);
  aMenu.InsertItem(kDesign, "Design", Link::Create<&Handlers::Design>(&aHandlers),
                   aMenu.GetItemPos(kDelete));
  aMenu.InsertSeparator();
  aMenu.InsertItem(kAddress, "Address source", Link());
  aMenu.SetItemState(kAddress, ENTRYMENU_STATE_CHECKED);
  std::vector<uint16_t> aIds;
  for (uint16_t n = 0; n < aMenu.GetItemCount(); ++n) aIds.push_back(aMenu.GetItemId(n));
  EXPECT_EQ(aIds, (std::vector<uint16_t>{kOpen, kDesign, kDelete, kNew, kRename, 0, kAddress}));
  EXPECT_EQ(aMenu.GetItemState(kAddress), ENTRYMENU_STATE_CHECKED);
  EXPECT_EQ(aMenu.GetItemState(kOpen), ENTRYMENU_STATE_PLAIN);
  EXPECT_TRUE(aMenu.GetMenu().IsItemChecked(kAddress));

  // The replacement hands back the handler it replaces, which the new one calls on.
  aHandlers.aPrevious =
      aMenu.ReplaceHandler(kRename, Link::Create<&Handlers::OwnRename>(&aHandlers));
  EXPECT_EQ(aHandlers.aPrevious, Link::Create<&Handlers::Rename>(&aHandlers));
  EXPECT_EQ(aMenu.GetHandler(kRename), Link::Create<&Handlers::OwnRename>(&aHandlers));
  EXPECT_FALSE(aMenu.ReplaceHandler(999, Link::Create<&Handlers::Open>(&aHandlers)).IsSet());
  EXPECT_FALSE(aMenu.GetHandler(999).IsSet()) << "an id the menu lacks gets no handler";

  EXPECT_EQ(aMenu.Select(kRename), 0);
  EXPECT_EQ(aMenu.Select(kDesign), 0);
  EXPECT_EQ(aMenu.Select(kNew), 0) << "disabled";
  EXPECT_EQ(aMenu.Select(kDelete), 0) << "no handler";
  aHandlers.bHasObject = false;
  EXPECT_EQ(aMenu.Select(kRename), 1);
  EXPECT_EQ(aHandlers.aCalls, (std::vector<std::string>{"short name", "rename", "full name after 0",
                                                        "design", "own rename without object"}));
}

}  // namespace
