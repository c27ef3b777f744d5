// ToolBoxHandling: tool boxes whose items are slots, registered with the application: each
// item follows the state of its slot in the application's bindings (disabled below the usual
// state, checked for a true bool item); what a click does stays the tool box owner's. A tool
// box leaves the handling when it is unregistered or when the handling ends; it must be
// unregistered before it goes.
//
// ToolBoxImageBinding gives the items of a tool box the framework's images of their ids
// while it lives (items without an image of the framework keep theirs).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Bindings;
class FrameworkImages;
class StatusBinding;
class ToolBox;

// The mode in which the items follow their slots' states (the only one there is).
constexpr uint16_t TOOLBOX_HANDLING_STATES = 0x0002;

class ToolBoxHandling {
 public:
  explicit ToolBoxHandling(Bindings& rNewBindings);
  ToolBoxHandling(const ToolBoxHandling&) = delete;
  ToolBoxHandling& operator=(const ToolBoxHandling&) = delete;
  ~ToolBoxHandling();

  // A tool box registered again takes the new mode (its items as they are now).
  void Register(ToolBox& rToolBox, uint16_t nMode);
  void Unregister(ToolBox& rToolBox);
  bool IsRegistered(const ToolBox& rToolBox) const;
  uint16_t GetCount() const { return static_cast<uint16_t>(aToolBoxes.size()); }
  void Clear();

 private:
  class Entry;
  Bindings& rBindings;
  std::vector<std::unique_ptr<Entry>> aToolBoxes;
};

class ToolBoxImageBinding {
 public:
  ToolBoxImageBinding(ToolBox& rNewToolBox, uint16_t nNewMode);
  ToolBoxImageBinding(const ToolBoxImageBinding&) = delete;
  ToolBoxImageBinding& operator=(const ToolBoxImageBinding&) = delete;
  ~ToolBoxImageBinding();

  uint16_t GetMode() const { return nMode; }
  // Sets the images again (after items were added); answers how many items got one.
  uint16_t Update();

 private:
  ToolBox& rToolBox;
  uint16_t nMode;
};
