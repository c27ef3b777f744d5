// ListCellWindow: a cell with an edit part and a drop-down list: the edit part takes the
// width but for a 16-pixel button at the right edge that opens the popup list below the cell
// (F4 in the edit part does so too). Choosing an entry puts its text into the edit part; the
// popup closes through a posted request that may give the focus back to the cell.
#pragma once

#include <cstdint>
#include <memory>

#include "app/window.h"

class ListCellButton;
class ListCellPopup;
class ListCellPopupList;
struct UserEvent;

constexpr int32_t LISTCELL_BUTTON_WIDTH = 16;
constexpr int32_t LISTCELL_POPUP_EXTRA = 50;  // the popup's height beyond the cell's

class ListCellWindow : public Window {
 public:
  ~ListCellWindow() override;

  // The text goes into the edit part, wholly selected, marked modified, and the edit part's
  // modify link is called.
  virtual void SetCellText(const String& rText) = 0;
  virtual String GetCellText() const = 0;

  Window& GetEditPart() const { return *pEditPart; }
  ListCellPopupList& GetListBox() const;
  ListCellPopup& GetPopup() const { return *pPopup; }
  ListCellButton& GetButton() const { return *pButton; }
  bool IsPopupOpen() const;
  // Whether the popup's list holds the focus.
  bool IsListFocused() const;

  void OpenPopup();
  // Posts the close unless one is pending (the first request counts).
  void RequestClose(bool bGiveFocusBack);
  void ButtonPressed();
  void EntrySelected();

  void Resize() override;
  void GetFocus() override;
  int32_t PreNotify(NotifyEvent& rEvent) override;

 protected:
  ListCellWindow(Window* pNewParent, uint16_t nNewStyle);
  // Made by the variant's constructor, a child of this window.
  void SetEditPart(std::unique_ptr<Window> pPart);

 private:
  int32_t CloseHdl(void*);
  void Close();

  std::unique_ptr<ListCellPopup> pPopup;
  std::unique_ptr<ListCellButton> pButton;
  uint8_t bBusy = 0;  // while the popup is being opened
  std::unique_ptr<Window> pEditPart;
  UserEvent* pCloseEvent = nullptr;
  uint16_t nCloseDepth = 0;  // closing makes focus changes that must not close it again
};
