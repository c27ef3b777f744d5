// GDIMetaFile: the library's own metafile, a list of recorded actions with a preferred size
// and the map mode of its coordinates. While it records a device it sits in that device's
// chain of recording metafiles (newest first) and gets every action the device records.
// Actions are shared by reference count between metafiles; one is copied only when a
// metafile changes it (Move, Scale). In place of actions a metafile can hold a native Windows
// metafile (windowsmetafile.h), shared between copies the same way.
#pragma once

#include <cstdint>
#include <new>

#include "foundation/mapmode.h"
#include "foundation/palette.h"
#include "kutils/actionrecorder.h"
#include "kutils/fraction.h"
#include "kutils/point.h"
#include "kutils/size.h"

// A native Windows metafile shared by metafiles: the last release deletes it.
struct NativeMetaFileRecord {
  uint16_t nRefCount = 1;
  uint16_t hMetaFile = 0;
};

class GDIMetaFile : public ActionRecorder {
 public:
  GDIMetaFile();
  // Shares the other's actions; the palette starts empty and nothing is linked.
  GDIMetaFile(const GDIMetaFile& r);
  // Stops a running recording first, so that no device keeps a dangling chain entry.
  ~GDIMetaFile() override;
  // The actions (shared), the map mode and the preferred size; palette, links and recording
  // state stay.
  GDIMetaFile& operator=(const GDIMetaFile& r);

  // Takes the actions and the native metafile away; the recording, preferred size and map
  // mode stay.
  void Clear();
  // Appends the action to this metafile and every older one in the chain, one reference
  // each (the one the action came with goes to this list). Null is ignored.
  void AddAction(MetaAction* pAction);
  // Chain maintenance, called by the recorder base when recording starts, stops, pauses or
  // continues.
  void Link(bool bLink, OutputDevice& rDevice) override;
  // Records the target's current attributes; false when not recording.
  bool RecordDeviceState();

  // Plays the first nCount actions as recorded.
  void Play(OutputDevice& rDevice, uint32_t nCount = ACTION_ALL);
  // Plays scaled into the rectangle at the position with the size (the device's logical
  // units); nothing for a target of no pixels.
  void Play(OutputDevice& rDevice, const Point& rPos, const Size& rSize,
            uint32_t nCount = ACTION_ALL);

  // A new copy of the action at the index with a count of 1, null past the end; the list is
  // unchanged. For a kind that cannot be copied, or without memory, the action itself.
  MetaAction* CopyAction(uint32_t nIndex);
  // Adds the offset to every recorded position.
  void Move(int32_t nDX, int32_t nDY);
  // Multiplies every recorded coordinate and extent.
  void Scale(const Fraction& rScaleX, const Fraction& rScaleY);

  // The native Windows metafile held in place of actions: 0 for none.
  uint16_t GetNativeMetaFile() const { return pNative ? pNative->hMetaFile : 0; }
  bool HasNativeMetaFile() const { return pNative != nullptr; }
  // Clears the metafile, then holds the handle (which it deletes at the last release); false
  // without memory for the record, when the handle stays the caller's.
  [[nodiscard]] bool SetNativeMetaFile(uint16_t hMetaFile);
  // Gives up the native metafile (deleting it at the last release); the actions stay.
  void ReleaseNativeMetaFile();
  // The actions written out as a native metafile that then stands in their place; nothing
  // for a metafile that holds one already. When the export fails the actions stay.
  void EnsureNativeMetaFile();

  const Size& GetPrefSize() const { return aPrefSize; }
  void SetPrefSize(const Size& rSize) { aPrefSize = rSize; }
  const MapMode& GetPrefMapMode() const { return aPrefMapMode; }
  void SetPrefMapMode(const MapMode& rMapMode) { aPrefMapMode = rMapMode; }
  const Palette& GetPalette() const { return aPalette; }
  void SetPalette(const Palette& rPalette) { aPalette = rPalette; }

  GDIMetaFile* GetNextLinked() const { return pNext; }
  GDIMetaFile* GetPrevLinked() const { return pPrev; }

 private:
  // The action at the index made this metafile's own (copy on write); with bForce a new copy
  // that stays outside the list. Null past the end; the action itself when no copy can be
  // had (then it may be shared: see IsWritable).
  MetaAction* GetActionForWrite(uint32_t nIndex, bool bForce);
  // An action that Move or Scale may change: it belongs to this list alone.
  MetaAction* GetWritableAction(uint32_t nIndex);
  // Records a nested action of this metafile on a recorded device, then plays the native
  // metafile unless the device only records.
  void PlayNative(OutputDevice& rDevice, const Point& rPos, const Size& rSize);

  GDIMetaFile* pNext = nullptr;
  GDIMetaFile* pPrev = nullptr;
  Size aPrefSize{1, 1};
  MapMode aPrefMapMode;
  Palette aPalette;
  NativeMetaFileRecord* pNative = nullptr;
};

// A copy of an action of the same kind with a count of 1, or null for a kind without a copy
// rule or without memory. Value members share their implementations with the original.
MetaAction* CopyMetaAction(const MetaAction& rAction);

// The recording step of every attribute and drawing operation of a device, called with the
// device's recording metafile: when there is one, builds the action from the arguments,
// appends it to the chain and answers true. A drawing operation then returns at once when the
// device only records:
//   if (RecordMetaAction<MetaLineAction>(GetRecordingMetaFile(), rStart, rEnd) &&
//       !IsOutputEnabled())
//     return;
template <class TAction, class... TArgs>
bool RecordMetaAction(GDIMetaFile* pRecording, const TArgs&... rArgs) {
  if (!pRecording) return false;
  // Without memory the action is left out; the drawing itself goes on.
  pRecording->AddAction(new (std::nothrow) TAction(rArgs...));
  return true;
}
