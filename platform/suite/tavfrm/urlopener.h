// UrlOpener: what the framework's open slots do (5501, and 5596 with a view id 5523). A URL
// is opened, in this order:
// 1. by the URL handler whose pattern matches it: the handler's pane is shown in the target
//    frame;
// 2. as a document: the filter of the application's document factories that reads it (the
//    filter named by item 5530, else the one detection finds, DocumentFactory::Detect) gives
//    the factory; its new document loads from a medium of the URL (read-only with item 5590,
//    and for a file that may not be written), and the target frame shows it in the view of
//    item 5523 or the factory's first;
// 3. as an explorer entry: the URL pattern that matches it makes the entry, which takes the
//    URL and shows its preview in the target frame.
// The document factories come before the URL patterns: a stored query's URL is both a pattern
// of the explorer and the URL pattern of the query document's filter, and it opens the
// document.
//
// With item 6306 true a frame that already shows the URL is brought to the front (switched to
// the view asked for) instead of loading it again; item 5534 true leaves a new frame hidden.
// The target is item 5560 (FrameworkDesktop::ResolveTarget), found from the frame of item
// 5598 or the current frame; "_null" loads a document without a frame. The other items of the
// request (5510, 5520, 5528, 5539, 5690, 6312, ...) are kept in the request and change
// nothing here. The result is a FrameItem under the slot's id with the frame; a failure sets
// no result and shows nothing (the caller is told through its missing result).
#pragma once

#include <cstdint>

#include "kutils/string.h"

class Request;
class Shell;
class ViewFrame;

// Slots and items of opening.
constexpr uint16_t SLOT_OPEN = 5501;
constexpr uint16_t SLOT_OPEN_VIEW = 5596;
constexpr uint16_t ITEM_URL = 5507;
constexpr uint16_t ITEM_VIEW_ID = 5523;
constexpr uint16_t ITEM_FILTER_NAME = 5530;
constexpr uint16_t ITEM_HIDDEN = 5534;
constexpr uint16_t ITEM_TARGET = 5560;
constexpr uint16_t ITEM_READ_ONLY = 5590;
constexpr uint16_t ITEM_REFERRER = 5654;
constexpr uint16_t ITEM_REUSE = 6306;

class UrlOpener {
 public:
  struct OpenRequest {
    String aUrl;
    String aTarget;
    ViewFrame* pBase = nullptr;
    String aFilterName;
    String aReferrer;
    uint16_t nViewId = 0;
    bool bReadOnly = false;
    bool bHidden = false;
    bool bReuse = false;
  };

  // The frame that shows what was opened; null with rError 0 for a document loaded without a
  // frame, null with the error (the medium's, a detection's, ERRCODE_IO_NOMEMORY, ...) when
  // nothing opened.
  static ViewFrame* Open(const OpenRequest& rRequest, uint32_t& rError);
  // The execute function of 5501 and 5596.
  static void ExecuteOpenSlot(Shell* pShell, Request& rRequest);
};
