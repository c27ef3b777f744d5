// Accelerators: tables of keyboard shortcuts. An item has an id and a key, which is a key
// code or a standard function (the key for copying, which several keys produce), and may lead
// to a nested accelerator, so that a shortcut can be two or more keys one after the other.
// The application's list of accelerators sees every key-down before anything else.
#pragma once

#include <cstdint>
#include <memory>

#include "app/keycode.h"
#include "kutils/link.h"
#include "kutils/string.h"

class List;
class ResourceId;
struct AcceleratorImpl;

class Accelerator {
 public:
  Accelerator();
  // From an accelerator resource: its text, then its items with their keys and nested
  // accelerators (which the items own).
  explicit Accelerator(const ResourceId& rId);
  // Deep: each nested accelerator is copied and owned by the new item; the current key fields
  // start cleared but for the key code.
  Accelerator(const Accelerator& rAccel);
  // The same deep copy; every current key field cleared.
  Accelerator& operator=(const Accelerator& rAccel);
  virtual ~Accelerator();

  // Nothing is inserted when the id or the key is taken already.
  void InsertItem(uint16_t nId, const KeyCode& rKeyCode);
  void RemoveItem(uint16_t nId);
  void Clear();
  uint16_t GetItemCount() const;
  // By position in id order; 0 past the end.
  uint16_t GetItemId(uint16_t nPos) const;
  // The item of a key: one defined for the exact key first, then one for its standard
  // function; 0 when none matches.
  uint16_t GetItemId(const KeyCode& rKeyCode) const;
  bool HasItem(uint16_t nId) const;
  void EnableItem(uint16_t nId, bool bEnable = true);
  bool IsItemEnabled(uint16_t nId) const;
  // The nested accelerator an item leads to (not owned).
  void SetAccel(uint16_t nId, Accelerator* pAccel);
  Accelerator* GetAccel(uint16_t nId) const;
  // A key another item has leaves the item with its old key.
  void ChangeKeyCode(uint16_t nId, const KeyCode& rKeyCode);
  KeyCode GetKeyCode(uint16_t nId) const;

  // Selects the item of the key when it is enabled: OnSelect runs with the current key
  // fields set. False when no enabled item matches.
  bool Call(const KeyCode& rKeyCode, uint16_t nRepeat = 0);

  void PushActivateHandler(const Link& rLink);
  void PushDeactivateHandler(const Link& rLink);
  void PushSelectHandler(const Link& rLink);
  Link PopActivateHandler();
  Link PopDeactivateHandler();
  Link PopSelectHandler();

  // Each runs its own handler chain; when none answers, the outermost accelerator of the key
  // sequence under way runs its chain of the same kind with this accelerator as the caller.
  virtual void OnActivate();
  virtual void OnDeactivate();
  virtual void OnSelect();

  const KeyCode& GetCurKeyCode() const { return aCurKeyCode; }
  uint16_t GetCurId() const { return nCurId; }
  uint16_t GetCurRepeat() const { return nCurRepeat; }
  // The accelerators of the key sequence, innermost first; set while a handler runs.
  List* GetCurAccelStack() const { return pCurAccelStack; }
  bool IsCancelled() const { return bCancelled != 0; }
  const String& GetText() const { return aText; }
  uint16_t GetMode() const { return nMode; }

 private:
  friend class AcceleratorDispatch;
  friend class Application;
  struct Item;

  void CopyFrom(const Accelerator& rAccel);
  Item* Find(const KeyCode& rKeyCode) const;
  Item* FindId(uint16_t nId) const;
  bool InsertKey(Item* pItem);
  void RemoveKey(Item* pItem);
  void RunChain(int nKind);
  // Runs one of the virtual operations; false when a handler deleted this accelerator (it
  // must not be touched then).
  [[nodiscard]] bool Survives(void (Accelerator::*pOperation)());
  // Selects the item with the current key fields set and the stack given; false when a
  // handler deleted this accelerator.
  bool Select(Item* pItem, const KeyCode& rKeyCode, uint16_t nRepeat, List* pStack);

  std::unique_ptr<AcceleratorImpl> pImpl;  // null when its memory could not be had
  String aText;
  KeyCode aCurKeyCode;
  uint16_t nCurId = 0;
  uint16_t nCurRepeat = 0;
  List* pCurAccelStack = nullptr;
  uint8_t bCancelled = 0;
  uint16_t nMode = 0;
  bool* pGone = nullptr;  // set by the destructor, for an operation under way
};

// The application's accelerators, held in GlobalData: the list, newest first, made on the
// first add, and the stack of a key sequence under way, innermost first.
struct AcceleratorList {
  AcceleratorList();
  ~AcceleratorList();
  std::unique_ptr<List> pList;
  std::unique_ptr<List> pActivateStack;
};

// The dispatch modes: 0 from the message loop, 1 from the message-filter hook (dialogs and
// menus). An accelerator added with mode 1 fires in both.
constexpr uint16_t ACCEL_MODE_LOOP = 0;
constexpr uint16_t ACCEL_MODE_ALWAYS = 1;

// The application's operations on the list are Application::AddAccelerator,
// RemoveAccelerator and CancelAcceleratorSequence.
// Offers a key-down to the accelerators of the list (or of a key sequence under way); true
// when one took it, and the caller swallows the key-down and its key-up.
bool DispatchAcceleratorKey(AcceleratorList* pList, uint16_t nRepeat, const KeyCode& rKeyCode,
                            uint16_t nMode);
