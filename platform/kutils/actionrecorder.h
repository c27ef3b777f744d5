// A list of recorded actions, the base of the GUI library's metafile. It holds one reference
// of every action in its list, and while it records it keeps the device it records (the
// target). Starting, stopping, pausing and continuing a recording call the virtual Link
// hook, through which the metafile puts itself into the device's chain of recorders or takes
// itself out.
//
// Playing goes through a play position: Play starts from the first action, PlayNext goes on
// from where the last play stopped, Rewind goes back to the start. An action hook, when set,
// is called with each action before it is executed; a non-zero answer stops the play before
// that action (printing checks for an abort there, a preview counts its progress).
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/link.h"
#include "kutils/metaaction.h"

constexpr uint32_t ACTION_ALL = 0xFFFFFFFF;

class ActionRecorder {
 public:
  ActionRecorder() = default;
  // Shares the other's actions (one reference more each); records nothing, has no hook.
  ActionRecorder(const ActionRecorder& r);
  // Takes the other's actions, shared, and rewinds; the recording state and the hook stay.
  ActionRecorder& operator=(const ActionRecorder& r);

  // Called with true when the recording starts or continues, with false when it stops or
  // pauses; the base does nothing.
  virtual void Link(bool bLink, OutputDevice& rDevice);
  // Releases every action. A recording still running is ended without the Link hook (the
  // derived part that would answer it is gone): derived classes stop their recording first.
  virtual ~ActionRecorder();

  // Appends the action; the reference it came with now belongs to the list. Null is ignored.
  void AddAction(MetaAction* pAction) {
    if (pAction) aActions.push_back(pAction);
  }
  // Releases every action; the recording state stays.
  void Clear();
  // Takes the other's actions, which it is left without, in place of this one's (released);
  // both rewind. The recording states and the hooks stay.
  void TakeActions(ActionRecorder& r);
  // The action at the index, null past the end. The list keeps its reference.
  MetaAction* GetAction(uint32_t nIndex) const;
  uint32_t GetActionCount() const { return static_cast<uint32_t>(aActions.size()); }
  // Puts the action in place of the one at the index, whose reference is released. False
  // (and the caller keeps its reference) past the end or for null.
  [[nodiscard]] bool ReplaceAction(MetaAction* pAction, uint32_t nIndex);

  // Starts recording the device: keeps it as the target, sets the recording flag and calls
  // Link(true). A recording already running is stopped first.
  void Record(OutputDevice& rTarget);
  // Ends the recording: Link(false) unless paused, then clears the flags and the target.
  void Stop();
  // A paused recording stays, but the device is unlinked until Continue.
  void Pause();
  void Continue();
  bool IsRecording() const { return bRecording; }
  bool IsPaused() const { return bPaused; }
  OutputDevice* GetTarget() const { return pTarget; }

  // Executes up to nCount actions (ACTION_ALL: all) on the device, from the first one.
  void Play(OutputDevice& rDevice, uint32_t nCount = ACTION_ALL);
  // The same from the play position on.
  void PlayNext(OutputDevice& rDevice, uint32_t nCount = ACTION_ALL);
  void Rewind() { nPlayPos = 0; }
  uint32_t GetPlayPos() const { return nPlayPos; }

  // Called with the MetaAction* of each action before it is played; empty: none.
  void SetActionHook(const ::Link& rHook) { aActionHook = rHook; }
  const ::Link& GetActionHook() const { return aActionHook; }

 private:
  void ReleaseAll();

  std::vector<MetaAction*> aActions;
  OutputDevice* pTarget = nullptr;
  bool bPaused = false;
  bool bRecording = false;
  uint32_t nPlayPos = 0;
  ::Link aActionHook;
};
