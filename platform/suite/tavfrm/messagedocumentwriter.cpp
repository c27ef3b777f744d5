/*
 * Gathers the items into a stored reference before touching the target, so a shortage of memory at
 * that step leaves the target unwritten.
 */
#include "tavfrm/messagedocumentwriter.h"

#include "kutils/stream.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageitemset.h"
#include "tavfrm/storedmessagereference.h"

namespace {
constexpr char kTag[4] = {'a', 'n', 'c', 'h'};
}  // namespace

uint32_t MessageDocumentWriter::Write(Stream& rTarget, const MessageItemSet& rItems,
                                      const String& rLocation) {
  StoredMessageReference aReference;
  aReference.aLocation = rLocation.IsEmpty() ? rItems.GetText(MESSAGE_ITEM_LOCATION) : rLocation;
  if (!aReference.SetItems(rItems.GetItemSet())) return ERRCODE_IO_NOMEMORY;
  StreamFormatSaver aFormat(rTarget);
  rTarget.Write(kTag, 4);
  rTarget << static_cast<uint32_t>(rItems.GetBool(MESSAGE_ITEM_KEPT) ? 1 : 0);
  rTarget.WriteByteString(rItems.GetText(MESSAGE_ITEM_SUBJECT));
  // The reference can refuse without a stream error, so one is set here; an error already present
  // keeps its code.
  if (!aReference.Write(rTarget) && !rTarget.HasError()) rTarget.SetError(ERRCODE_IO_CANTWRITE);
  rTarget.Flush();
  // Asked after the flush, to include its errors.
  return rTarget.HasError() ? rTarget.GetError() : 0;
}
