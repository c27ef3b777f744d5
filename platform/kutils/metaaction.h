// The base of one recorded drawing action. Actions are shared between the recorders that
// hold them and counted: the count starts at 1 for the one who made the action, every
// holder adds one, and the last Release destroys it.
#pragma once

#include <cstdint>

#include "kutils/smallblocks.h"

class OutputDevice;  // the GUI library's

using MetaActionType = uint16_t;

// Actions come from the small blocks: a metafile makes and drops them by the hundred thousand.
class MetaAction : public SmallBlockObject {
 public:
  explicit MetaAction(MetaActionType nActionType) : nType(nActionType) {}
  MetaAction(const MetaAction& r)
      : SmallBlockObject(), nType(r.nType) {}  // a new action of its own
  MetaAction& operator=(const MetaAction&) = delete;
  virtual ~MetaAction() = default;
  // Performs the action on the device; the base does nothing.
  virtual void Execute(OutputDevice& rDevice) { (void)rDevice; }

  MetaActionType GetType() const { return nType; }
  uint32_t GetRefCount() const { return nRefCount; }
  void Duplicate() { ++nRefCount; }
  // Gives up one reference; destroys the action at the last one.
  void Release() {
    if (--nRefCount == 0) delete this;
  }

 private:
  // 32 bits, not 16: a count that wrapped would free an action still in use.
  uint32_t nRefCount = 1;
  MetaActionType nType;
};
