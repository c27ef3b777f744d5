// The list box in a window driven by the machine's input script: the entries it keeps with
// their user values, the selection kept across insertions and removals, sorted places, the
// selection kinds of single and multiple lists, the type-ahead, item heights for images and
// the resource, and the selected entry as drawn.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/globaldata.h"
#include "app/windowfactory.h"
#include "controls/listbox.h"
#include "controltest.h"
#include "foundation/winversion.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

using controltest::Picture;
using controltest::Pump;
using controltest::Root;

class ListBoxTest : public restest::ResourceTest {
 protected:
  // Plays one character through the input script and pumps after each event fed, so its effects
  // are in place on return. The callers give the list the focus first, since the call names no
  // window. The cast keeps characters above 0x7F from being sign-extended.
  static void Type(char c) {
    win16::input::Script({win16::input::Char(static_cast<win16::BYTE>(c))});
    while (win16::input::FeedNext()) Pump();
    Pump();
  }
  // Joins the texts the box itself answers, not those of the native control, with commas between
  // them; an empty list gives an empty string.
  static std::string Entries(const ListBox& r) {
    std::string a;
    for (uint16_t n = 0; n < r.GetEntryCount(); ++n)
      a += std::string(n ? "," : "") + r.GetEntry(n).GetStr();
    return a;
  }
};

// Logs the selected entry's text at the moment the handler runs, so the log shows both how often
// and in which order selections were reported.
struct Selects {
  int32_t Selected(ListBox* p) {
    aLog.push_back(p->GetSelectEntry().GetStr());
    return 0;
  }
  std::vector<std::string> aLog;
};

TEST_F(ListBoxTest, TheSelectionStaysOnItsEntryAcrossInsertionsAndRemovals) {
  Root aRoot;
  ListBox aList(&aRoot, 0);
  for (const char* p : {"a", "b", "c"}) aList.InsertEntry(p);
  aList.SelectEntryPos(1);
  struct Step {
    const char* pInsert;  // null: remove
    uint16_t nPos;
    const char* pEntries;
    const char* pSelected;  // "" none
  };
  // The steps build on each other, so their order matters. "b" starts at position 1, moves to 2
  // when "x" goes in before it, stays there for insertions behind it, and returns to 1 when "x" is
  // removed. Removing "b" itself leaves nothing selected instead of passing the selection to a
  // neighbour. Position 9 lies past the four entries left, so that removal changes nothing.
  const Step aSteps[] = {
      {"x", 0, "x,a,b,c", "b"},     {"y", LISTBOX_APPEND, "x,a,b,c,y", "b"},
      {"z", 3, "x,a,b,z,c,y", "b"}, {nullptr, 0, "a,b,z,c,y", "b"},
      {nullptr, 3, "a,b,z,y", "b"}, {nullptr, 1, "a,z,y", ""},
      {"w", 0, "w,a,z,y", ""},      {nullptr, 9, "w,a,z,y", ""},
  };
  for (const Step& s : aSteps) {
    if (s.pInsert)
      aList.InsertEntry(s.pInsert, s.nPos);
    else
      aList.RemoveEntryAt(s.nPos);
    EXPECT_EQ(Entries(aList), s.pEntries);
    EXPECT_STREQ(aList.GetSelectEntry().GetStr(), s.pSelected) << s.pEntries;
  }
  EXPECT_EQ(aList.GetSelectEntryCount(), 0);
  // The box keeps its own entries beside the native control's items; after all the steps both must
  // still count four.
  EXPECT_EQ(win16::SendMessage(aList.GetWindowHandle(), win16::LB_GETCOUNT, 0, 0),
            aList.GetEntryCount());
  // User values: kept per entry, found, and 0 beyond the entries.
  aList.SetEntryData(2, 77);
  EXPECT_EQ(aList.GetEntryData(2), 77u);
  // The explicit uint32_t makes this the search by user value, which answers the position the
  // value was set at.
  EXPECT_EQ(aList.GetEntryPos(uint32_t{77}), 2);
  EXPECT_EQ(aList.GetEntryData(40), 0u);
  EXPECT_STREQ(aList.GetEntry(40).GetStr(), "");
  aList.Clear();
  EXPECT_EQ(aList.GetEntryCount(), 0);
  // An empty list has no top entry, so the answer is the not-found value and not 0.
  EXPECT_EQ(aList.GetTopEntry(), LISTBOX_ENTRY_NOTFOUND);
}

