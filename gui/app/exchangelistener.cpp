/*
 * Keeps the lists of objects that are told about clipboard and drag events, and lets them come and
 * go even while a list is being walked. Constructors reach their list in GlobalData through Join,
 * destructors through Leave, both given a member pointer that picks the list. Remove blanks a node
 * instead of freeing it, and Notify frees blank nodes once no pass is running, so no pass loses
 * the node it stands on.
 */
#include "app/exchangelistener.h"

#include <memory>
#include <new>

#include "app/globaldata.h"

ExchangeListenerList::~ExchangeListenerList() {
  while (pFirst) {
    ExchangeListenerNode* pNext = pFirst->pNext;
    delete pFirst;
    pFirst = pNext;
  }
}

// Duplicates are not looked for: a listener added twice is called twice, and Remove blanks both
// nodes.
bool ExchangeListenerList::Add(ExchangeListener* pListener) {
  auto* pNode = new (std::nothrow) ExchangeListenerNode{pFirst, pListener};
  if (!pNode) return false;
  pFirst = pNode;
  return true;
}

void ExchangeListenerList::Remove(const ExchangeListener* pListener) {
  for (ExchangeListenerNode* p = pFirst; p; p = p->pNext)
    if (p->pListener == pListener) p->pListener = nullptr;
}

void ExchangeListenerList::Notify(void (*pOperation)(ExchangeListener&)) {
  ++nPassDepth;
  // Listeners that join during the pass are linked in front of where it started.
  for (ExchangeListenerNode* p = pFirst; p; p = p->pNext)
    if (p->pListener) pOperation(*p->pListener);
  // A pass started from within a listener raises the depth to 2 and leaves it at 1, so its end
  // frees nothing the outer pass still needs.
  if (--nPassDepth == 0) Sweep();
}

void ExchangeListenerList::Sweep() {
  // ppLink points at the link that leads to the current node, so the head is unlinked like any
  // other node. After a removal it stays put, as the link already leads to the next node.
  ExchangeListenerNode** ppLink = &pFirst;
  while (*ppLink) {
    ExchangeListenerNode* p = *ppLink;
    if (p->pListener) {
      ppLink = &p->pNext;
      continue;
    }
    *ppLink = p->pNext;
    delete p;
  }
}

int32_t ExchangeListener::DataRequested() { return aRequestHdl.Call(this); }

namespace {

// The list of the field, made when the first listener joins.
void Join(std::unique_ptr<ExchangeListenerList> GlobalData::*pField, ExchangeListener* pListener) {
  // Without GlobalData or memory the listener exists but is in no list, and nobody is told.
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  std::unique_ptr<ExchangeListenerList>& rpList = pData->*pField;
  if (!rpList) rpList.reset(new (std::nothrow) ExchangeListenerList);
  if (rpList) (void)rpList->Add(pListener);
}

void Leave(std::unique_ptr<ExchangeListenerList> GlobalData::*pField,
           const ExchangeListener* pListener) {
  GlobalData* pData = GetGlobalData();
  if (pData && pData->*pField) (pData->*pField)->Remove(pListener);
}

ExchangeListenerList* ListOf(std::unique_ptr<ExchangeListenerList> GlobalData::*pField) {
  GlobalData* pData = GetGlobalData();
  return pData ? (pData->*pField).get() : nullptr;
}

}  // namespace

ClipboardListener::ClipboardListener() { Join(&GlobalData::pClipboardListeners, this); }

ClipboardListener::~ClipboardListener() { Leave(&GlobalData::pClipboardListeners, this); }

void ClipboardListener::ClipboardDestroyed() {
  // The link runs while the private data is still set; GlobalData is fetched after it.
  aDestroyedHdl.Call(this);
  GlobalData* pData = GetGlobalData();
  if (pData && pData->bPrivateData) {
    pData->bPrivateData = 0;
    pData->pPrivateData = nullptr;
  }
}

DragListener::DragListener() { Join(&GlobalData::pDragListeners, this); }

DragListener::~DragListener() { Leave(&GlobalData::pDragListeners, this); }

ExchangeListenerList* GetClipboardListeners() { return ListOf(&GlobalData::pClipboardListeners); }

ExchangeListenerList* GetDragListeners() { return ListOf(&GlobalData::pDragListeners); }
