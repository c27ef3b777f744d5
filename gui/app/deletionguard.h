// Whether an object outlived a call: a handler reached through a link may delete the control
// that called it, and the control must not touch itself afterwards. The object keeps a
// DeletionNotifier; a DeletionGuard on the caller's stack watches it across the call.
#pragma once

class DeletionGuard;

class DeletionNotifier {
 public:
  DeletionNotifier() = default;
  DeletionNotifier(const DeletionNotifier&) = delete;
  DeletionNotifier& operator=(const DeletionNotifier&) = delete;
  inline ~DeletionNotifier();

 private:
  friend class DeletionGuard;
  DeletionGuard* pFirst = nullptr;
};

// The guard enters itself in the notifier and leaves it again in its destructor (or the
// notifier forgets it as it goes); gcc cannot see the leaving and takes the entry for a
// dangling pointer.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
class DeletionGuard {
 public:
  explicit DeletionGuard(DeletionNotifier& rNotifier)
      : pNotifier(&rNotifier), pNext(rNotifier.pFirst) {
    rNotifier.pFirst = this;
  }
  DeletionGuard(const DeletionGuard&) = delete;
  DeletionGuard& operator=(const DeletionGuard&) = delete;
  ~DeletionGuard() {
    if (!pNotifier) return;
    for (DeletionGuard** pp = &pNotifier->pFirst; *pp; pp = &(*pp)->pNext)
      if (*pp == this) {
        *pp = pNext;
        break;
      }
  }
  bool IsDeleted() const { return pNotifier == nullptr; }

 private:
  friend class DeletionNotifier;
  DeletionNotifier* pNotifier;
  DeletionGuard* pNext;
};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

DeletionNotifier::~DeletionNotifier() {
  for (DeletionGuard* p = pFirst; p; p = p->pNext) p->pNotifier = nullptr;
}