TEST_F(ListBoxTest, ASortedListFindsThePlaceOfEachNewEntry) {
  Root aRoot;
  struct Case {
    const char* pNew;
    uint16_t nPos;
    const char* pEntries;
  };
  // Each case starts from "B,D". A text equal to an entry already there may land on either side of
  // it: a second "D" goes behind the first and answers 2, while a second "B" answers 0.
  const Case aCases[] = {
      {"C", 1, "B,C,D"}, {"A", 0, "A,B,D"}, {"D", 2, "B,D,D"}, {"B", 0, "B,B,D"}, {"E", 2, "B,D,E"},
  };
  for (const Case& c : aCases) {
    ListBox aList(&aRoot, 0x0100);
    aList.InsertEntry("D");
    aList.InsertEntry("B", 1);
    // The position asked for is 0 in each case, but the sorted place wins and is what the call
    // returns: "C" lands at 1, between "B" and "D".
    EXPECT_EQ(aList.InsertEntry(c.pNew, 0), c.nPos) << c.pNew;
    EXPECT_EQ(Entries(aList), c.pEntries);
  }
  ListBox aMany(&aRoot, 0x0100);
  for (const char* p : {"m", "c", "x", "a", "k", "q", "e"}) aMany.InsertEntry(p);
  EXPECT_EQ(Entries(aMany), "a,c,e,k,m,q,x");
}

TEST_F(ListBoxTest, SingleAndMultipleListsKeepTheirSelectionKinds) {
  Root aRoot;
  ListBox aSingle(&aRoot, 0);
  MultiListBox aMulti(&aRoot, 0);
  // The cast gives both list elements the same pointer type; without it the type of the braced
  // list could not be deduced.
  for (ListBox* p : {&aSingle, static_cast<ListBox*>(&aMulti)})
    for (const char* pText : {"a", "b", "c", "d"}) p->InsertEntry(pText);
  struct Step {
    uint16_t nPos;
    bool bSelect;
    const char* pSingle;  // selected positions afterwards
    const char* pMulti;
  };
  // The steps accumulate in both lists. Deselecting position 3 empties the single list although 0
  // was the selected one, while the multiple list only drops 3 from "013". Deselecting 2, which is
  // not selected, leaves the multiple list at "01".
  const Step aSteps[] = {
      {1, true, "1", "1"},  {3, true, "3", "13"}, {0, true, "0", "013"},
      {3, false, "", "01"}, {2, false, "", "01"}, {2, true, "2", "012"},
  };
  // Writes the selected positions one after another, which is unambiguous only while they have one
  // digit. They come in list order, not in the order of selection: 0 is selected last in the third
  // step and still leads "013".
  auto Selected = [](const ListBox& r) {
    std::string a;
    for (uint16_t n = 0; n < r.GetSelectEntryCount(); ++n)
      a += std::to_string(r.GetSelectEntryPos(n));
    return a;
  };
  for (const Step& s : aSteps) {
    aSingle.SelectEntryPos(s.nPos, s.bSelect);
    aMulti.SelectEntryPos(s.nPos, s.bSelect);
    EXPECT_EQ(Selected(aSingle), s.pSingle) << s.nPos << s.bSelect;
    EXPECT_EQ(Selected(aMulti), s.pMulti) << s.nPos << s.bSelect;
    EXPECT_EQ(aMulti.IsEntryPosSelected(s.nPos), s.bSelect);
  }
  EXPECT_TRUE(aMulti.IsEntrySelected("b"));
  EXPECT_FALSE(aMulti.IsEntryPosSelected(9));
  // The argument counts through the selected entries, not through the list: 0, 1 and 2 are
  // selected, so index 3 asks for a fourth and finds none.
  EXPECT_EQ(aMulti.GetSelectEntryPos(3), LISTBOX_ENTRY_NOTFOUND);
  aMulti.SetNoSelection();
  EXPECT_EQ(aMulti.GetSelectEntryCount(), 0);
  aSingle.SelectEntry("d");
  EXPECT_STREQ(aSingle.GetSelectEntry().GetStr(), "d");
  aSingle.SetNoSelection();
  EXPECT_EQ(aSingle.GetSelectEntryPos(), LISTBOX_ENTRY_NOTFOUND);
}

