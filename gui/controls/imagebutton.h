// The library-drawn buttons on windows of the library's own class, reached through the
// self-drawn dispatch by window type: the image button (an image or a symbol with an
// optional text, repeating its click while held with the repeat style), the image radio
// button (a framed image with a caption) and the menu button (a small down triangle that
// opens a popup menu).
#pragma once

#include <cstdint>
#include <memory>

#include "app/autotimer.h"
#include "controls/button.h"
#include "controls/selfdrawn.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "kutils/link.h"
#include "kutils/rectangle.h"

class PopupMenu;
class ResourceId;

// What an image button shows: nothing, its image, or a symbol number (2 to 23).
constexpr uint16_t IMAGEBUTTON_NOTHING = 0;
constexpr uint16_t IMAGEBUTTON_IMAGE = 1;
// Style bits: square corners (image button) or the text below the image (image radio
// button), a thin highlight, and the repeat of a held image button.
constexpr uint16_t IMAGEBUTTON_SQUARE = 0x0400;
constexpr uint16_t IMAGERADIO_TEXTBELOW = 0x0400;
constexpr uint16_t IMAGEBUTTON_THIN = 0x0800;
constexpr uint16_t IMAGEBUTTON_REPEAT = 0x4000;

// Resource: a flag word; 0x0001 an image in line (shown), 0x0002 the symbol, 0x0004 the
// state (STATE_NOCHECK, STATE_CHECK drawn lightly pressed, STATE_DONTKNOW drawn disabled).
class ImageButton : public PushButton, public SelfDrawnControl {
 public:
  ImageButton(Window* pNewParent, uint16_t nNewStyle);
  ImageButton(Window* pNewParent, const ResourceId& rNewResId);
  ~ImageButton() override;

  void SetImage(const Image& rImage);
  const Image& GetImage() const { return aImage; }
  void SetSymbol(uint16_t nSymbol);
  uint16_t GetSymbol() const { return nSymbol; }
  void SetState(uint16_t nNewState);
  uint16_t GetState() const { return nState; }
  void SetTextColor(const Color& rColor);
  Color GetTextColor() const { return GetFont().GetColor(); }

  void PaintSelfDrawn() override;
  void SelfDrawnMouseMove(const Point& rPos) override;
  void SelfDrawnButtonDown(const Point& rPos) override;
  void SelfDrawnButtonUp(const Point& rPos) override;

 private:
  void Init();
  bool IsRepeat() const { return (nStyleBits & IMAGEBUTTON_REPEAT) != 0; }
  int32_t RepeatHdl(Timer* pTimer);

  Image aImage;
  uint16_t nSymbol = IMAGEBUTTON_NOTHING;
  uint16_t nState = 0;
  AutoTimer aRepeatTimer;
  uint16_t nStyleBits = 0;
  uint8_t bTracking = 0;
};

// Resource: the radio button's part, then a flag word; 0x0001 an image in line.
class ImageRadioButton : public RadioButton, public SelfDrawnControl {
 public:
  ImageRadioButton(Window* pNewParent, uint16_t nNewStyle);
  ImageRadioButton(Window* pNewParent, const ResourceId& rNewResId);

  void SetImage(const Image& rImage);
  const Image& GetImage() const { return aImage; }

  void PaintSelfDrawn() override;
  void SelfDrawnMouseMove(const Point& rPos) override;
  void SelfDrawnButtonDown(const Point& rPos) override;
  void SelfDrawnButtonUp(const Point& rPos) override;
  void CheckSelfDrawn() override;

 private:
  void Init();

  Image aImage;
  uint16_t nStyleBits = 0;
  uint8_t bTracking = 0;
};

// Resource: a flag word; 0x0001 a popup menu in line, owned and shown.
class MenuButton : public Control, public SelfDrawnControl {
 public:
  MenuButton(Window* pNewParent, uint16_t nNewStyle);
  MenuButton(Window* pNewParent, const ResourceId& rNewResId);
  ~MenuButton() override;

  // Calls the select link with the button.
  void Select() override;
  void SetSelectHdl(const Link& rLink) { aSelectHdl = rLink; }
  const Link& GetSelectHdl() const { return aSelectHdl; }
  // The menu shown; not owned.
  void SetPopupMenu(PopupMenu* pMenu) { pPopupMenu = pMenu; }
  PopupMenu* GetPopupMenu() const { return pPopupMenu; }
  // The chosen item while Select runs, else 0.
  uint16_t GetCurItemId() const { return nCurItemId; }

  void PaintSelfDrawn() override;
  void RunPopupMenu() override;

 private:
  void Init();

  std::unique_ptr<PopupMenu> pOwnPopupMenu;
  PopupMenu* pPopupMenu = nullptr;
  Link aSelectHdl;
  uint16_t nCurItemId = 0;
};
