/*
 * Moves the separators, extension, character set and header flag of a text source between an item
 * set and the page's controls. ActivatePage fills the controls and then remembers what they show;
 * FillItemSet later compares against those remembered values and puts the settings that differ. In
 * between, DeactivatePage keeps the page open while a required separator is missing or two of them
 * show the same text. The field separator and text delimiter boxes can show a name in place of a
 * code, and GetSeparatorChar and SetSeparatorText translate through the same choice strings.
 */
#include "core/textfilepage.h"

#include "app/application.h"
#include "app/messagedialog.h"
#include "core/datasourcedialog.h"
#include "core/datasourceitems.h"
#include "core/datasourcekey.h"
#include "core/tbxresid.h"
#include "foundation/resourcestring.h"
#include "kutils/link.h"

namespace {

constexpr uint16_t kSameCharacters = 15725;
constexpr uint16_t kEmpty = 15726;
constexpr uint16_t kBadExtension = 15727;
constexpr uint16_t kStopBox = 16;
constexpr char kChoiceSep = '\t';

// The step through unsigned char keeps codes above 127 in one byte: where char is signed, 0xE4 is
// -28 and would widen to 65508 instead of 228.
uint16_t CodeOf(char c) { return static_cast<uint16_t>(static_cast<unsigned char>(c)); }

// Code 0 stands for an empty text here and in CharText, so an empty box survives the way to a
// setting and back.
uint16_t FirstChar(const String& rText) { return rText.IsEmpty() ? 0 : CodeOf(rText.GetChar(0)); }

String CharText(uint16_t nCode) { return nCode ? String(static_cast<char>(nCode)) : String(); }

void FillChoices(ComboBox& rBox, const String& rChoices) {
  const uint16_t nCount = rChoices.GetTokenCount(kChoiceSep);
  // Even tokens are names, odd ones their codes. A last name without a code is not offered: with 5
  // tokens the loop takes 0 and 2 and stops at 4.
  for (uint16_t n = 0; n + 1 < nCount; n += 2) rBox.InsertEntry(rChoices.GetToken(n, kChoiceSep));
}

}  // namespace

// The ids repeat between kinds of control, as 5 does for the check box and the decimal box, but
// not within one kind. Controls and choice strings are all read in the initializer list, before
// EndResource.
TextFilePage::TextFilePage(Window* pNewParent, const ItemSet& rSet)
    : DataSourcePage(pNewParent, DSP_TEXT, rSet),
      aHeader(this, TbxResId(5)),
      aFieldSepLabel(this, TbxResId(11)),
      aFieldSep(this, TbxResId(1)),
      aTextSepLabel(this, TbxResId(12)),
      aTextSep(this, TbxResId(2)),
      aDecimalLabel(this, TbxResId(16)),
      aDecimal(this, TbxResId(5)),
      aThousandsLabel(this, TbxResId(18)),
      aThousands(this, TbxResId(6)),
      aLine(this, TbxResId(1)),
      aExtensionLabel(this, TbxResId(19)),
      aExtension(this, TbxResId(7)),
      aCharSetLabel(this, TbxResId(6)),
      aCharSet(this, TbxResId(2)),
      aFieldSepChoices(ResourceString(TbxResId(10))),
      aTextSepChoices(ResourceString(TbxResId(11))) {
  EndResource();
  aCharSets = CharSetList();
  FillChoices(aFieldSep, aFieldSepChoices);
  FillChoices(aTextSep, aTextSepChoices);
  const Link aModify = GetModifyLink();
  aHeader.SetClickHdl(aModify);
  aCharSets.FillList(aCharSet, aModify);
  // Both handlers are needed for a box that can be typed in and picked from.
  for (ComboBox* p : {&aFieldSep, &aTextSep, &aDecimal, &aThousands}) {
    p->SetModifyHdl(aModify);
    p->SetSelectHdl(aModify);
  }
  aExtension.SetModifyHdl(aModify);
  // Picking an extension changes other controls too, so it has its own handler, which must set
  // bModified itself; typing one only reports the change.
  aExtension.SetSelectHdl(Link::Create<&TextFilePage::ExtensionHdl>(this));
}