TEST_F(ListBoxTest, TypedLettersWalkToTheNextEntryStartingWithThem) {
  Root aRoot;
  ListBox aList(&aRoot, 0);
  aList.SetPositionAndSize(Point(5, 5), Size(100, 80));
  aList.Show();
  for (const char* p : {"apple", "banana", "blueberry", "cherry"}) aList.InsertEntry(p);
  Selects aHeard;
  aList.SetSelectHdl(Link::Create<&Selects::Selected>(&aHeard));
  aList.GrabFocus();
  Pump();
  // Nothing selected: the search starts at entry 0, which matches.
  Type('a');
  // Case does not matter, and each letter is a search of its own: a prefix "ab" gathered from both
  // keys would match nothing, yet this one reaches "banana".
  Type('B');
  Type('b');
  // From "blueberry" the search passes "cherry", wraps round to "apple" and ends at "banana"
  // again.
  Type('b');
  Type('z');  // no entry: nothing changes
  Type('c');
  // The current entry is not searched: its own letter, without another entry of it, neither
  // selects it again nor calls the handler.
  Type('c');
  EXPECT_EQ(aHeard.aLog,
            (std::vector<std::string>{"apple", "banana", "blueberry", "banana", "cherry"}));
  EXPECT_STREQ(aList.GetSelectEntry().GetStr(), "cherry");
  // A multiple list only moves its caret.
  MultiListBox aMulti(&aRoot, 0);
  aMulti.SetPositionAndSize(Point(120, 5), Size(100, 80));
  aMulti.Show();
  for (const char* p : {"apple", "banana", "blueberry"}) aMulti.InsertEntry(p);
  aMulti.GrabFocus();
  Pump();
  Type('b');
  EXPECT_EQ(win16::SendMessage(aMulti.GetWindowHandle(), win16::LB_GETCARETINDEX, 0, 0), 1);
  EXPECT_EQ(aMulti.GetSelectEntryCount(), 0);
}

TEST_F(ListBoxTest, AnEntryIsAsHighAsTheApplicationFontOnceItIsMeasured) {
  Root aRoot;
  ListBox aBefore(&aRoot, 0);
  // The high word of the dialog base units is the system font's height, which serves as long as no
  // character height has been measured.
  EXPECT_EQ(aBefore.GetItemHeight(), static_cast<int32_t>(win16::GetDialogBaseUnits() >> 16));
  // The measured height, whatever the screen's fonts make of it.
  GetGlobalData()->aFoundation.nAvgCharWidth = 9;
  GetGlobalData()->aFoundation.nCharHeight = 23;
  const int32_t nMeasured = 23;
  ListBox aAfter(&aRoot, 0);
  EXPECT_EQ(aAfter.GetItemHeight(), nMeasured);
}

