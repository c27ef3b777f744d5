/*
 * Lets the user edit a font's attributes, each held in an item of its own. Reset loads the items
 * into the controls and then takes a snapshot of the controls through Current. FillItemSet takes a
 * second snapshot and writes an item only for the values that differ, so Reset has to run first to
 * give a meaningful baseline. The shared font list fills only the choice of names and may arrive
 * before or after Reset.
 */
#include "qimlib/characterpage.h"

#include <new>

#include "foundation/color.h"
#include "kotlib/fontlist.h"
#include "kotlib/fontlistitem.h"
#include "kotlib/itemset.h"
#include "koxlib/coloritem.h"
#include "koxlib/fontheightitem.h"
#include "koxlib/outlineitem.h"
#include "koxlib/postureitem.h"
#include "koxlib/shadowitem.h"
#include "koxlib/strikeoutitem.h"
#include "koxlib/underlineitem.h"
#include "koxlib/weightitem.h"

namespace {

// The names stand in the order of ColorName, from 0 to COL_WHITE, because a list position is cast
// straight to a ColorName and back. Reordering them would show one colour and write another.
constexpr uint16_t kColors = COL_WHITE + 1;
const char* const kColorNames[kColors] = {
    "Black",     "Blue",       "Green",      "Cyan",       "Red",           "Magenta",
    "Brown",     "Gray",       "Light gray", "Light blue", "Light green",   "Light cyan",
    "Light red", "Light magenta", "Yellow",  "White"};
// Tenths of a point in the height field, twips in the item.
constexpr int32_t kTwipsPerTenth = 2;
constexpr uint16_t kStyle = 0x0011;

}  // namespace

CharacterPage::CharacterPage(Window* pNewParent, const ItemSet& rSet)
    : QimItemPage(pNewParent, rSet),
      aNameText(this, 0),
      aName(this, kStyle | WB_DROPDOWN),
      aHeightText(this, 0),
      aHeight(this, kStyle),
      aColorText(this, 0),
      aColor(this, kStyle | WB_DROPDOWN),
      aBold(this, 0x0010),
      aItalic(this, 0x0010),
      aShadow(this, 0x0010),
      aOutline(this, 0x0010),
      aStrikeout(this, 0x0010),
      aUnderline(this, 0x0010) {
  // With one decimal digit the limits of 10 and 9990 stand for 1.0 and 999.0 points.
  aHeight.SetDecimalDigits(1);
  aHeight.SetMin(10);
  aHeight.SetMax(9990);
  for (const char* p : kColorNames) aColor.InsertEntry(p);
  Place();
}

CharacterPage::~CharacterPage() = default;

FrameworkTabPage* CharacterPage::Create(Window* pParent, const ItemSet& rSet) {
  return new (std::nothrow) CharacterPage(pParent, rSet);
}

void CharacterPage::Place() {
  SetSize(Size(400, 240));
  struct Spot {
    Window* pWindow;
    int32_t x, y, w, h;
    const char* pText;
  };
  const Spot aSpots[] = {
      {&aNameText, 12, 12, 120, 16, "Font:"},       {&aName, 12, 30, 200, 120, nullptr},
      {&aHeightText, 224, 12, 80, 16, "Size:"},     {&aHeight, 224, 30, 80, 20, nullptr},
      {&aColorText, 12, 62, 120, 16, "Colour:"},    {&aColor, 12, 80, 200, 120, nullptr},
      {&aBold, 224, 62, 160, 18, "Bold"},           {&aItalic, 224, 84, 160, 18, "Italic"},
      {&aShadow, 224, 106, 160, 18, "Shadow"},      {&aOutline, 224, 128, 160, 18, "Outline"},
      {&aStrikeout, 224, 150, 160, 18, "Strikeout"}, {&aUnderline, 224, 172, 160, 18, "Underline"},
  };
  for (const Spot& s : aSpots) {
    s.pWindow->SetPositionAndSize(Point(s.x, s.y), Size(s.w, s.h));
    // The input fields have a null text here; what they show comes from Reset.
    if (s.pText) s.pWindow->SetText(s.pText);
    s.pWindow->Show();
  }
}

// Refills the names from a font list; another kind of item, or one without a list, changes
// nothing. The box's text is saved and set again around the refill, so a name already shown or
// typed stays, even one that the list does not have.
void CharacterPage::SetSharedItem(const PoolItem& rItem) {
  const auto* pList = rItem.IsA(FontListItem::StaticType())
                          ? static_cast<const FontListItem&>(rItem).GetFontList()
                          : nullptr;
  if (!pList) return;
  const String aText = aName.GetText();
  aName.Clear();
  for (uint16_t n = 0; n < pList->Count(); ++n) aName.InsertEntry(pList->GetName(n));
  aName.SetText(aText);
}

