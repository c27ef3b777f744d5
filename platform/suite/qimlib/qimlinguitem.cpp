#include "qimlib/qimlinguitem.h"

#include "kutils/stream.h"

namespace {
const char cLinguItemType = 0;
}  // namespace

QimLinguItem::~QimLinguItem() = default;

TypeId QimLinguItem::StaticType() { return &cLinguItemType; }

// A service lives in the task only: nothing goes into a stream, and nothing comes out.
void QimLinguItem::Read(Stream&, void*& rValue) { rValue = nullptr; }

void QimLinguItem::Write(Stream&, void* const&) {}

String QimLinguItem::Text(void* const& rValue) { return String(rValue ? "service" : ""); }