TEST_F(ListBoxTest, ImagesRaiseTheItemHeightAndTheResourceFillsTheList) {
  std::string aTall, aShort;
  for (int n = 0; n < 30; ++n) aTall += " \"00000000\"";
  for (int n = 0; n < 20; ++n) aShort += " \"00000000\"";
  // In the list resources the word before the entry count is the position to select, and each
  // entry is a text followed by its user value.
  SetProgramResources(
      "bitmap 5 { colors 0 rows" + aTall +
      " }\n"
      "bitmap 6 { colors 0 rows" +
      aShort +
      " }\n"
      "resource Bitmap 5 { word 0 word 5 string \"\" }\n"
      "resource Bitmap 6 { word 0 word 6 string \"\" }\n"
      "resource ListBox 1 { word 0 word 0 0 0 long 0 word 5 word 3 "
      "string \"a\" long 0 string \"b\" long 0x12345 string \"c\" long 0 }\n"
      "resource ListBox 2 { word 0 word 0 0 0 long 0 word 1 word 2 string \"a\" long 0 "
      "string \"b\" long 0 }\n"
      "resource MultiListBox 3 { word 0 word 0 0 0 long 0 word 0 word 1 string \"a\" long 9 }\n");
  Root aRoot;
  ListBox aList(&aRoot, 0);
  const int32_t nItem = aList.GetItemHeight();
  ASSERT_GT(nItem, 0);
  // The item must start out lower than 32, or the rise caused by the tall image would not show.
  ASSERT_LT(nItem, 32);
  auto Native = [&] {
    return win16::SendMessage(aList.GetWindowHandle(), win16::LB_GETITEMHEIGHT, 0, 0);
  };
  EXPECT_EQ(Native(), nItem);
  aList.InsertEntry("tall", Image(Bitmap(ResourceId(5))));
  // The 30 rows of the image plus 2 make 32. The 20-row image inserted next needs less, and the
  // height stays at the largest.
  EXPECT_EQ(aList.GetImageHeight(), 32);
  EXPECT_EQ(Native(), 32);
  aList.InsertEntry("short", Image(Bitmap(ResourceId(6))));
  EXPECT_EQ(Native(), 32);
  // A drop-down list's selection field is a little higher than its items.
  ListBox aDrop(&aRoot, 0x0800);
  EXPECT_EQ(win16::SendMessage(aDrop.GetWindowHandle(), win16::CB_GETITEMHEIGHT, 0, 0), nItem);
  // 0xFFFF is -1 as a 16-bit index and asks for the height of the selection field instead of an
  // item.
  EXPECT_EQ(win16::SendMessage(aDrop.GetWindowHandle(), win16::CB_GETITEMHEIGHT, 0xFFFF, 0),
            nItem + (IsNewLook() ? 2 : 7));

  ListBox aNone(&aRoot, ResourceId(1));
  EXPECT_EQ(Entries(aNone), "a,b,c");
  // The resource asks for position 5 but holds three entries, so nothing is selected.
  EXPECT_EQ(aNone.GetSelectEntryCount(), 0);
  // The value needs more than 16 bits, so a user value cut to a word would fail here.
  EXPECT_EQ(aNone.GetEntryData(1), 0x12345u);
  ListBox aSecond(&aRoot, ResourceId(2));
  EXPECT_STREQ(aSecond.GetSelectEntry().GetStr(), "b");
  MultiListBox aMulti(&aRoot, ResourceId(3));
  EXPECT_TRUE(aMulti.IsEntryPosSelected(0));
  EXPECT_EQ(aMulti.GetEntryData(0), 9u);
  EXPECT_TRUE(Exceptions().empty());
}

char HighlightChar(win16::COLORREF n) {
  return n == win16::GetSysColor(win16::COLOR_HIGHLIGHT) ? 'H' : '.';
}

TEST_F(ListBoxTest, TheSelectedEntryIsDrawnHighlightedFromItsRecord) {
  Root aRoot;
  ListBox aList(&aRoot, 0);
  aList.SetPositionAndSize(Point(5, 5), Size(40, 60));
  aList.Show();
  for (const char* p : {"one", "two", "three"}) aList.InsertEntry(p);
  aList.SelectEntryPos(1);
  const std::string aPicture = Picture(aList, &HighlightChar);
  const int32_t nItem = aList.GetItemHeight();
  // A picture row is the list's 40 pixels plus its line break, so row y starts at y * 41. With
  // items 16 pixels high, the middle of the second is row 24, at offset 984. A change of the
  // list's width must change this number too.
  const size_t nRow = 41;
  // The second item's rows are highlighted, the first one's are not.
  EXPECT_EQ(aPicture.substr(static_cast<size_t>(nItem + nItem / 2) * nRow, 2), "HH");
  EXPECT_EQ(aPicture.substr(static_cast<size_t>(nItem / 2) * nRow, 2), "..");
  // The native item holds the record, whose text the drawing takes.
  const auto nData = win16::SendMessage(aList.GetWindowHandle(), win16::LB_GETITEMDATA, 1, 0);
  // The item data of the native control is taken by the record's address, so it cannot also carry
  // the user value.
  EXPECT_EQ(reinterpret_cast<const ListBoxEntry*>(nData), aList.GetEntryRecord(1));
}