TextFilePage::~TextFilePage() = default;

uint16_t TextFilePage::GetSeparatorChar(const ComboBox& rBox, const String& rChoices) {
  const String aText = rBox.GetText();
  const uint16_t nCount = rChoices.GetTokenCount(kChoiceSep);
  // With the choices "Semicolon", "59" the text "Semicolon" gives 59, while "|" matches no name
  // and falls through to its own code, 124.
  for (uint16_t n = 0; n + 1 < nCount; n += 2)
    if (rChoices.GetToken(n, kChoiceSep) == aText)
      return static_cast<uint16_t>(
          rChoices.GetToken(static_cast<uint16_t>(n + 1), kChoiceSep).ToUInt32());
  return FirstChar(aText);
}

void TextFilePage::SetSeparatorText(ComboBox& rBox, const String& rChoices, uint16_t nCode) {
  const uint16_t nCount = rChoices.GetTokenCount(kChoiceSep);
  for (uint16_t n = 0; n + 1 < nCount; n += 2)
    if (rChoices.GetToken(static_cast<uint16_t>(n + 1), kChoiceSep).ToUInt32() == nCode) {
      rBox.SetText(rChoices.GetToken(n, kChoiceSep));
      return;
    }
  // No choice has this code, so the character itself is shown, or an empty text for 0.
  rBox.SetText(CharText(nCode));
}

void TextFilePage::ActivatePage(const ItemSet& rInput) {
  SetSeparatorText(aFieldSep, aFieldSepChoices, SettingCode(rInput, DSK_DEL));
  SetSeparatorText(aTextSep, aTextSepChoices, SettingCode(rInput, DSK_STR));
  aDecimal.SetText(CharText(SettingCode(rInput, DSK_DECDEL)));
  aThousands.SetText(CharText(SettingCode(rInput, DSK_THODEL)));
  aCharSets.Select(aCharSet, SettingText(rInput, DSK_CHARSET));
  aExtension.SetText(SettingText(rInput, DSK_EXT));
  aHeader.Check(SettingFlag(rInput, DSK_HDR));
  // The saved values are read back from the controls, not taken from rInput, so that FillItemSet
  // compares like with like: a separator shown by name is compared by name.
  aSavedFieldSep = aFieldSep.GetText();
  aSavedTextSep = aTextSep.GetText();
  aSavedDecimal = aDecimal.GetText();
  aSavedThousands = aThousands.GetText();
  aSavedExtension = aExtension.GetText();
  nSavedCharSet = aCharSet.GetSelectEntryPos();
  bSavedHeader = aHeader.IsChecked();
  // Cleared last, so that filling the controls does not count as a change.
  bModified = false;
}

int32_t TextFilePage::ExtensionHdl(ComboBox*) {
  const String aExt = aExtension.GetText();
  const struct {
    const char* pExt;
    char cSeparator;
    const char* pCharSet;
  } kDefaults[] = {{"sdf", ';', "IBMPC"}, {"txt", ';', "System"}, {"csv", ',', "System"}};
  for (const auto& r : kDefaults) {
    // An extension outside the table leaves the other controls as they are.
    if (aExt != String(r.pExt)) continue;
    if (aTextSep.GetText() != String(r.cSeparator))
      SetSeparatorText(aFieldSep, aFieldSepChoices, CodeOf(r.cSeparator));
    aCharSets.Select(aCharSet, r.pCharSet);
  }
  bModified = true;
  return 0;
}

void TextFilePage::ShowCheckFailure(uint16_t nMessage, const FixedText& rFirst,
                                    const FixedText* pSecond) {
  String aText = ResourceString(TbxResId(nMessage));
  aText.SearchAndReplace("#1", rFirst.GetText());
  if (pSecond) aText.SearchAndReplace("#2", pSecond->GetText());
  ErrorMessageDialog aBox(Application::GetMainWindow(), kStopBox, aText);
  aBox.Execute();
}