void CharacterPage::Reset(const ItemSet& rInput) {
  if (const FontItem* p = ItemOf<FontItem>(rInput, QIM_SLOT_FONT)) {
    // The whole value is kept, because FillItemSet starts from it and replaces only the names.
    aFont = p->GetValue();
    aName.SetText(aFont.aName);
  }
  if (const FontHeightItem* p = ItemOf<FontHeightItem>(rInput, QIM_SLOT_FONT_HEIGHT)) {
    // 240 twips become 120, shown as 12.0 points. The division drops an odd twip, so 241 is shown
    // as 12.0 too.
    aHeight.SetValue(static_cast<int32_t>(p->GetHeight()) / kTwipsPerTenth);
    nFontProp = p->GetValue().nProp;
  }
  // A colour that is none of the named ones leaves the list without a selection.
  aColor.SetNoSelection();
  if (const ColorItem* p = ItemOf<ColorItem>(rInput, QIM_SLOT_COLOR))
    for (uint16_t n = 0; n < kColors; ++n)
      if (Color(static_cast<ColorName>(n)) == p->GetValue()) aColor.SelectEntryPos(n);
  const WeightItem* pWeight = ItemOf<WeightItem>(rInput, QIM_SLOT_WEIGHT);
  // Every weight above normal checks the box. A weight of 6 is therefore shown as bold, yet stays
  // 6 unless the user changes the box.
  aBold.Check(pWeight && pWeight->GetValue() > QIM_WEIGHT_NORMAL);
  const PostureItem* pPosture = ItemOf<PostureItem>(rInput, QIM_SLOT_POSTURE);
  aItalic.Check(pPosture && pPosture->GetValue() != 0);
  const ShadowItem* pShadow = ItemOf<ShadowItem>(rInput, QIM_SLOT_SHADOW);
  aShadow.Check(pShadow && pShadow->GetValue());
  const OutlineItem* pOutline = ItemOf<OutlineItem>(rInput, QIM_SLOT_OUTLINE);
  aOutline.Check(pOutline && pOutline->GetValue());
  const StrikeoutItem* pStrikeout = ItemOf<StrikeoutItem>(rInput, QIM_SLOT_STRIKEOUT);
  aStrikeout.Check(pStrikeout && pStrikeout->GetValue() != 0);
  const UnderlineItem* pUnderline = ItemOf<UnderlineItem>(rInput, QIM_SLOT_UNDERLINE);
  aUnderline.Check(pUnderline && pUnderline->GetValue() != 0);
  // The baseline is read back from the controls, not from the items, so a rounded height or an
  // unlisted colour does not count as a change.
  aShown = Current();
}

CharacterPage::Shown CharacterPage::Current() const {
  Shown a;
  a.aName = aName.GetText();
  a.nHeight = aHeight.GetValue();
  a.nColor = aColor.GetSelectEntryCount() ? aColor.GetSelectEntryPos() : LISTBOX_ENTRY_NOTFOUND;
  // This order fixes the indexes 0 to 5 that FillItemSet uses for aChecks.
  const CheckBox* aBoxes[6] = {&aBold, &aItalic, &aShadow, &aOutline, &aStrikeout, &aUnderline};
  for (int n = 0; n < 6; ++n) a.aChecks[n] = aBoxes[n]->IsChecked();
  return a;
}

bool CharacterPage::FillItemSet(ItemSet& rOutput) {
  const Shown aNow = Current();
  bool bWrote = false;
  auto Write = [&](uint16_t nSlot, const PoolItem& rItem) {
    // An item goes out only if its slot has an id here and the output set has that id; bWrote
    // turns true only when Put reports success.
    if (WhichOf(nSlot) && rOutput.HasWhich(rItem.Which()) && rOutput.Put(rItem)) bWrote = true;
  };
  if (!(aNow.aName == aShown.aName)) {
    FontItemValue aValue = aFont;
    aValue.aName = aNow.aName;
    // The style name came with the former face, so it is not carried over to the new one.
    aValue.aStyleName = String();
    Write(QIM_SLOT_FONT, FontItem(WhichOf(QIM_SLOT_FONT), aValue));
  }
  // The way back from tenths of a point: 120 gives 240 twips. The proportion read by Reset goes
  // along unchanged.
  if (aNow.nHeight != aShown.nHeight)
    Write(QIM_SLOT_FONT_HEIGHT,
          FontHeightItem(WhichOf(QIM_SLOT_FONT_HEIGHT),
                         static_cast<uint32_t>(aNow.nHeight * kTwipsPerTenth), nFontProp));
  // Only a position inside the name table may be cast to a ColorName; any other writes no colour.
  if (aNow.nColor != aShown.nColor && aNow.nColor < kColors)
    Write(QIM_SLOT_COLOR, ColorItem(WhichOf(QIM_SLOT_COLOR), Color(static_cast<ColorName>(aNow.nColor))));
  const bool* b = aNow.aChecks;
  const bool* a = aShown.aChecks;
  // Unchecking a box writes the plain value, here the normal weight, and does not remove the item.
  if (b[0] != a[0])
    Write(QIM_SLOT_WEIGHT, WeightItem(WhichOf(QIM_SLOT_WEIGHT), b[0] ? QIM_WEIGHT_BOLD : QIM_WEIGHT_NORMAL));
  if (b[1] != a[1])
    Write(QIM_SLOT_POSTURE, PostureItem(WhichOf(QIM_SLOT_POSTURE), b[1] ? QIM_POSTURE_ITALIC : 0));
  if (b[2] != a[2]) Write(QIM_SLOT_SHADOW, ShadowItem(WhichOf(QIM_SLOT_SHADOW), b[2]));
  if (b[3] != a[3]) Write(QIM_SLOT_OUTLINE, OutlineItem(WhichOf(QIM_SLOT_OUTLINE), b[3]));
  if (b[4] != a[4])
    Write(QIM_SLOT_STRIKEOUT, StrikeoutItem(WhichOf(QIM_SLOT_STRIKEOUT), static_cast<uint16_t>(b[4] ? 1 : 0)));
  if (b[5] != a[5])
    Write(QIM_SLOT_UNDERLINE, UnderlineItem(WhichOf(QIM_SLOT_UNDERLINE), static_cast<uint16_t>(b[5] ? 1 : 0)));
  return bWrote;
}
