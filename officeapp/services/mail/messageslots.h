// The slot records of the message document's interface "OffMessageDoc_Impl": the 26 message
// commands in table order, in two state rings (.Subject with .Receiver, all others). Until the
// message commands are built they run the framework's own handler.
#pragma once

#include <cstdint>

struct SlotRecord;
struct TypeLibraryRecord;

constexpr uint16_t MESSAGE_SLOT_COUNT = 26;

const SlotRecord* GetMessageSlots();
// The type library of the message document and view.
const TypeLibraryRecord& GetMessageTypeLibrary();
