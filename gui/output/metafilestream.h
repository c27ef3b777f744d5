// The metafile's stream format: "KNGDI", a 42-byte header with the preferred size and map
// mode, then one record per action (a 16-bit type and a body that starts with its 32-bit
// length). Nested metafiles are written flattened. Numbers are little-endian whatever the
// stream's format, which is put back on every exit.
#pragma once

#include <cstdint>

class Bitmap;
class GDIMetaFile;
class MetaAction;
class OutputDevice;
class Stream;
struct MetaActionKind;
struct MetaRecordReadState;

constexpr uint16_t METAFILE_HEADER_LEN = 42;
constexpr uint16_t METAFILE_VERSION = 200;

Stream& WriteMetaFile(Stream& rStream, const GDIMetaFile& rMtf);
// Replaces what the metafile held. Unreadable data sets 525 (when the stream has no error
// yet), leaves the metafile as it was and puts the stream back at its start.
Stream& ReadMetaFile(Stream& rStream, GDIMetaFile& rMtf);
// Writes the records of the actions and answers how many; the device keeps the map mode the
// records establish (null at the top level: a virtual device is made for the run).
uint32_t WriteMetaFileRecords(Stream& rStream, const GDIMetaFile& rMtf, OutputDevice* pDevice);

// One record body each way, by the table of kinds (metaactionkinds.h). The writer answers
// false for a kind it does not write (the caller then writes an empty body). The reader gets
// the type and the body's length, already checked against the type's fixed size and the bytes
// left, with the stream just past the length; null when the body is unreadable. A bitmap
// kind's bitmap follows the body and is read by the caller.
[[nodiscard]] bool WriteMetaRecordBody(Stream& rStream, const MetaAction& rAction);
MetaAction* ReadMetaRecordBody(Stream& rStream, uint16_t nType, uint32_t nLen,
                               MetaRecordReadState& rState);
// The same from the body's bytes (the length field not among them) in memory; the stream
// takes the error when memory runs out.
MetaAction* ReadMetaRecordBody(Stream& rStream, const MetaActionKind& rKind, const uint8_t* pBody,
                               uint32_t nBodyBytes, MetaRecordReadState& rState);
// The bitmap that follows the body of a bitmap kind, null for the other kinds.
Bitmap* GetMetaRecordBitmap(MetaAction& rAction);
// The fixed part of a body, length field included; 0 for a type without a reader.
uint32_t GetMetaRecordFixedLen(uint16_t nType);
