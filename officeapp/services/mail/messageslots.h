// The slot records of the message document's interface "OffMessageDoc_Impl": the 26 message
// commands in table order, in two state rings (.Subject with .Receiver, all others). All but
// .Subject and .Receiver (which do nothing) run on the view of the document's first frame.
#pragma once

#include <cstdint>

struct SlotRecord;
struct TypeLibraryRecord;

constexpr uint16_t MESSAGE_SLOT_COUNT = 26;

const SlotRecord* GetMessageSlots();
// The type library of the message document and view.
const TypeLibraryRecord& GetMessageTypeLibrary();
