// ToolBox: the library's tool bar. It shows a row, a column or a block of items (buttons with
// an image and/or a text, buttons that hold a child window, spaces, separators and line
// breaks), lays them out lazily (from a 1 ms timer, from painting or from the first query that
// needs positions) and draws its button faces from a per-task cache shared by every tool box of
// the same button size and style.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/dockingwindow.h"
#include "app/timer.h"
#include "app/window.h"
#include "foundation/image.h"
#include "foundation/imagelist.h"
#include "foundation/pen.h"
#include "foundation/typedobject.h"
#include "kutils/link.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"
#include "kutils/string.h"

class VirtualDevice;
struct ToolBoxDropInfo;

// Item types.
constexpr uint16_t TOOLBOXITEM_BUTTON = 1;
constexpr uint16_t TOOLBOXITEM_SPACE = 2;
constexpr uint16_t TOOLBOXITEM_SEPARATOR = 3;
constexpr uint16_t TOOLBOXITEM_BREAK = 4;

// Item bits.
constexpr uint16_t TIB_RADIOCHECK = 0x02;
constexpr uint16_t TIB_AUTOCHECK = 0x04;
constexpr uint16_t TIB_LEFT = 0x08;  // the text beside the image
constexpr uint16_t TIB_AUTOSIZE = 0x10;
constexpr uint16_t TIB_DROPDOWN = 0x20;

// Item flags.
constexpr uint8_t TIF_ENABLED = 0x01;
constexpr uint8_t TIF_VISIBLE = 0x02;
constexpr uint8_t TIF_EMPTY = 0x04;
constexpr uint8_t TIF_WINDOWPLACED = 0x08;
constexpr uint8_t TIF_LINESTART = 0x10;

// Item states.
constexpr uint16_t TOOLBOXSTATE_NOCHECK = 0;
constexpr uint16_t TOOLBOXSTATE_CHECK = 1;
constexpr uint16_t TOOLBOXSTATE_DONTKNOW = 2;

// Alignments and button types.
constexpr uint16_t TOOLBOX_ALIGN_LEFT = 0;
constexpr uint16_t TOOLBOX_ALIGN_TOP = 1;
constexpr uint16_t TOOLBOX_ALIGN_RIGHT = 2;
constexpr uint16_t TOOLBOX_ALIGN_BOTTOM = 3;
constexpr uint16_t TOOLBOX_BUTTON_SYMBOL = 0;
constexpr uint16_t TOOLBOX_BUTTON_TEXT = 1;
constexpr uint16_t TOOLBOX_BUTTON_SYMBOLTEXT = 2;

// Style bits the tool box reads.
constexpr uint16_t TB_BORDER = 0x0001;
constexpr uint16_t TB_FACESTYLE = 0x0400;  // square-cornered faces
constexpr uint16_t TB_WRAP = 0x1000;
constexpr uint16_t TB_SPACED = 0x2000;  // buttons 3 pixels apart instead of overlapping
constexpr uint16_t TB_LINESIZEABLE = 0x4000;

// Look bits.
constexpr uint16_t TOOLBOX_LOOK_FLATFACE = 0x0001;
constexpr uint16_t TOOLBOX_LOOK_HANDPOINTER = 0x0002;
constexpr uint16_t TOOLBOX_LOOK_HOTTRACK = 0x0004;

// The position of no item, or the end of the list.
constexpr uint16_t TOOLBOX_ITEM_NOTFOUND = 0xFFFF;
constexpr uint16_t TOOLBOX_APPEND = 0xFFFF;

// The marker help text of a button without a help id, given when the application asks for it.
extern const char* const kToolBoxNoHelpIdText;

struct ToolBoxItem {
  ToolBoxItem() = default;
  ToolBoxItem(uint16_t nNewId, const Image& rImage, uint16_t nNewBits);
  ToolBoxItem(uint16_t nNewId, const String& rText, uint16_t nNewBits);
  ToolBoxItem(uint16_t nNewId, const Image& rImage, const String& rText, uint16_t nNewBits);

  Window* pWindow = nullptr;  // not owned
  Image aImage;
  Image aHighImage;
  String aText;
  String aHelpText;
  uint32_t nHelpId = 0;
  Rectangle aRect{0, 0, RECT_EMPTY, RECT_EMPTY};
  Rectangle aCalcRect{0, 0, RECT_EMPTY, RECT_EMPTY};
  int32_t nItemWidth = 0;  // own width; 0 = the common button width
  int32_t nSepSize = 8;
  uint16_t nType = TOOLBOXITEM_BUTTON;
  uint16_t nBits = 0;
  uint16_t nState = TOOLBOXSTATE_NOCHECK;
  uint16_t nId = 0;
  uint8_t nFlags = TIF_ENABLED | TIF_VISIBLE | TIF_EMPTY;

