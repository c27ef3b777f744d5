// The table of the recorded action kinds: one row per kind, holding what the metafile needs of
// it besides playing (which is the class's Execute): its record's fixed length, and how its
// actions are copied, written, read, moved and scaled.
#pragma once

#include <cstdint>

#include "output/metaactiontype.h"

class Bitmap;

struct MetaActionKind {
  MetaActionType nType;
  // The fixed part of the record body, length field included; 0 for a kind that has no record.
  uint32_t nRecordLen;
  // A copy of its own, or null when the memory cannot be had.
  MetaAction* (*pClone)(const MetaAction& rAction);
  // The record body, its length first; null for a kind without a record.
  void (*pWrite)(Stream& rStream, const MetaAction& rAction);
  // A new action from a body of at least nRecordLen bytes; null without memory. The reader
  // says whether the body was whole.
  MetaAction* (*pRead)(MetaBodyReader& rReader, MetaRecordReadState& rState);
  // Null for a kind that holds no position or no size.
  void (*pMove)(MetaAction& rAction, int32_t nDX, int32_t nDY);
  void (*pScale)(MetaAction& rAction, const MetaScaler& rScaler);
  // The bitmap that follows the record, uncounted in its length; null for the other kinds.
  Bitmap* (*pBitmap)(MetaAction& rAction);
};

// The row of a kind; null for a type that has none.
const MetaActionKind* GetMetaActionKind(MetaActionType nType);
