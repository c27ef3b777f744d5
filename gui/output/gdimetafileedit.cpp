// Moving and scaling a metafile's actions in place, each kind as its row in the table of kinds
// says. Shared actions are copied first; when a copy cannot be had the metafile stays as it
// was, since changing a shared action would change every metafile that holds it.
#include "output/gdimetafile.h"
#include "output/metaactionkinds.h"
#include "output/metascaler.h"

void GDIMetaFile::Move(int32_t nDX, int32_t nDY) {
  // Every action that changes is made this metafile's own first, so that a failure leaves
  // the picture whole.
  auto Mover = [this](uint32_t i) {
    const MetaActionKind* pKind = GetMetaActionKind(GetAction(i)->GetType());
    return pKind ? pKind->pMove : nullptr;
  };
  for (uint32_t i = 0; i < GetActionCount(); ++i)
    if (Mover(i) && !GetWritableAction(i)) return;
  for (uint32_t i = 0; i < GetActionCount(); ++i)
    if (auto pMove = Mover(i)) pMove(*GetAction(i), nDX, nDY);
}

void GDIMetaFile::Scale(const Fraction& rScaleX, const Fraction& rScaleY) {
  if (!rScaleX.IsValid() || !rScaleY.IsValid()) return;
  auto Scaler = [this](uint32_t i) {
    const MetaActionKind* pKind = GetMetaActionKind(GetAction(i)->GetType());
    return pKind ? pKind->pScale : nullptr;
  };
  for (uint32_t i = 0; i < GetActionCount(); ++i)
    if (Scaler(i) && !GetWritableAction(i)) return;
  const MetaScaler aScaler(rScaleX, rScaleY);
  for (uint32_t i = 0; i < GetActionCount(); ++i)
    if (auto pScale = Scaler(i)) pScale(*GetAction(i), aScaler);
}
