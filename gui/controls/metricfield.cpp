/*
 * Makes the metric field and box known to the window factory and passes their conversion requests
 * on to the link.
 */
#include "controls/metricfield.h"

#include "app/windowfactory.h"

namespace {

// The constant exists for its initializer: the registration runs during static initialization, and
// the value is not read.
[[maybe_unused]] const bool bMetricField =
    RegisterWindowConstructor(WindowType::MetricField, &ConstructControl<MetricField>);
[[maybe_unused]] const bool bMetricBox =
    RegisterWindowConstructor(WindowType::MetricBox, &ConstructControl<MetricBox>);

}  // namespace

MetricField::MetricField(Window* pNewParent, uint16_t nNewStyle)
    : NumberSpinField(WindowType::MetricField, pNewParent, nNewStyle) {}
MetricField::MetricField(Window* pNewParent, const ResourceId& rNewResId)
    : NumberSpinField(WindowType::MetricField, pNewParent, rNewResId) {}
MetricField::~MetricField() = default;

// Reformat calls this while the field uses the custom unit; the handler can still read
// GetTypedUnitText.
void MetricField::CustomConvert() { GetCustomConvertHdl().Call(this); }

MetricBox::MetricBox(Window* pNewParent, uint16_t nNewStyle)
    : NumberBox(WindowType::MetricBox, pNewParent, nNewStyle) {}
MetricBox::MetricBox(Window* pNewParent, const ResourceId& rNewResId)
    : NumberBox(WindowType::MetricBox, pNewParent, rNewResId) {}
MetricBox::~MetricBox() = default;

void MetricBox::CustomConvert() { GetCustomConvertHdl().Call(this); }
