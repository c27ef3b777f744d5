/*
 * Enters the four controls with the window factory during static initialisation and builds them
 * from a style or from a resource. The constructors only add the window type; reading the resource
 * and the first formatting happen in the base templates.
 */
#include "controls/numericfield.h"

#include "app/windowfactory.h"

namespace {

// The flag exists for its initialiser alone, which runs the registration; nothing here reads it.
[[maybe_unused]] const bool bNumericField =
    RegisterWindowConstructor(WindowType::NumericField, &ConstructControl<NumericField>);
[[maybe_unused]] const bool bNumericBox =
    RegisterWindowConstructor(WindowType::NumericBox, &ConstructControl<NumericBox>);
[[maybe_unused]] const bool bCurrencyField =
    RegisterWindowConstructor(WindowType::CurrencyField, &ConstructControl<CurrencyField>);
[[maybe_unused]] const bool bCurrencyBox =
    RegisterWindowConstructor(WindowType::CurrencyBox, &ConstructControl<CurrencyBox>);

}  // namespace

// The base constructor already does the first Reformat, so virtual calls it makes cannot reach an
// override added in this class.
NumericField::NumericField(Window* pNewParent, uint16_t nNewStyle)
    : NumberSpinField(WindowType::NumericField, pNewParent, nNewStyle) {}
NumericField::NumericField(Window* pNewParent, const ResourceId& rNewResId)
    : NumberSpinField(WindowType::NumericField, pNewParent, rNewResId) {}
NumericField::~NumericField() = default;

// The window type passed up has to match the one under which the class is registered above.
NumericBox::NumericBox(Window* pNewParent, uint16_t nNewStyle)
    : NumberBox(WindowType::NumericBox, pNewParent, nNewStyle) {}
NumericBox::NumericBox(Window* pNewParent, const ResourceId& rNewResId)
    : NumberBox(WindowType::NumericBox, pNewParent, rNewResId) {}
NumericBox::~NumericBox() = default;

CurrencyField::CurrencyField(Window* pNewParent, uint16_t nNewStyle)
    : NumberSpinField(WindowType::CurrencyField, pNewParent, nNewStyle) {}
CurrencyField::CurrencyField(Window* pNewParent, const ResourceId& rNewResId)
    : NumberSpinField(WindowType::CurrencyField, pNewParent, rNewResId) {}
CurrencyField::~CurrencyField() = default;

CurrencyBox::CurrencyBox(Window* pNewParent, uint16_t nNewStyle)
    : NumberBox(WindowType::CurrencyBox, pNewParent, nNewStyle) {}
CurrencyBox::CurrencyBox(Window* pNewParent, const ResourceId& rNewResId)
    : NumberBox(WindowType::CurrencyBox, pNewParent, rNewResId) {}
CurrencyBox::~CurrencyBox() = default;