// Green is the middle byte of a colour, so this number reads the same in red-green-blue and
// blue-green-red order.
char GreenChar(win16::COLORREF n) { return n == 0x00FF00 ? 'g' : '.'; }

// The first row of a native list window's top that shows the image, and its y; none: y -1.
std::pair<std::string, int32_t> ImageRow(uint16_t hWnd) {
  // Reads the pixels already on the window, so callers must have it painted first. Only the
  // leftmost 16 columns of the top 40 rows are looked at.
  const win16::HDC hDC = win16::GetDC(hWnd);
  const std::vector<std::string> aRows = PixelMask(hDC, 16, 40, &GreenChar);
  win16::ReleaseDC(hWnd, hDC);
  for (size_t y = 0; y < aRows.size(); ++y)
    if (aRows[y].find('g') != std::string::npos) return {aRows[y], static_cast<int32_t>(y)};
  return {std::string(), -1};
}

TEST_F(ListBoxTest, EntryImagesAreDrawnBeforeTheirTextAndTheSelectionFieldMovesRight) {
  std::string aRows;
  for (int n = 0; n < 6; ++n) aRows += " \"000000\"";
  SetProgramResources("bitmap 5 { colors 0x00FF00 rows" + aRows +
                      " }\nresource Bitmap 5 { word 0 word 5 string \"\" }\n");
  Root aRoot;
  const Image aImage(Bitmap(ResourceId(5)));
  ListBox aList(&aRoot, 0);
  aList.SetPositionAndSize(Point(5, 5), Size(60, 60));
  aList.Show();
  aList.InsertEntry("x", aImage);
  Pump();
  // 2 pixels from the item's left edge, centred in its height.
  const auto nItem = static_cast<int32_t>(
      win16::SendMessage(aList.GetWindowHandle(), win16::LB_GETITEMHEIGHT, 0, 0));
  // Update paints at once, so the image is on the window before its pixels are read.
  aList.Invalidate();
  aList.Update();
  EXPECT_EQ(ImageRow(aList.GetWindowHandle()),
            std::make_pair(std::string("..gggggg........"), (nItem - 6) / 2));

  // A drop-down: the entry in its selection field moves 2 pixels right of the field's item
  // rectangle, which starts inside the box's frame; the items of its list do not move.
  ListBox aDrop(&aRoot, 0x0800);
  aDrop.SetPositionAndSize(Point(80, 5), Size(60, 80));
  aDrop.Show();
  aDrop.InsertEntry("x", aImage);
  aDrop.SelectEntryPos(0);
  aDrop.Invalidate();
  aDrop.Update();
  // Only the pattern is compared, not the y. The image starts at column 5 here, against column 2
  // in a list.
  EXPECT_EQ(ImageRow(aDrop.GetWindowHandle()).first, ".....gggggg.....");
  win16::SendMessage(aDrop.GetWindowHandle(), win16::CB_SHOWDROPDOWN, 1, 0);
  Pump();
  const uint16_t hList = aDrop.GetListWindow();
  ASSERT_NE(hList, 0);
  win16::UpdateWindow(hList);
  // The height measured on the first list serves here as well, because both lists hold the same
  // 6-row image; at 16 pixels it would begin at y 5.
  EXPECT_EQ(ImageRow(hList), std::make_pair(std::string("..gggggg........"), (nItem - 6) / 2));
  win16::SendMessage(aDrop.GetWindowHandle(), win16::CB_SHOWDROPDOWN, 0, 0);
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
