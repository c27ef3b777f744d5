// Listeners of data exchange. A ClipboardListener is asked for the data of a format that was
// only announced on the clipboard (delayed rendering) and told when the clipboard's contents
// go; a DragListener is asked for the data of a drag. Each kind has one list per task, newest
// first, in GlobalData.
#pragma once

#include <cstdint>

#include "kutils/link.h"

class ExchangeListener;

// A list of listeners: nodes linked from the head, newest first. A listener that goes only
// empties its node; the sweep after each notification pass unlinks and frees empty nodes, so
// that a listener may go while a pass runs. The list frees its nodes when it goes.
struct ExchangeListenerNode {
  ExchangeListenerNode* pNext;
  ExchangeListener* pListener;
};

class ExchangeListenerList {
 public:
  ExchangeListenerList() = default;
  ExchangeListenerList(const ExchangeListenerList&) = delete;
  ExchangeListenerList& operator=(const ExchangeListenerList&) = delete;
  ~ExchangeListenerList();

  // Links the listener in at the front; false without memory.
  bool Add(ExchangeListener* pListener);
  // Empties the listener's node.
  void Remove(const ExchangeListener* pListener);
  // Calls the operation of every listener still there, then sweeps; a nested pass leaves the
  // sweep to the outer one.
  void Notify(void (*pOperation)(ExchangeListener&));

 private:
  void Sweep();

  ExchangeListenerNode* pFirst = nullptr;
  uint16_t nPassDepth = 0;
};

class ExchangeListener {
 public:
  // Registers the listener nowhere.
  ExchangeListener() = default;
  ExchangeListener(const ExchangeListener&) = delete;
  ExchangeListener& operator=(const ExchangeListener&) = delete;
  // Virtual so that a listener kept as ExchangeListener* leaves its list when it goes.
  virtual ~ExchangeListener() = default;

  // The data is asked for: calls the request link with the listener, 0 without one.
  virtual int32_t DataRequested();

  void SetRequestHdl(const Link& rLink) { aRequestHdl = rLink; }
  const Link& GetRequestHdl() const { return aRequestHdl; }

 protected:
  Link aRequestHdl;
};

class ClipboardListener : public ExchangeListener {
 public:
  // Joins the task's clipboard-listener list (made on first use).
  ClipboardListener();
  ~ClipboardListener() override;

  // The clipboard's contents went: calls the destroyed link, then forgets the private data
  // (Clipboard::SetPrivateData) while it is set.
  virtual void ClipboardDestroyed();

  void SetDestroyedHdl(const Link& rLink) { aDestroyedHdl = rLink; }
  const Link& GetDestroyedHdl() const { return aDestroyedHdl; }

 protected:
  Link aDestroyedHdl;
};

class DragListener : public ExchangeListener {
 public:
  // Joins the task's drag-listener list (made on first use).
  DragListener();
  ~DragListener() override;
};

// The task's lists, made on first registration; null before.
ExchangeListenerList* GetClipboardListeners();
ExchangeListenerList* GetDragListeners();
