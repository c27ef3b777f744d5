// ViewFrame: a place where a document is shown in one of its views, or where a URL handler's
// pane or an explorer entry's preview is shown. A top frame has a window of its own on the
// application's main window (an MDI child in an MDI application); a child frame is a part of
// its parent's window, made for a frame of the parent's frameset or by name. Frames have
// names ("_browser", "mail-body"), by which targets find them.
//
// A frame is a shell: its interface serves 5623 (switch the view: a 16-bit item of the view
// id). It has a dispatcher of its own, whose chain holds the application, the frame, the
// document and the view, and on which interceptors take over the frame's slots. The current
// frame's frame, document and view are also on the application's dispatcher.
//
// A frame broadcasts FRAMEWORK_HINT_FRAME_CLOSING before it closes, and listens to its
// document for its title. Closing a frame asks its view and, when it is the document's last
// frame, the document whether they may close (bUI false asks no question); the document then
// closes with its last frame, unless it was loaded for the framework's own use. The frame's
// window goes at once, the object itself from the message loop (it may be closing from one
// of its own handlers), or at the end of the application's run.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kotlib/broadcaster.h"
#include "kotlib/listener.h"
#include "kutils/countedobject.h"
#include "kutils/rectangle.h"
#include "kutils/string.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/shell.h"

class DocumentShell;
class ExplorerEntry;
class FramesetDescriptor;
class FrameworkDesktop;
class KeyEvent;
class SlotInterface;
class UrlPane;
class ViewShell;
class Window;

// The id of the framework frame's own interface.
constexpr uint16_t FRAMEWORK_FRAME_INTERFACE = 2;
// The width of the border between two neighbouring frames of a set, in pixels.
constexpr int32_t FRAME_BORDER = 4;
// Switch the frame to a view: a 16-bit item under the slot's id with the view id.
constexpr uint16_t SLOT_SWITCH_VIEW = 5623;
// Close the frame.
constexpr uint16_t SLOT_CLOSE_FRAME = 5621;

class ViewFrame : public Shell, public Broadcaster, public Listener {
 public:
  ~ViewFrame() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  // The framework frame interface (5623, 5621), complete.
  static const SlotInterface& GetFrameworkInterface();
  const SlotInterface* GetInterface() const override { return &GetFrameworkInterface(); }

  // The frame's name (empty for none); Shell's name.
  const String& GetFrameName() const { return GetName(); }
  ViewFrame* GetParentFrame() const { return pParentFrame; }
  ViewFrame* GetTopFrame();
  bool IsTop() const { return pParentFrame == nullptr; }
  uint16_t GetChildCount() const { return static_cast<uint16_t>(aChildren.size()); }
  ViewFrame* GetChild(uint16_t nPos) const;
  // A frame of that name below this one (bDeep: at any depth), letter case ignored.
  ViewFrame* FindChild(const String& rName, bool bDeep = true) const;
  // A child frame of that name, made when there is none; null when it cannot be made.
  ViewFrame* GetOrMakeChild(const String& rName);

  // The frame's window; null once the frame is closed.
  Window* GetWindow() const { return pWindow.get(); }
  Dispatcher& GetDispatcher() { return aDispatcher; }
  Bindings& GetBindings() { return aDispatcher.GetBindings(); }

  DocumentShell* GetDocument() const { return pDocument; }
  ViewShell* GetViewShell() const { return pView.get(); }
  uint16_t GetCurViewId() const { return nViewId; }
  // Shows the document in the view of that id (0: the factory's first view); the document
  // shown before is let go. A document without a view of that id shows none. False when the
  // frame is closed or the view factory makes no view.
  bool SetDocument(DocumentShell* pNewDocument, uint16_t nNewViewId = 0);
  // Another view of the document; false (the view as it was) when the factory has no view of
  // that id or makes none, or when the view refuses to close.
  bool SwitchToView(uint16_t nNewViewId);
  // What a URL handler answered, or an explorer entry and the preview window it made; each
  // replaces what the frame showed.
  void SetPane(std::unique_ptr<UrlPane> pNewPane);
  UrlPane* GetPane() const { return pPane.get(); }
  void SetEntry(ExplorerEntry* pNewEntry, std::unique_ptr<Window> pPreview);
  ExplorerEntry* GetEntry() const { return pEntry.Get(); }
  // The URL the frame shows: its document's or what it was loaded with.
  const String& GetUrl() const { return aUrl; }
  void SetUrl(const String& rUrl) { aUrl = rUrl; }

