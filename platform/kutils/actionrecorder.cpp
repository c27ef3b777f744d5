#include "kutils/actionrecorder.h"

ActionRecorder::ActionRecorder(const ActionRecorder& r) : aActions(r.aActions) {
  for (MetaAction* p : aActions) p->Duplicate();
}

ActionRecorder& ActionRecorder::operator=(const ActionRecorder& r) {
  if (this == &r) return *this;
  // The other's references first: its list may hold actions this one releases.
  for (MetaAction* p : r.aActions) p->Duplicate();
  ReleaseAll();
  aActions = r.aActions;
  nPlayPos = 0;
  return *this;
}

void ActionRecorder::Link(bool bLink, OutputDevice& rDevice) {
  (void)bLink;
  (void)rDevice;
}

ActionRecorder::~ActionRecorder() { ReleaseAll(); }

void ActionRecorder::ReleaseAll() {
  // Emptied before the releases, so that an action whose destruction looks at this list
  // finds it consistent.
  std::vector<MetaAction*> aOld;
  aOld.swap(aActions);
  for (MetaAction* p : aOld) p->Release();
  nPlayPos = 0;
}

void ActionRecorder::Clear() { ReleaseAll(); }

void ActionRecorder::TakeActions(ActionRecorder& r) {
  if (this == &r) return;
  std::vector<MetaAction*> aOld;
  aOld.swap(aActions);
  aActions.swap(r.aActions);
  r.nPlayPos = 0;
  nPlayPos = 0;
  for (MetaAction* p : aOld) p->Release();
}

MetaAction* ActionRecorder::GetAction(uint32_t nIndex) const {
  return nIndex < aActions.size() ? aActions[nIndex] : nullptr;
}

bool ActionRecorder::ReplaceAction(MetaAction* pAction, uint32_t nIndex) {
  if (!pAction || nIndex >= aActions.size()) return false;
  MetaAction* pOld = aActions[nIndex];
  aActions[nIndex] = pAction;
  // Also right when both are the same action: the caller's reference takes the old one's place.
  pOld->Release();
  return true;
}

void ActionRecorder::Record(OutputDevice& rTarget) {
  if (bRecording) Stop();
  pTarget = &rTarget;
  bRecording = true;
  bPaused = false;
  Link(true, rTarget);
}

void ActionRecorder::Stop() {
  if (!bRecording) return;
  if (!bPaused) Link(false, *pTarget);
  bRecording = false;
  bPaused = false;
  pTarget = nullptr;
}

void ActionRecorder::Pause() {
  if (!bRecording || bPaused) return;
  bPaused = true;
  Link(false, *pTarget);
}

void ActionRecorder::Continue() {
  if (!bRecording || !bPaused) return;
  bPaused = false;
  Link(true, *pTarget);
}

void ActionRecorder::Play(OutputDevice& rDevice, uint32_t nCount) {
  Rewind();
  PlayNext(rDevice, nCount);
}

void ActionRecorder::PlayNext(OutputDevice& rDevice, uint32_t nCount) {
  // The list may change under an action (a nested play records into it): read it afresh
  // each step and hold a reference while the action runs.
  for (uint32_t n = 0; n < nCount && nPlayPos < aActions.size(); ++n) {
    MetaAction* p = aActions[nPlayPos];
    if (aActionHook.Call(p) != 0) return;
    ++nPlayPos;
    p->Duplicate();
    p->Execute(rDevice);
    p->Release();
  }
}
