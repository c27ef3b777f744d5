// The numbers the message document and its view share with the rest of the office module: the
// opening requests of a message view, the slots they run and the module's resources they show.
#pragma once

#include <cstdint>

// Opening requests of a message view: an existing message is shown, the composing commands,
// and a window of the application's message slots without a message of its own.
constexpr uint16_t OPEN_MESSAGE_SHOW = 5329;
constexpr uint16_t OPEN_MESSAGE_NEW = 5339;
constexpr uint16_t OPEN_MESSAGE_REPLY = 5361;
constexpr uint16_t OPEN_MESSAGE_FOLLOWUP = 5362;
constexpr uint16_t OPEN_MESSAGE_FORWARD = 5363;
constexpr uint16_t OPEN_MESSAGE_GROUP_REPLY = 5383;
constexpr uint16_t OPEN_MESSAGE_EMPTY_WINDOW = 5500;

// A request that composes a message (`ComposingCommand`).
constexpr bool IsComposingCommand(uint16_t nRequest) {
  return nRequest == OPEN_MESSAGE_NEW || nRequest == OPEN_MESSAGE_REPLY ||
         nRequest == OPEN_MESSAGE_FOLLOWUP || nRequest == OPEN_MESSAGE_FORWARD ||
         nRequest == OPEN_MESSAGE_GROUP_REPLY;
}

// A request that answers a received message (its text is quoted).
constexpr bool IsAnswerCommand(uint16_t nRequest) {
  return nRequest == OPEN_MESSAGE_REPLY || nRequest == OPEN_MESSAGE_FOLLOWUP ||
         nRequest == OPEN_MESSAGE_FORWARD || nRequest == OPEN_MESSAGE_GROUP_REPLY;
}

// Slots the view runs: the next and previous message of the folder.
constexpr uint16_t SLOT_MAIL_NEXT = 5368;
constexpr uint16_t SLOT_MAIL_PREV = 5369;
// Printing: the template's fields are brought up to date, the body inserted into it.
constexpr uint16_t SLOT_UPDATE_FIELDS = 20979;
constexpr uint16_t SLOT_INSERT_FILE = 5532;
constexpr uint16_t ITEM_INSERT_FILTER = 21160;
constexpr uint16_t ITEM_SAVE_AS_INTERACTIVE = 5510;
constexpr uint16_t ITEM_OPEN_AS_TEMPLATE = 5520;
constexpr uint16_t ITEM_OPEN_SILENT = 5528;
constexpr uint16_t ITEM_OPEN_NO_RECENT = 5539;

// Interfaces, object bar and resources of the office module.
constexpr uint16_t MESSAGE_VIEW_INTERFACE = 101;
constexpr uint16_t MESSAGE_DOC_INTERFACE = 102;
constexpr uint16_t RID_MESSAGE_TITLE = 16503;
constexpr uint16_t RID_MESSAGE_SEND_QUERY = 16509;
constexpr uint16_t RID_MESSAGE_OBJECT_BAR = 16512;
constexpr uint16_t RID_MESSAGE_ICON = 16520;
constexpr uint16_t RID_MESSAGE_FILTER = 16524;
constexpr uint16_t RID_PRINT_TEMPLATE_MISSING = 16554;

// The message window's frames and the URLs of its panes.
constexpr const char* MESSAGE_FRAME_HEADER = "mail-header";
constexpr const char* MESSAGE_FRAME_ATTACH = "mail-attach";
constexpr const char* MESSAGE_FRAME_BODY = "mail-body";
constexpr const char* MESSAGE_URL_HEADER = "private:mail/header";
constexpr const char* MESSAGE_URL_ATTACH = "private:mail/attach";

// The send slot and the framework's slot that follows it: both are invalidated whenever the
// recipients change.
constexpr uint16_t SLOT_MAIL_SEND = 5364;
constexpr uint16_t SLOT_MAIL_SEND_FRAME = 5331;
// The framework's open slot, its URL item.
constexpr uint16_t SLOT_OPEN_URL = 5501;
constexpr uint16_t ITEM_OPEN_URL = 5507;
