// FrameworkDesktop: the application's frames and open documents. It owns the top frames (each
// owns its children), keeps a reference to every open document, knows the current frame,
// finds the frame a target names, deletes closed frames from the message loop, and at the end
// of the application's run closes every frame and document without asking.
//
// Targets (relative to a base frame, the current one when none is given): "_self" the base,
// "_top" its top frame, "_parent" its parent (itself for a top frame), "_blank" and the empty
// name a new top frame, "_browser" and "_explorer" the application's frames of those names
// (made on first use), "_null" no frame at all; any other name the frame of that name
// (searched from the base's top frame, then in the other top frames), else a new top frame of
// that name. "_self", "_top" and "_parent" make a new top frame when there is no base.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "tavfrm/childwindowmanager.h"
#include "tavfrm/frameworkimages.h"
#include "tavfrm/toolboxhandling.h"

class Bindings;
class CallLog;
class DocumentShell;
class ViewFrame;
struct UserEvent;

class FrameworkDesktop {
 public:
  FrameworkDesktop(CallLog& rNewLog, Bindings& rBindings);
  FrameworkDesktop(const FrameworkDesktop&) = delete;
  FrameworkDesktop& operator=(const FrameworkDesktop&) = delete;
  ~FrameworkDesktop();

  CallLog& GetLog() const { return rLog; }
  ChildWindowManager& GetChildWindows() { return aChildWindows; }
  FrameworkImages& GetImages() { return aImages; }
  // The tool boxes that follow the application's slots.
  ToolBoxHandling& GetToolBoxes() { return aToolBoxes; }

  uint16_t GetTopFrameCount() const { return static_cast<uint16_t>(aTopFrames.size()); }
  ViewFrame* GetTopFrame(uint16_t nPos) const;
  // A new top frame; null when it cannot be made.
  ViewFrame* MakeTopFrame(const String& rName);
  // A frame of that name anywhere, the base's tree first; null when none.
  ViewFrame* FindFrame(const String& rName, ViewFrame* pBase = nullptr) const;
  // The frame of a target (see above); null for "_null" (rbNoFrame set) or when the frame
  // cannot be made.
  ViewFrame* ResolveTarget(const String& rTarget, ViewFrame* pBase, bool& rbNoFrame);

  // Every frame's view shows its content anew and the states of its slots are asked again;
  // a frame without a view repaints its window.
  void RefreshViews();

  ViewFrame* GetCurrent() const { return pCurrent; }
  void SetCurrent(ViewFrame* pFrame);

  // Open documents: the framework's reference to each.
  void AddDocument(DocumentShell& rDocument);
  void RemoveDocument(DocumentShell& rDocument);
  uint16_t GetDocumentCount() const { return static_cast<uint16_t>(aDocuments.size()); }
  DocumentShell* GetDocument(uint16_t nPos) const;
  bool HasDocument(const DocumentShell& rDocument) const;

  // A frame that closed: out of its parent's list or the top frames, deleted later.
  void FrameClosed(ViewFrame& rFrame);
  // Takes a frame that was closed without its parent; deleted with the others.
  void Discard(std::unique_ptr<ViewFrame> pFrame);
  // Deletes the frames that closed; the message loop does it on its own.
  void DeleteClosed();

  // The end of the run: every frame and document, without questions, the child windows, the
  // tool boxes' handling and the images.
  void CloseAll();

 private:
  int32_t DeleteLater(void*);
  void TakeClosed(std::vector<std::unique_ptr<ViewFrame>>& rFrames, ViewFrame& rFrame);

  CallLog& rLog;
  ChildWindowManager aChildWindows;
  FrameworkImages aImages;
  ToolBoxHandling aToolBoxes;
  std::vector<std::unique_ptr<ViewFrame>> aTopFrames;
  std::vector<CountedRef<DocumentShell>> aDocuments;
  std::vector<std::unique_ptr<ViewFrame>> aClosed;
  ViewFrame* pCurrent = nullptr;
  UserEvent* pDeleteEvent = nullptr;
};
