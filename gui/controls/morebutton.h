// The more button: a push button that folds out the lower part of its dialog. Each click
// shows or hides the windows of that part and grows or shrinks the dialog by a height; the
// caption tells the state by its suffix, " >>" while they are hidden and " <<" while shown.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/button.h"
#include "foundation/mapmode.h"

class MoreButton : public PushButton {
 public:
  MoreButton(Window* pNewParent, uint16_t nNewStyle);
  // Resource: a flag word, then the state (0x01), the map unit (0x02) and the delta (0x04).
  MoreButton(Window* pNewParent, const ResourceId& rNewResId);
  ~MoreButton() override;

  int32_t Click() override;

  // The windows of the extra part, shown or hidden at once to the state; not owned.
  void AddWindow(Window* pWindow);
  void RemoveWindow(Window* pWindow);

  // The caption without, and set with, the suffix of the state.
  void SetText(const String& rText);
  String GetText() const;

  void SetDelta(int32_t nNewDelta) { nDelta = nNewDelta; }
  int32_t GetDelta() const { return nDelta; }
  void SetMapUnit(MapUnit eUnit) { nMapUnit = eUnit; }
  MapUnit GetMapUnit() const { return static_cast<MapUnit>(nMapUnit); }
  void SetState(bool bNewState) { bState = bNewState ? 1 : 0; }
  bool GetState() const { return bState != 0; }

 private:
  std::vector<Window*> aWindows;
  int32_t nDelta = 0;
  uint16_t nMapUnit = MAP_PIXEL;
  uint8_t bState = 0;
};
