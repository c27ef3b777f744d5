// The global heap of the machine: moveable and fixed blocks behind 16-bit handles.
#pragma once

#include <map>
#include <memory>

#include "win16/kernel.h"
#include "win16/machine.h"

namespace win16 {

class GlobalHeap : public MachineState {
 public:
  explicit GlobalHeap(Machine& machine) : machine_(machine) {}

  // The heap of the current machine, or null when none is alive.
  static GlobalHeap* Current();

  HGLOBAL Alloc(UINT flags, DWORD bytes);
  HGLOBAL ReAlloc(HGLOBAL hMem, DWORD bytes, UINT flags);
  HGLOBAL Free(HGLOBAL hMem);
  void* Lock(HGLOBAL hMem);
  BOOL Unlock(HGLOBAL hMem);
  DWORD Size(HGLOBAL hMem) const;
  UINT Flags(HGLOBAL hMem) const;
  HGLOBAL HandleOf(const void* address) const;
  // Whether the handle is a block of this heap, and handing a block to another owner (0: the
  // system's, as the clipboard keeps what it is given, beyond the task that made it).
  bool Has(HGLOBAL hMem) const { return blocks_.contains(hMem); }
  bool SetOwner(HGLOBAL hMem, HTASK owner);

  DWORD Count(HTASK owner) const;
  // GlobalCompact: discards (when minFree is not 0) and answers the largest free block.
  DWORD Compact(DWORD minFree);
  void FailNext(UINT count) { failCount_ = count; }

  void OnTaskEnded(HTASK hTask) override;

 private:
  struct Block {
    std::unique_ptr<BYTE[]> data;  // null while discarded
    DWORD size = 0;
    UINT flags = 0;
    BYTE lockCount = 0;
    HTASK owner = 0;
  };
  // Win 3.1 in enhanced mode gives no block of 16 MB or more.
  static constexpr DWORD kMaxBlock = 0x00FF0000;

  bool TakeFailure();
  HGLOBAL NewHandle();
  static std::unique_ptr<BYTE[]> NewData(DWORD bytes, UINT flags);

  Machine& machine_;
  std::map<HGLOBAL, Block> blocks_;
  HGLOBAL next_ = kFirstHandle;
  UINT failCount_ = 0;
  static constexpr HGLOBAL kFirstHandle = 0x1000;
};

}  // namespace win16