  bool IsEnabled() const { return (nFlags & TIF_ENABLED) != 0; }
  bool IsVisible() const { return (nFlags & TIF_VISIBLE) != 0; }
  bool IsWindowPlaced() const { return (nFlags & TIF_WINDOWPLACED) != 0; }
};

// The state bits (tracking, and whether the item sizes must be recalculated).
constexpr uint8_t TBS_TRACKING = 0x01;
constexpr uint8_t TBS_HIGHLIGHT = 0x02;
constexpr uint8_t TBS_DRAGCOMMAND = 0x04;
constexpr uint8_t TBS_UPPERPRESSED = 0x08;
constexpr uint8_t TBS_LOWERPRESSED = 0x10;
constexpr uint8_t TBS_ARROWPRESSED = 0x20;
constexpr uint8_t TBS_INPRESSED = 0x40;
constexpr uint8_t TBS_CALCSIZES = 0x80;
// The mode bits.
constexpr uint8_t TBM_FORMAT = 0x01;
constexpr uint8_t TBM_PAINTING = 0x02;
constexpr uint8_t TBM_HORZ = 0x04;
constexpr uint8_t TBM_WRAP = 0x08;
constexpr uint8_t TBM_DRAGFLOATING = 0x10;
constexpr uint8_t TBM_CUSTOMIZABLE = 0x20;
constexpr uint8_t TBM_CUSTOMIZELOOK = 0x40;
constexpr uint8_t TBM_MANAGERDRAG = 0x80;
// The help bits.
constexpr uint8_t TBH_STATUSTEXT = 0x01;
constexpr uint8_t TBH_CONVERTTEXTS = 0x02;

// The size modes of CalcSize.
constexpr uint16_t TOOLBOX_SIZE_CURRENT = 0;
constexpr uint16_t TOOLBOX_SIZE_HORZ = 1;
constexpr uint16_t TOOLBOX_SIZE_VERT = 2;
constexpr uint16_t TOOLBOX_SIZE_FLOATING = 3;

struct ToolBoxFloatingSize {
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  uint16_t nLines = 0;
};

class ToolBox : public DockingWindow, public PopupAnchor {
 public:
  ToolBox(Window* pNewParent, uint16_t nNewStyle);
  ToolBox(Window* pNewParent, const ResourceId& rResId);
  ~ToolBox() override;

  static TypeId StaticType();
  static bool IsA(TypeId aType);

  // Items. A position is an index into the list; TOOLBOX_APPEND appends.
  void InsertItem(const ResourceId& rResId, uint16_t nPos = TOOLBOX_APPEND);
  void InsertItem(uint16_t nId, const Image& rImage, uint16_t nBits = 0,
                  uint16_t nPos = TOOLBOX_APPEND);
  void InsertItem(uint16_t nId, const Image& rImage, const String& rText, uint16_t nBits = 0,
                  uint16_t nPos = TOOLBOX_APPEND);
  void InsertItem(uint16_t nId, const String& rText, uint16_t nBits = 0,
                  uint16_t nPos = TOOLBOX_APPEND);
  void InsertWindow(uint16_t nId, Window* pWindow, uint16_t nBits = 0,
                    uint16_t nPos = TOOLBOX_APPEND);
  void InsertSpace(uint16_t nPos = TOOLBOX_APPEND);
  void InsertSeparator(uint16_t nPos = TOOLBOX_APPEND, int32_t nSize = 0);
  void InsertBreak(uint16_t nPos = TOOLBOX_APPEND);
  void RemoveItem(uint16_t nPos);
  void MoveItem(uint16_t nId, uint16_t nNewPos);
  void CopyItem(const ToolBox& rSource, uint16_t nId, uint16_t nPos = TOOLBOX_APPEND);
  void CopyItems(const ToolBox& rSource);
  void Clear();

  uint16_t GetItemCount() const { return static_cast<uint16_t>(aItems.size()); }
  uint16_t GetItemType(uint16_t nPos) const;
  uint16_t GetItemId(uint16_t nPos) const;
  uint16_t GetItemId(const Point& rPos) const;
  uint16_t GetItemPos(uint16_t nId) const;
  Rectangle GetItemRect(uint16_t nId) override;
  uint16_t GetItemBits(uint16_t nId) const;
  uint16_t GetItemState(uint16_t nId) const;
  Window* GetItemWindow(uint16_t nId) const;
  uint32_t GetHelpId(uint16_t nId) const;

