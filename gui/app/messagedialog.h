// Message boxes: a native message box shown with the library's message style bits, its answer
// mapped to the library's return codes. The object has no native window of its own; its text
// operations read and write the title. Four preset kinds add an icon, the main window's text
// as title and a warning sound.
#pragma once

#include <cstdint>

#include "app/dialog.h"
#include "kutils/string.h"

// Message style bits: the buttons (the first of these that is set wins), the default button,
// and system-modal.
constexpr uint16_t WB_OK = 0x0010;
constexpr uint16_t WB_OK_CANCEL = 0x0020;
constexpr uint16_t WB_YES_NO = 0x0040;
constexpr uint16_t WB_YES_NO_CANCEL = 0x0080;
constexpr uint16_t WB_RETRY_CANCEL = 0x0100;
constexpr uint16_t WB_DEF_OK = 0x0200;
constexpr uint16_t WB_DEF_CANCEL = 0x0400;
constexpr uint16_t WB_DEF_RETRY = 0x0800;
constexpr uint16_t WB_DEF_YES = 0x1000;
constexpr uint16_t WB_DEF_NO = 0x2000;
constexpr uint16_t WB_SYSMODAL = 0x4000;

// The answers of Execute; a native answer without one of its own (abort, ignore) is passed on.
constexpr int16_t RET_CANCEL = 0;
constexpr int16_t RET_OK = 1;
constexpr int16_t RET_YES = 2;
constexpr int16_t RET_NO = 3;
constexpr int16_t RET_RETRY = 4;

class MessageDialog : public ModalDialog {
 public:
  MessageDialog(Window* pNewParent, uint16_t nNewStyle, const String& rTitle, const String& rText);
  MessageDialog(Window* pNewParent, const ResourceId& rResId);
  ~MessageDialog() override;

  void SetMessageText(const String& rText) { aMessageText = rText; }
  const String& GetMessageText() const { return aMessageText; }
  int16_t Execute() override;

  // The native style and the sound (a MessageBeep type, 0 for none) the box is shown with.
  uint16_t GetNativeStyle() const { return nNativeStyle; }
  uint16_t GetSound() const { return nSound; }
  // EndDialog while the box is shown: the box is told to end.
  void EndShownBox();

 protected:
  MessageDialog(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle, const String& rText,
                uint16_t nIcon, uint16_t nNewSound);
  MessageDialog(WindowType eNewType, Window* pNewParent, const ResourceId& rResId, uint16_t nIcon,
                uint16_t nNewSound);

 private:
  void ReadResource(const ResourceId& rResId, WindowType eOwnType);

  uint16_t nNativeStyle = 0;
  uint16_t nSound = 0;
  String aMessageText;
  uint16_t hShownOwner = 0;  // the owner the shown box was given
};

class InfoMessageDialog : public MessageDialog {
 public:
  InfoMessageDialog(Window* pNewParent, const String& rText);
  InfoMessageDialog(Window* pNewParent, const ResourceId& rResId);
};

class QueryMessageDialog : public MessageDialog {
 public:
  QueryMessageDialog(Window* pNewParent, uint16_t nNewStyle, const String& rText);
  QueryMessageDialog(Window* pNewParent, const ResourceId& rResId);
};

class WarningMessageDialog : public MessageDialog {
 public:
  WarningMessageDialog(Window* pNewParent, uint16_t nNewStyle, const String& rText);
  WarningMessageDialog(Window* pNewParent, const ResourceId& rResId);
};

class ErrorMessageDialog : public MessageDialog {
 public:
  ErrorMessageDialog(Window* pNewParent, uint16_t nNewStyle, const String& rText);
  ErrorMessageDialog(Window* pNewParent, const ResourceId& rResId);
};

// The native MB_ style of message style bits (buttons, default button, modality).
uint16_t NativeMessageStyle(uint16_t nStyle);
