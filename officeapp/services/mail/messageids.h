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
constexpr uint16_t RID_MESSAGE_TITLE_OF = 16504;
constexpr uint16_t RID_MESSAGE_DELETE_QUERY = 16508;
constexpr uint16_t RID_MESSAGE_NO_SUBJECT = 16553;
constexpr uint16_t RID_MESSAGE_CANNOT_SEND = 16555;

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

// The message document's slots and the framework's that its view answers for.
constexpr uint16_t SLOT_MAIL_DELETE = 5338;
constexpr uint16_t SLOT_NEW_MAIL_WITH_SERVER = 5360;
constexpr uint16_t SLOT_MAIL_FILE = 5365;
constexpr uint16_t SLOT_MAIL_MARK_READ = 5366;
constexpr uint16_t SLOT_MAIL_MARK_UNREAD = 5367;
constexpr uint16_t SLOT_MAIL_NEXT_DELETE = 5370;
constexpr uint16_t SLOT_MAIL_PREV_DELETE = 5371;
constexpr uint16_t SLOT_MARK_THREAD_READ = 5373;
constexpr uint16_t SLOT_MARK_THREAD_UNREAD = 5374;
constexpr uint16_t SLOT_ATTACH_FILE = 5375;
constexpr uint16_t SLOT_MARK_MAIL = 5377;
constexpr uint16_t SLOT_UPDATE_MAIL_TOOLBOX = 5379;
constexpr uint16_t SLOT_SHOW_ADDRESS_BOOK = 5381;
constexpr uint16_t SLOT_SHOW_NEWSGROUPS = 5382;
constexpr uint16_t SLOT_AUTO_MAIL = 6305;
constexpr uint16_t SLOT_SHOW_ADDRESS = 10538;
constexpr uint16_t SLOT_SPELL_ONLINE = 12021;
// The application's slot that opens a message window for a message reference (item 5380).
constexpr uint16_t SLOT_MESSAGE_WINDOW = 5380;
constexpr uint16_t SLOT_FRAMEWORK_506 = 506;
constexpr uint16_t SLOT_FRAMEWORK_507 = 507;
constexpr uint16_t SLOT_FRAMEWORK_508 = 508;
constexpr uint16_t SLOT_FRAMEWORK_5646 = 5646;
// The framework's print, save and stamp slots the interceptor takes over.
constexpr uint16_t SLOT_PRINT = 5504;
constexpr uint16_t SLOT_PRINT_DIRECT = 5509;
constexpr uint16_t SLOT_SAVE_STAMPED = 5538;
constexpr uint16_t SLOT_FRAMEWORK_5325 = 5325;
constexpr uint16_t SLOT_FRAMEWORK_5508 = 5508;
constexpr uint16_t SLOT_FRAMEWORK_6312 = 6312;
// Request items of the message slots.
constexpr uint16_t ITEM_RECIPIENT = 5334;
constexpr uint16_t ITEM_TITLE = 5307;
constexpr uint16_t ITEM_PRESET_FORMATS = 5378;
constexpr uint16_t ITEM_ANSWER_SET = 5331;
constexpr uint16_t ITEM_DOCUMENT_ITEMS = 6318;
constexpr uint16_t ITEM_MAIL_ACCOUNT = 12033;
constexpr uint16_t ITEM_NEWS_ACCOUNT = 12046;
constexpr uint16_t ITEM_MAIL_ADDRESS = 12216;
