// Drag and drop: the drag server, one static store of the items being dragged, each a list of
// records by the library's data format ids; the drop event that target windows get in
// QueryDrop and ExecuteDrop; and the window procedures' handler of the drop messages.
//
// A record added with AddFormat is a placeholder: its data is asked for on first read from
// every DragListener (exchangelistener.h), which answers with the matching Add call while the
// request runs (GetRequestItem, GetRequestFormat).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/bitmap.h"
#include "kutils/string.h"
#include "output/gdimetafile.h"

class Window;

// Drop actions.
constexpr uint16_t DROP_NONE = 0;
constexpr uint16_t DROP_MOVE = 1;
constexpr uint16_t DROP_COPY = 2;
constexpr uint16_t DROP_LINK = 3;
// Drag options.
constexpr uint16_t DRAG_MOVEABLE = 1;
constexpr uint16_t DRAG_COPYABLE = 2;
constexpr uint16_t DRAG_LINKABLE = 4;
// Drag states of a drop event.
constexpr uint8_t DRAG_STATE_OVER = 0;
constexpr uint8_t DRAG_STATE_LEAVE = 1;
constexpr uint8_t DRAG_STATE_ENTER = 2;

// The library's own protocol between library windows, of this task or of another instance:
// the query and the drop carry the shared block in lParam's low word; the data request asks
// the source window for item wParam in the format lParam.
constexpr uint16_t KN_DRAGQUERY = 1174;
constexpr uint16_t KN_DRAGDROP = 1175;
constexpr uint16_t KN_DRAGDATA = 1176;

struct DropEvent {
  int32_t nX = 0;  // the cursor in the target's client coordinates
  int32_t nY = 0;
  uint16_t nAction = DROP_NONE;  // QueryDrop may change it
  uint8_t nDragState = DRAG_STATE_OVER;
  uint8_t bDefaultAction = 0;   // OLE drags: chosen without a modifier key
  void* pDataObject = nullptr;  // OLE drags: the IDataObject of the drag
};

// One record of an item. What it holds goes by the id: 1 and 5 a text (or raw bytes when
// nLen is not 0), 2 a bitmap, 3 a metafile, 4 the caller's pointer, others nLen bytes.
struct DragFormatRecord {
  uint32_t nId = 0;
  uint32_t nLen = 0;
  bool bPlaceholder = false;
  std::unique_ptr<String> pString;
  std::unique_ptr<Bitmap> pBitmap;
  std::unique_ptr<GDIMetaFile> pMetaFile;
  void* pPrivate = nullptr;
  std::vector<uint8_t> aBytes;
};

struct DragItem {
  std::vector<DragFormatRecord> aRecords;
};

// The drag server's state in the task's record.
struct DragServerState {
  std::unique_ptr<std::vector<DragItem>> pItems;
  int32_t nRequestItem = -1;  // -1 while no data request runs
  uint32_t nRequestFormat = 0;
  const uint8_t* pForeignBlock = nullptr;  // the locked block of a drop from another instance
  uint32_t nForeignBlockSize = 0;
  Window* pCurrentTarget = nullptr;  // the window that got the last drop query
  uint8_t bBusy = 0;                 // a drop event is delivered, or an OLE drag of this task runs
};

class DragServer {
 public:
  DragServer() = delete;

  static void Clear();
  static void NewItem();

  static bool AddString(const String& rStr);
  static bool AddBitmap(const Bitmap& rBitmap);
  static bool AddGDIMetaFile(const GDIMetaFile& rMtf);
  static bool AddPrivate(void* pData);
  static bool AddFileName(const String& rStr);
  static bool AddData(const void* pData, uint32_t nLen, uint32_t nId);
  // A placeholder; false while a data request runs.
  static bool AddFormat(uint32_t nId);

  static uint16_t GetItemCount();
  static String GetString(uint16_t nItem);
  static Bitmap GetBitmap(uint16_t nItem);
  static bool GetGDIMetaFile(uint16_t nItem, GDIMetaFile& rMtf);
  static void* GetPrivate(uint16_t nItem);
  static String GetFileName(uint16_t nItem);
  static uint32_t GetDataLength(uint16_t nItem, uint32_t nId);
  // Texts end in a 0 within what was copied; a length of 0 writes nothing.
  static bool GetData(uint16_t nItem, void* pBuf, uint32_t nLen, uint32_t nId);
  static uint16_t GetFormatCount(uint16_t nItem);
  static uint32_t GetFormat(uint16_t nItem, uint16_t nPos);
  static bool HasFormat(uint16_t nItem, uint32_t nId);
  static uint16_t GetRequestItem();
  static uint32_t GetRequestFormat();

  // The exported interface's two operations that nothing calls.
  static bool IsUpdated() { return false; }
  static String GetDescription() { return String(); }

  // The own protocol's description of the items: per item one line of its ids in decimal,
  // separated by commas, lines separated by "\n"; and the rebuilding of placeholders from it
  // (the text ends at its zero or at nLen).
  static std::string DescribeItems();
  static void RebuildFromDescription(const char* pText, uint32_t nLen);
};

// The task's drag server state, made on first use; null without memory.
DragServerState* GetDragServerState();
// Library start: graphics ask the drag server for their formats. Library end: the items, the
// state and that answer go.
void StartDragServer();
void EndDragServer();

// The drop messages of a library window (WM_DROPFILES, the file manager's query and
// drag-select, the own protocol's three) and the handler's answer.
bool IsDropMessage(uint16_t nMsg);
intptr_t HandleDropMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                           intptr_t lParam);
// Delivers a drop event to the target: offered to its parent's PreNotify first, then
// QueryDrop or ExecuteDrop; the deferred releases follow.
bool DeliverDropEvent(Window& rTarget, DropEvent& rEvent, bool bDrop);
