// FrameLink: the part of a window that the framework knows as a frame of a name (a browse
// window shown as "_browser") and that is tied to the object it is shown for (its link owner,
// whose URL opens the object elsewhere). A name is found by FindFrameWindow while the window
// holds it; the latest window registered under a name is the one found. The link holds no
// reference: whoever attaches it keeps the owner alive until it detaches.
//
// The frame that shows such a window asks QueryCloseFrame before it closes it; false keeps
// the window open.
//
// FrameLinkOwner: an object windows are shown for; it knows the links attached to it, and a
// link still attached when it goes is detached from it.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/countedobject.h"
#include "kutils/string.h"

class FrameLink;
class Window;

class FrameLinkOwner : public CountedObject {
 public:
  FrameLinkOwner() = default;
  // The URL that opens the object in a document of its own.
  virtual String GetUrl() const = 0;
  uint16_t GetLinkCount() const { return static_cast<uint16_t>(aLinks.size()); }

 protected:
  ~FrameLinkOwner() override;

 private:
  friend class FrameLink;
  std::vector<FrameLink*> aLinks;
};

class FrameLink {
 public:
  FrameLink() = default;
  FrameLink(const FrameLink&) = delete;
  FrameLink& operator=(const FrameLink&) = delete;
  // Releases the name and detaches from the owner.
  virtual ~FrameLink();

  // The window is found under the name until ReleaseFrame (a name given before is released).
  void RegisterFrame(Window& rWindow, const String& rName);
  void ReleaseFrame();
  const String& GetFrameName() const { return aFrameName; }
  // The window registered last under the name (letter case ignored); null when none.
  static Window* FindFrameWindow(const String& rName);
  // The link of a registered window, for the frame that shows it; null when it holds no name.
  static FrameLink* FindLinkOf(const Window* pWindow);

  // A link attached elsewhere moves.
  void AttachTo(FrameLinkOwner& rOwner);
  void Detach();
  FrameLinkOwner* GetLinkOwner() const { return pLinkOwner; }

  // The close test of the frame that shows the window: true when it may close.
  virtual bool QueryCloseFrame() { return true; }

 private:
  friend class FrameLinkOwner;
  Window* pFrameWindow = nullptr;
  String aFrameName;
  FrameLinkOwner* pLinkOwner = nullptr;
};