  // Divides the frame into child frames as the frameset says and loads their URLs; the
  // frames before go. False when memory runs out.
  [[nodiscard]] bool SetFrameset(const FramesetDescriptor& rFrameset);
  const FramesetDescriptor* GetFrameset() const { return pFrameset.get(); }
  // The frameset with the URLs the child frames now show.
  void UpdateFrameset(FramesetDescriptor& rFrameset) const;
  // Places the children and the view in the window's area. The frames of a set lie in order
  // with a border of FRAME_BORDER pixels between neighbours; the sizes of the set share what
  // the borders leave.
  void Layout();
  // The borders between the frames of the set, in the window's pixels; none without a set.
  std::vector<Rectangle> GetBorders() const;
  // Draws the borders into the frame's window.
  void PaintBorders(Window& rWindow) const;

  // Makes this the current frame and its window the active one.
  void Activate();
  void ToFront();
  void Show(bool bShow = true);
  bool IsVisible() const;
  // False when refused (or the frame is closed already).
  bool DoClose(bool bUI = true);
  // Closes without asking anyone (the document closes, the run ends).
  void ForceClose();
  bool IsClosed() const { return bClosed; }
  // The names a link may target from this frame: "_self", "_top", "_parent" for a child,
  // "_blank", then the names of the frames of the top frame's tree in order.
  void GetTargetNames(std::vector<String>& rNames) const;

  // The frame's window hands its events on.
  bool KeyInput(const KeyEvent& rEvent);
  void Resized();
  void GotFocus();
  bool QueryClose();

  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;

  // The current frame (the one last activated); null when there is none.
  static ViewFrame* Current();
  // The frames of the application in order (top frames, each followed by its children): the
  // first, and the one after a frame; only frames of the document when one is given.
  static ViewFrame* GetFirst(const DocumentShell* pOfDocument = nullptr);
  static ViewFrame* GetNext(const ViewFrame& rFrame, const DocumentShell* pOfDocument = nullptr);

 private:
  friend class FrameworkDesktop;
  ViewFrame(FrameworkDesktop& rNewDesktop, ViewFrame* pParent, const String& rName);
  [[nodiscard]] bool MakeWindow();
  void ReleaseView();
  void ReleaseContent();
  bool IsWithin(const ViewFrame& rRoot) const;
  bool MayClose(bool bUI, const ViewFrame& rRoot);
  // Ends what the frame and its children show, without questions.
  void CloseTree();
  // The children go to the desktop, closed, to be deleted from the message loop.
  void DropChildren();
  ViewFrame* Next(bool bIntoChildren) const;
  void CollectNames(std::vector<String>& rNames) const;

  FrameworkDesktop& rDesktop;
  ViewFrame* pParentFrame;
  // The length of the set's direction that its frames share.
  int32_t SetSpan(const Size& rArea, bool bRows) const;

  std::unique_ptr<Window> pWindow;
  Dispatcher aDispatcher;
  DocumentShell* pDocument = nullptr;
  std::unique_ptr<ViewShell> pView;
  uint16_t nViewId = 0;
  std::unique_ptr<UrlPane> pPane;
  CountedRef<ExplorerEntry> pEntry;
  std::unique_ptr<Window> pPreview;
  String aUrl;
  std::unique_ptr<FramesetDescriptor> pFrameset;
  std::vector<std::unique_ptr<ViewFrame>> aChildren;
  bool bClosed = false;
  bool bClosing = false;
};
