// The layout of a message window: a frameset whose first frame holds the header pane
// ("mail-header") and the attachment pane ("mail-attach") side by side, eight text lines high,
// above the body frame ("mail-body"). The user's layout is kept in "mail.cfg" of the user's
// configuration folder in the framework's frameset stream form (tavfrm/framesetdescriptor.h).
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/string.h"

class FramesetDescriptor;
class OffMessageDoc_Impl;
class ViewShell;

constexpr const char* MESSAGE_LAYOUT_FILE = "mail.cfg";

class MessageLayout {
 public:
  // The DOS path of "mail.cfg" (configuration path 21); empty without a configuration.
  static String GetFilePath();

  // The default layout, the first frame nTextHeight * 8 pixels high.
  [[nodiscard]] static std::unique_ptr<FramesetDescriptor> MakeDefault(int32_t nTextHeight);
  // The height of "X" in the main window's font at 12 points, in pixels.
  static int32_t MeasureTextHeight();
  // The layout of "mail.cfg" when it is one of a message window (its first frame a nested set
  // of two frames or more, a "mail-body" frame), the panes' URLs bound again; else the default.
  // Null when memory runs out.
  [[nodiscard]] static std::unique_ptr<FramesetDescriptor> Read();

  // Writes the layout of the view's frame into "mail.cfg"; a frame without a frameset, or a
  // write that fails, leaves the file as it was.
  static void Save(const ViewShell& rView);
};

// Reads "mail.cfg" or makes the default layout and gives it to the document.
void BuildMessageLayout(OffMessageDoc_Impl& rDocument);
void SaveMessageLayout(const ViewShell& rView);