  void SetItemImage(uint16_t nId, const Image& rImage);
  Image GetItemImage(uint16_t nId) const;
  void SetItemHighImage(uint16_t nId, const Image& rImage);
  Image GetItemHighImage(uint16_t nId) const;
  void SetItemText(uint16_t nId, const String& rText);
  String GetItemText(uint16_t nId) const;
  void SetItemWindow(uint16_t nId, Window* pWindow);
  void SetItemState(uint16_t nId, uint16_t nState);
  void EnableItem(uint16_t nId, bool bEnable = true);
  bool IsItemEnabled(uint16_t nId) const;
  void ShowItem(uint16_t nId);
  void HideItem(uint16_t nId);
  bool IsItemVisible(uint16_t nId) const;
  void SetHelpText(uint16_t nId, const String& rText);
  String GetHelpText(uint16_t nId);
  void SetHelpId(uint16_t nId, uint32_t nNewHelpId);

  void SetButtonType(uint16_t nType);
  uint16_t GetButtonType() const { return nButtonType; }
  void SetLineCount(uint16_t nLines);
  uint16_t GetLineCount() const { return nLines; }
  void SetAlign(uint16_t nAlign);
  uint16_t GetAlign() const override { return nAlign; }
  void SetArrowButtonText(const String& rText);
  const String& GetArrowButtonText() const { return aArrowButtonText; }
  void SetMargins(int32_t nWidth, int32_t nHeight);
  void SetLookBits(uint16_t nLook);
  uint16_t GetLookBits() const { return nLook; }
  void SetCustomizable(bool bOn);
  bool IsCustomizable() const { return (nToolMode & TBM_CUSTOMIZABLE) != 0; }
  void SetImageList(const ImageList& rList) { aImageList = rList; }
  const ImageList& GetImageList() const { return aImageList; }
  void Show();
  void Enable(bool bOn);

  // Floating: the tool box lays its items out in wrapping rows in its floating window and
  // sizes that by the floating size table.
  bool IsFloatingMode() const override { return DockingWindow::IsFloatingMode(); }
  uint16_t GetFloatingLines() const { return nFloatLines; }
  void SetFloatingLines(uint16_t n) { nFloatLines = n; }

  // Layout.
  bool CalcItemSizes();
  uint16_t CalcLineBreaks(int32_t nLength, int32_t* pLongest, bool bHorz);
  void Format(bool bResizing = false);
  Size CalcSize(uint16_t nCalcLines, uint16_t nMode);
  Size CalcWindowSize(uint16_t nCalcLines) { return CalcSize(nCalcLines, TOOLBOX_SIZE_CURRENT); }
  uint16_t CalcLineCount(int32_t nLength);
  void CalcFloatingSizes();
  Size CalcFloatingSize(uint16_t& rLines);
  void CalcBorderInsets(uint16_t nForAlign, int32_t& rLeft, int32_t& rTop, int32_t& rRight,
                        int32_t& rBottom) const;
  const std::vector<ToolBoxFloatingSize>& GetFloatingSizes() const { return aFloatSizes; }

  // What the layout found.
  Size GetButtonSize() const { return aButtonSize; }
  uint16_t GetFirstLine() const { return nFirstLine; }
  uint16_t GetTotalLines() const { return nTotalLines; }
  uint16_t GetVisibleLines() const { return nVisLines; }
  const Rectangle& GetUpperScrollRect() const { return aUpperRect; }
  const Rectangle& GetLowerScrollRect() const { return aLowerRect; }
  const Rectangle& GetArrowButtonRect() const { return aArrowRect; }
  bool IsHorizontal() const override { return (nToolMode & TBM_HORZ) != 0; }
  bool IsLayoutDirty() const { return (nToolMode & TBM_FORMAT) != 0; }
  // Scrolls the lines (the scroll buttons do this); the layout follows.
  void SetFirstLine(uint16_t nLine);
  // The customize look: windows of items are shown as placeholders.
  void SetCustomizeLook(bool bOn);

  // Drawing.
  void DrawBorder();
  void DrawItem(uint16_t nPos, uint16_t nLookKind);
  void DrawScrollButtons(bool bUpperPressed, bool bLowerPressed);
  void DrawArrowButton(bool bPressed);
  void DrawArrowSymbol(int32_t nX, int32_t nY, bool bEnabled, bool bLeft, bool bUp);
  VirtualDevice* GetFaceDevice() const { return pFaceDevice; }

