// The text fields: Edit on the native edit class, its multi-line form, and the combo box, an
// edit field with a list. Changes come as Modify right after each change and as Update once
// the text has rested for the chosen time.
#pragma once

#include <cstdint>
#include <memory>

#include "app/control.h"
#include "app/timer.h"
#include "kutils/link.h"

class WindowResourcePart;

// A selection of an edit, from nMin to nMax (-1: to the end).
struct Selection {
  int32_t nMin = 0;
  int32_t nMax = 0;
  friend bool operator==(const Selection& a, const Selection& b) {
    return a.nMin == b.nMin && a.nMax == b.nMax;
  }
};

constexpr uint16_t COMBOBOX_ENTRY_NOTFOUND = 0xFFFF;

class Edit : public Control {
 public:
  Edit(Window* pNewParent, uint16_t nNewStyle);
  // Resource: the maximum text length (0 keeps no limit).
  Edit(Window* pNewParent, const ResourceId& rNewResId);
  ~Edit() override;

  // Calls the modify link and starts the update timer again.
  void Modify() override;
  // Calls the update link.
  virtual void Update();
  // 0 removes the timer.
  void SetUpdateTimeout(uint32_t nMs);
  void SetModifyHdl(const Link& rLink) { aModifyHdl = rLink; }
  const Link& GetModifyHdl() const { return aModifyHdl; }
  void SetUpdateHdl(const Link& rLink) { aUpdateHdl = rLink; }
  const Link& GetUpdateHdl() const { return aUpdateHdl; }

  void SetModifyFlag();
  void ClearModifyFlag();
  bool IsModified() const;
  void SetReadOnly(bool bReadOnly = true);
  bool IsReadOnly() const;
  // -1, any other negative length and 0 mean no limit; a longer text is cut to the length.
  void SetMaxTextLen(int16_t nLen);
  int16_t GetMaxTextLen() const;

  void SetSelection(const Selection& rSel);
  Selection GetSelection() const;
  void ReplaceSelected(const String& rText);
  void DeleteSelected();
  String GetSelected() const;
  void Cut();
  void Copy();
  void Paste();
  bool IsTabMovingFocus() const { return bTabMovesFocus != 0; }

 protected:
  Edit(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  // Reads nothing of the own part: the class calls ReadEditPart with its part.
  Edit(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId);
  void ReadEditPart(WindowResourcePart& rPart);
  // The native window the text operations go to: the edit field of a combo box.
  virtual uint16_t GetEditWindow() const { return GetWindowHandle(); }
  bool IsCombo() const { return (GetKindFlags() & WK_COMBOBOX) != 0; }
  uint8_t bTabMovesFocus = 0;

 private:
  // The inner edit of a compound field takes the text operations; else this one.
  Edit& Target();
  const Edit& Target() const;
  int32_t UpdateTimeoutHdl(Timer* pTimer);

  int16_t nMaxTextLen = -1;
  std::unique_ptr<Timer> pUpdateTimer;
  Link aModifyHdl;
  Link aUpdateHdl;
};

class MultiLineEdit : public Edit {
 public:
  MultiLineEdit(Window* pNewParent, uint16_t nNewStyle);
  MultiLineEdit(Window* pNewParent, const ResourceId& rNewResId);

 private:
  void InitTabFlag();
};

class ComboBox : public Edit {
 public:
  ComboBox(Window* pNewParent, uint16_t nNewStyle);
  // Resource: the edit's part, an entry count and the entry texts.
  ComboBox(Window* pNewParent, const ResourceId& rNewResId);

  void Select() override;
  void DoubleClick() override;
  void Resize() override;
  void SetSelectHdl(const Link& rLink) { aSelectHdl = rLink; }
  const Link& GetSelectHdl() const { return aSelectHdl; }
  void SetDoubleClickHdl(const Link& rLink) { aDoubleClickHdl = rLink; }
  const Link& GetDoubleClickHdl() const { return aDoubleClickHdl; }

  // A sorted box places the entry itself; COMBOBOX_ENTRY_NOTFOUND when it cannot be added.
  uint16_t InsertEntry(const String& rText, uint16_t nPos = COMBOBOX_ENTRY_NOTFOUND);
  void RemoveEntry(const String& rText);
  void RemoveEntryAt(uint16_t nPos);
  // The first entry equal to the text, letter case counting.
  uint16_t GetEntryPos(const String& rText) const;
  String GetEntry(uint16_t nPos) const;
  uint16_t GetEntryCount() const;
  void Clear();
  // While a key walks through the list.
  static bool IsKeyboardSelect();
  int32_t CalcWindowSizePixel(uint16_t nLines);
  uint16_t GetListWindow() const { return hListWindow; }
  int32_t GetWidestEntry() const { return nWidestEntry; }

 protected:
  ComboBox(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  // Reads nothing of the own part: the class calls ReadComboPart with its part.
  ComboBox(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId);
  void ReadComboPart(WindowResourcePart& rPart);
  uint16_t GetEditWindow() const override { return hEditField; }

 private:
  void InitCombo();
  void SendExtent(int32_t nExtent);

  Link aSelectHdl;
  Link aDoubleClickHdl;
  uint16_t hEditField = 0;
  uint16_t hListWindow = 0;
  uint16_t nExtentMessage = 0;
  int32_t nWidestEntry = 0;
  uint16_t nComboFlags = 0;
};

// The list of a list or combo box with the wide drop-down style one and a half times as wide
// as the box, its height kept.
void AdjustDropDownWidth(Window& rBox, uint16_t hList);
// The width of an entry's text in the box's font, as the native list measures it.
int32_t MeasureEntryText(const Window& rBox, const String& rText);
// The height of a list or combo box that shows that many entries.
int32_t CalcListWindowSizePixel(Window& rBox, uint16_t nLines, uint16_t hEditField);
