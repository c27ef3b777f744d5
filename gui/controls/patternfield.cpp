/*
 * Registers the two pattern controls with the window factory and builds them from a style or a
 * resource. Keys go to the formatter first and reach the spin field or combo box only when it does
 * not take them.
 */
#include "controls/patternfield.h"

#include "app/windowfactory.h"

namespace {

[[maybe_unused]] const bool bPatternField =
    RegisterWindowConstructor(WindowType::PatternField, &ConstructControl<PatternField>);
[[maybe_unused]] const bool bPatternBox =
    RegisterWindowConstructor(WindowType::PatternBox, &ConstructControl<PatternBox>);

}  // namespace

PatternField::PatternField(Window* pNewParent, uint16_t nNewStyle)
    : FormattedControl(WindowType::PatternField, pNewParent, nNewStyle) {
  Reformat();
}

PatternField::PatternField(Window* pNewParent, const ResourceId& rNewResId)
    : FormattedControl(WindowType::PatternField, pNewParent, rNewResId) {
  WindowResourcePart aPart(*this);
  ReadEditPart(aPart);
  // The masks must be read before Reformat, which shapes the text by them.
  ReadFormatterPart(aPart);
  Reformat();
}

PatternField::~PatternField() = default;

void PatternField::KeyInput(const KeyEvent& rEvent) {
  if (!HandleKey(rEvent)) SpinField::KeyInput(rEvent);
}

PatternBox::PatternBox(Window* pNewParent, uint16_t nNewStyle)
    : FormattedControl(WindowType::PatternBox, pNewParent, nNewStyle) {
  Reformat();
}

PatternBox::PatternBox(Window* pNewParent, const ResourceId& rNewResId)
    : FormattedControl(WindowType::PatternBox, pNewParent, rNewResId) {
  WindowResourcePart aPart(*this);
  // The entries come in before the masks are known and so are not shaped here; GetString shapes
  // them when they are read.
  ReadComboPart(aPart);
  ReadFormatterPart(aPart);
  Reformat();
}

PatternBox::~PatternBox() = default;

void PatternBox::KeyInput(const KeyEvent& rEvent) {
  if (!HandleKey(rEvent)) ComboBox::KeyInput(rEvent);
}