  void MouseMove(const MouseEvent& rEvent) override;
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void MouseButtonUp(const MouseEvent& rEvent) override;
  void Paint(const Rectangle& rRect) override;
  void Resize() override;
  void RequestHelp(const HelpEvent& rEvent) override;
  void Command(const CommandEvent& rEvent) override;
  void SettingsChanged(uint16_t nKind, const uint32_t* pData) override;
  void Tracking(const TrackingEvent&) override {}

  // The highlight mode: buttons light up under the pointer and a release selects.
  void StartSelection();
  void EndSelection();
  // A pop-up opened at the pressed button keeps it pressed while it is open.
  void StopItemTracking(bool bKeep) override;
  // A floating window opens its popup mode beside the current item.
  Window& GetAnchorWindow() override { return *this; }
  // The inner edge of a docked tool box: the edge code under a point (0 for none), and the
  // rectangle for the line count the pointer asks for.
  uint16_t HitTestResizeEdge(const Point& rPos) const;
  void CalcResizeRect(const Point& rPos, Rectangle& rRect, uint16_t nEdge);
  uint16_t GetDragLineCount() const { return nDragLines; }
  // The docking drag: the side the pointer asks for, or floating, decided by the docking area
  // (the rectangle gets the size for it); at its end the line count and the side are applied.
  void StartDocking() override;
  bool Docking(const Point& rPos, Rectangle& rRect) override;
  uint16_t GetDragAlign() const { return nDragAlign; }
  void EndDocking(const Rectangle& rRect, bool bFloatMode) override;
  void FloatingModeChanged() override;
  // The size a floating tool box snaps to while its window is resized.
  void Resizing(Size& rSize) override;
  // The docking area and the inner docking rectangle (screen pixels) the docking drag and the
  // edge resize are decided by.
  void SetDockingArea(const Rectangle& rArea, const Rectangle& rInner) {
    aDockingRect = rArea;
    aInnerDockingRect = rInner;
  }

  // Customizing: the mode of every customizable tool box, an outside drag into this one, the
  // insert position under a point and the frame of the dragged item's place.
  static void StartCustomizeMode();
  static void EndCustomizeMode();
  static bool IsCustomizeMode();
  void StartCustomizeDrag(const Rectangle& rScreen, uint32_t nDragValue);
  uint16_t FindInsertPos(const Point& rPos);
  void DrawDragSourceFrame(const Rectangle& rRect);
  bool IsCustomizeLook() const { return (nToolMode & TBM_CUSTOMIZELOOK) != 0; }

  // The events, each calling its link with the tool box; 0 without one.
  virtual int32_t Click();
  virtual int32_t DoubleClick();
  virtual int32_t Activate();
  virtual void Deactivate();
  virtual void Highlight();
  virtual int32_t Select();
  virtual int32_t ArrowButtonClick();
  // The end of a customize drag; carrying the drop out is the application's.
  virtual void Customize(const ToolBoxDropInfo& rInfo);
  void SetClickHdl(const Link& r) { aClickHdl = r; }
  void SetDoubleClickHdl(const Link& r) { aDoubleClickHdl = r; }
  void SetActivateHdl(const Link& r) { aActivateHdl = r; }
  void SetDeactivateHdl(const Link& r) { aDeactivateHdl = r; }
  void SetHighlightHdl(const Link& r) { aHighlightHdl = r; }
  void SetSelectHdl(const Link& r) { aSelectHdl = r; }
  void SetArrowButtonClickHdl(const Link& r) { aArrowButtonClickHdl = r; }
  uint16_t GetCurItemId() const override { return nCurItemId; }
  uint16_t GetDownItemId() const { return nDownItemId; }
  uint16_t GetHotItemId() const { return nHotItemId; }
  uint16_t GetClicks() const { return nClicks; }
  uint16_t GetModifier() const { return nModifier; }
  bool IsInSelection() const { return (nToolState & TBS_HIGHLIGHT) != 0; }

  // Watches the tool box across a handler that may destroy it: after the call it is touched
  // only while it lives.
  class LifeWatch {
   public:
    explicit LifeWatch(ToolBox& r) : pBox(&r), pNext(r.pWatches) { r.pWatches = this; }
    ~LifeWatch() {
      if (pBox) pBox->pWatches = pNext;
    }
    LifeWatch(const LifeWatch&) = delete;
    LifeWatch& operator=(const LifeWatch&) = delete;
    bool IsAlive() const { return pBox != nullptr; }

   private:
    friend class ToolBox;
    ToolBox* pBox;
    LifeWatch* pNext;
  };

  const String& ConvertItemText(const String& rText);
  void InvalidateLayout(bool bSizes, bool bNow);
  void RedrawItem(uint16_t nPos);