int16_t TextFilePage::DeactivatePage(ItemSet* pOutput) {
  const String aField = aFieldSep.GetText();
  const String aString = aTextSep.GetText();
  const String aDec = aDecimal.GetText();
  const String aThou = aThousands.GetText();
  struct Check {
    bool bFails;
    uint16_t nMessage;
    const FixedText* pFirst;
    const FixedText* pSecond;
  };
  const String aExt = aExtension.GetText();
  // The order matters, since the first failing row gives the message. With field separator and
  // text delimiter both empty, the user reads that the separator is missing, not that the two are
  // equal. Because the first two rows demand a field and a decimal separator, later comparisons
  // with either need no test for empty texts.
  const Check aChecks[] = {
      {aField.IsEmpty(), kEmpty, &aFieldSepLabel, nullptr},
      {aDec.IsEmpty(), kEmpty, &aDecimalLabel, nullptr},
      {aString == aField, kSameCharacters, &aTextSepLabel, &aFieldSepLabel},
      {aDec == aThou, kSameCharacters, &aDecimalLabel, &aThousandsLabel},
      {aField == aThou, kSameCharacters, &aFieldSepLabel, &aThousandsLabel},
      {aField == aDec, kSameCharacters, &aFieldSepLabel, &aDecimalLabel},
      // Both may be empty, and then they are no characters that could be mixed up.
      {!aString.IsEmpty() && aString == aThou, kSameCharacters, &aTextSepLabel, &aThousandsLabel},
      {aString == aDec, kSameCharacters, &aTextSepLabel, &aDecimalLabel},
      {aExt.Search('*') != STRING_NOTFOUND || aExt.Search('?') != STRING_NOTFOUND, kBadExtension,
       &aExtensionLabel, nullptr},
  };
  // One message at a time: the page stays open and the next attempt checks everything afresh.
  for (const Check& r : aChecks)
    if (r.bFails) {
      ShowCheckFailure(r.nMessage, *r.pFirst, r.pSecond);
      return TABPAGE_KEEP;
    }
  // The base class gets its turn only once every check has passed.
  return DataSourcePage::DeactivatePage(pOutput);
}

bool TextFilePage::FillItemSet(ItemSet& rOutput) {
  if (!bModified) return false;
  // The list position tells whether the choice changed, but the setting stores the character set's
  // code. As with the settings below, a value changed and then restored equals the saved one and
  // is not put.
  if (aCharSet.GetSelectEntryPos() != nSavedCharSet)
    (void)rOutput.Put(StringItem(DSK_CHARSET, aCharSets.GetSelectedCode(aCharSet)));
  if (aHeader.IsChecked() != bSavedHeader)
    (void)rOutput.Put(BoolItem(DSK_HDR, aHeader.IsChecked()));
  if (aFieldSep.GetText() != aSavedFieldSep)
    (void)rOutput.Put(UInt16Item(DSK_DEL, GetSeparatorChar(aFieldSep, aFieldSepChoices)));
  if (aTextSep.GetText() != aSavedTextSep)
    (void)rOutput.Put(UInt16Item(DSK_STR, GetSeparatorChar(aTextSep, aTextSepChoices)));
  // Only the first character counts: ".5" is stored as 46. An emptied thousands box below is
  // stored as 0.
  if (aDecimal.GetText() != aSavedDecimal)
    (void)rOutput.Put(UInt16Item(DSK_DECDEL, FirstChar(aDecimal.GetText())));
  if (aThousands.GetText() != aSavedThousands)
    (void)rOutput.Put(UInt16Item(DSK_THODEL, FirstChar(aThousands.GetText())));
  if (aExtension.GetText() != aSavedExtension)
    (void)rOutput.Put(StringItem(DSK_EXT, aExtension.GetText()));
  return TakeModified();
}
