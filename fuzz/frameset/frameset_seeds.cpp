// Seeds of the frameset target: a message window's layout (a band of two panes over the body),
// a set nested as deep as allowed, and one as wide as allowed.
#include <memory>
#include <string>
#include <vector>

#include "fuzzhooks.h"
#include "kutils/memorystream.h"
#include "tavfrm/framesetdescriptor.h"

namespace {

// A layout that Store refuses gives an empty vector, which the callers still add as a seed without
// bytes.
std::vector<uint8_t> Written(const FramesetDescriptor& rSet) {
  MemoryStream aOut;
  if (!rSet.Store(aOut)) return {};
  return std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd());
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  std::vector<KnFuzzSeed> aSeeds;
  FramesetDescriptor aMessage(FRAMESET_ROWS);
  FrameDescriptor* pBand = aMessage.AppendNew();
  pBand->nSize = 128;
  auto pPanes = std::make_unique<FramesetDescriptor>(0);
  FrameDescriptor* pHeader = pPanes->AppendNew();
  pHeader->nSize = 400;
  pHeader->aUrl = "private:mail/header";
  pHeader->aName = "mail-header";
  FrameDescriptor* pAttach = pPanes->AppendNew();
  pAttach->nSize = 100;
  pAttach->aUrl = "private:mail/attach";
  pAttach->aName = "mail-attach";
  // The move leaves pPanes null, so both panes are filled in before it.
  pBand->SetNested(std::move(pPanes));
  FrameDescriptor* pBody = aMessage.AppendNew();
  pBody->nSize = 1;
  pBody->nSizeKind = FRAME_SIZE_SHARE;
  pBody->aName = "mail-body";
  pBody->nMarginWidth = pBody->nMarginHeight = 20;
  aSeeds.push_back(KnFuzzSeed{"message.cfg", Written(aMessage)});

  FramesetDescriptor aDeep;
  FramesetDescriptor* pLevel = &aDeep;
  // Counting starts at 1 because aDeep is itself the first level: with a limit of 4, three sets
  // are nested, giving depth 4. The constructor argument alternates 1, 0, 1 on the way down.
  for (uint16_t n = 1; n < FRAMESET_MAX_DEPTH; ++n) {
    FrameDescriptor* p = pLevel->AppendNew();
    p->nSize = 50;
    p->nSizeKind = FRAME_SIZE_PERCENT;
    p->SetNested(std::make_unique<FramesetDescriptor>(static_cast<uint8_t>(n % 2)));
    // The unique_ptr has been handed over, so the next level is reached through the frame that now
    // holds it.
    pLevel = p->GetNested();
  }
  // The loop leaves the innermost set without a frame, so it gets a plain one.
  pLevel->AppendNew()->aUrl = "file:///C:/DOCS/INNER.TXT";
  aSeeds.push_back(KnFuzzSeed{"deep.cfg", Written(aDeep)});

  FramesetDescriptor aWide(0);
  // Size and name both follow n, from 0 and "f0" upwards, so no two frames are alike and a swapped
  // or lost one changes the layout.
  for (uint16_t n = 0; n < FRAMESET_MAX_FRAMES; ++n) {
    FrameDescriptor* p = aWide.AppendNew();
    p->nSize = n;
    p->aName = String("f") + String(static_cast<uint32_t>(n));
  }
  aSeeds.push_back(KnFuzzSeed{"wide.cfg", Written(aWide)});
  return aSeeds;
}