 private:
  void InitToolBox(uint16_t nNewStyle);
  void ReadToolBoxResource();
  void InsertNew(std::unique_ptr<ToolBoxItem> pItem, uint16_t nPos, bool bSizes);
  ToolBoxItem* Find(uint16_t nId) const;
  uint16_t FindPos(uint16_t nId) const;
  bool IsDrawable() const;
  Rectangle ItemArea() const;
  void SetFloatingOutput();
  int32_t TimeoutHdl(Timer*);
  // Layout helpers.
  int32_t LineCrossSize() const;
  int32_t LineStep() const;
  uint16_t FaceStyle() const;
  void ChangeFaces(const Size& rNew);
  // Input helpers.
  uint16_t ButtonAt(const Point& rPos) const;
  void ClearPress();
  static void BeepDisabled();
  // Drawing helpers.
  void DrawItemNow(uint16_t nPos, uint16_t nLookKind);
  void DrawContents(ToolBoxItem& rItem, const Point& rOffset, uint16_t nLookKind);
  void DrawSeparatorGroove(uint16_t nPos);

  friend class ToolBoxManager;

  LifeWatch* pWatches = nullptr;
  std::vector<std::unique_ptr<ToolBoxItem>> aItems;
  VirtualDevice* pFaceDevice = nullptr;  // shared through the face cache
  std::vector<ToolBoxFloatingSize> aFloatSizes;
  String aConvertedText;
  String aArrowButtonText;
  Pen aLightPen;
  Pen aShadowPen;
  Pen aBlackPen;
  ImageList aImageList{8, 4};
  Timer aTimer;
  Rectangle aUpperRect{0, 0, RECT_EMPTY, RECT_EMPTY};
  Rectangle aLowerRect{0, 0, RECT_EMPTY, RECT_EMPTY};
  Rectangle aArrowRect{0, 0, RECT_EMPTY, RECT_EMPTY};
  Rectangle aDockingRect{0, 0, RECT_EMPTY, RECT_EMPTY};
  Rectangle aInnerDockingRect{0, 0, RECT_EMPTY, RECT_EMPTY};
  Rectangle aPaintRect{0, 0, RECT_EMPTY, RECT_EMPTY};  // the pending update area
  Size aOutSize;
  Size aButtonSize;
  int32_t nMaxWinHeight = 0;
  int32_t nMarginX = 0;
  int32_t nMarginY = 0;
  int32_t nLeftInset = 0, nTopInset = 0, nRightInset = 0, nBottomInset = 0;
  int32_t nLastResizeHeight = 0;
  int32_t nOverlap = 0;
  uint16_t nLook = 0;
  uint16_t nHotItemId = 0;
  uint16_t nCurItemId = 0;
  uint16_t nDownItemId = 0;
  uint16_t nCurPos = TOOLBOX_ITEM_NOTFOUND;
  uint16_t nLines = 1;
  uint16_t nFirstLine = 1;
  uint16_t nTotalLines = 1;
  uint16_t nVisLines = 1;
  uint16_t nFloatLines = 0;
  uint16_t nDragLines = 0;
  uint16_t nDragItemId = 0;
  uint16_t nClicks = 0;
  uint16_t nModifier = 0;
  uint8_t nToolState = 0;
  uint8_t nToolMode = 0;
  uint8_t nHelpBits = 0;
  uint16_t nAlign = TOOLBOX_ALIGN_TOP;
  uint16_t nDragAlign = TOOLBOX_ALIGN_TOP;
  uint16_t nButtonType = TOOLBOX_BUTTON_SYMBOL;
  uint16_t nPointerStyle = 0;
  uint16_t nToolStyle = 0;
  Link aClickHdl;
  Link aDoubleClickHdl;
  Link aActivateHdl;
  Link aDeactivateHdl;
  Link aHighlightHdl;
  Link aSelectHdl;
  Link aArrowButtonClickHdl;
};

// The shared button faces: six faces of one size and style one below another in a virtual
// device (row = 2 x state + pressed), one entry per size and style word with a use count.
VirtualDevice* AcquireButtonFaces(ToolBox& rBox, int32_t nWidth, int32_t nHeight,
                                  uint32_t nStyleWord);
void ReleaseButtonFaces(VirtualDevice* pDevice);
void RedrawButtonFaces(VirtualDevice* pDevice, uint16_t nLook);
void DrawButtonFaceSet(VirtualDevice& rDevice, int32_t nWidth, int32_t nHeight, uint16_t nFaceStyle,
                       uint16_t nLook);
void DrawFlatButtonFrame(OutputDevice& rDevice, const Rectangle& rRect, bool bPressed);
// The number of face devices in the task's cache (0 when the cache is gone).
uint16_t GetButtonFaceCount();
