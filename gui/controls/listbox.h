// The list box: entries of a text, an optional image and a user value that the library keeps
// itself, the native owner-drawn list holding a pointer to each as its item data; single
// selection, or several entries with MultiListBox. Typed letters jump to the next entry
// starting with them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/control.h"
#include "foundation/image.h"
#include "kutils/link.h"

constexpr uint16_t LISTBOX_ENTRY_NOTFOUND = 0xFFFF;
constexpr uint16_t LISTBOX_APPEND = 0xFFFF;

struct ListBoxEntry {
  String aText;
  Image aImage;
  uint32_t nData = 0;
};

class ListBox : public Control {
 public:
  ListBox(Window* pNewParent, uint16_t nNewStyle);
  // Resource: the selected position, the entry count, and per entry its text and user value.
  ListBox(Window* pNewParent, const ResourceId& rNewResId);
  ~ListBox() override;

  void Select() override;
  void DoubleClick() override;
  void Resize() override;
  void SetSelectHdl(const Link& rLink) { aSelectHdl = rLink; }
  const Link& GetSelectHdl() const { return aSelectHdl; }
  void SetDoubleClickHdl(const Link& rLink) { aDoubleClickHdl = rLink; }
  const Link& GetDoubleClickHdl() const { return aDoubleClickHdl; }

  // A sorted list finds the place itself; LISTBOX_ENTRY_NOTFOUND when it cannot be added.
  uint16_t InsertEntry(const String& rText, uint16_t nPos = LISTBOX_APPEND);
  uint16_t InsertEntry(const Image& rImage, uint16_t nPos = LISTBOX_APPEND);
  uint16_t InsertEntry(const String& rText, const Image& rImage, uint16_t nPos = LISTBOX_APPEND);
  void RemoveEntry(const String& rText);
  void RemoveEntryAt(uint16_t nPos);
  void Clear();

  uint16_t GetEntryPos(const String& rText) const;
  uint16_t GetEntryPos(uint32_t nData) const;
  String GetEntry(uint16_t nPos) const;
  uint16_t GetEntryCount() const { return static_cast<uint16_t>(aEntries.size()); }
  void SetEntryData(uint16_t nPos, uint32_t nData);
  uint32_t GetEntryData(uint16_t nPos) const;
  // The record the native item shows; null beyond the entries.
  const ListBoxEntry* GetEntryRecord(uint16_t nPos) const;

  void SelectEntry(const String& rText, bool bSelect = true);
  void SelectEntryPos(uint16_t nPos, bool bSelect = true);
  void SetNoSelection();
  uint16_t GetSelectEntryCount() const;
  String GetSelectEntry(uint16_t n = 0) const;
  uint16_t GetSelectEntryPos(uint16_t n = 0) const;
  bool IsEntrySelected(const String& rText) const;
  bool IsEntryPosSelected(uint16_t nPos) const;

  void SetTopEntry(uint16_t nPos);
  uint16_t GetTopEntry() const;
  static bool IsKeyboardSelect();
  int32_t CalcWindowSizePixel(uint16_t nLines);

  // The typed character: the next entry starting with it; true when one was found.
  bool TypeAhead(uint16_t nChar) override;
  bool GetDrawnEntryText(uint16_t nItem, String& rText) const override;
  const Image* GetDrawnEntryImage(uint16_t nItem) const override;

  int32_t GetItemHeight() const { return nItemHeight; }
  int32_t GetImageHeight() const { return nImageHeight; }
  int32_t GetWidestEntry() const { return nWidestEntry; }
  // The window that shows the entries: the list box itself, or a drop-down's list.
  uint16_t GetListWindow() const { return hExtentWindow; }

 protected:
  ListBox(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  ListBox(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId);
  void ReadEntries();

 private:
  void InitList();
  bool IsMulti() const { return (GetKindFlags() & WK_MULTISELECT) != 0; }
  bool IsDropDown() const { return (GetKindFlags() & WK_DROPDOWN) != 0; }
  uint16_t Msg(uint16_t nList, uint16_t nCombo) const { return IsDropDown() ? nCombo : nList; }
  intptr_t SendList(uint16_t nMsg, uintptr_t wParam = 0, intptr_t lParam = 0) const;
  uint16_t SortedPos(const String& rText) const;
  void SetNativeItemHeight(int32_t nItemPixels, int32_t nFieldExtra);
  void SendExtent(int32_t nExtent);
  uint16_t CurrentSelection() const;

  std::vector<std::unique_ptr<ListBoxEntry>> aEntries;
  uint16_t hExtentWindow = 0;
  uint16_t nExtentMessage = 0;
  int32_t nItemHeight = 0;
  int32_t nImageHeight = 0;
  int32_t nWidestEntry = 0;
  uint16_t nListFlags = 0;
  Link aSelectHdl;
  Link aDoubleClickHdl;
};

class MultiListBox : public ListBox {
 public:
  MultiListBox(Window* pNewParent, uint16_t nNewStyle);
  MultiListBox(Window* pNewParent, const ResourceId& rNewResId);
};
