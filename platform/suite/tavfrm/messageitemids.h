// The item ids of the message cache: the items of a message entry's item set, the requests and
// the send mark the cache answers, and the items of a folder that the folder chains carry.
#pragma once

#include <cstdint>

// The range of the message item sets (the cache's item pool).
constexpr uint16_t MESSAGE_ITEM_FIRST = 501;
constexpr uint16_t MESSAGE_ITEM_LAST = 620;

// The 16-bit argument of a new-message request (0: an empty message).
constexpr uint16_t MESSAGE_ITEM_NEW_KIND = 501;

// A message entry's items (the framework's item kinds: bool, string, 16-bit, date and time, the
// message itself).
constexpr uint16_t MESSAGE_ITEM_IN_USE = 517;       // bool
constexpr uint16_t MESSAGE_ITEM_FURTHER = 519;      // string: the further account text
constexpr uint16_t MESSAGE_ITEM_ANSWERED_ID = 520;  // string
constexpr uint16_t MESSAGE_ITEM_ID = 521;           // string: the message's own id
constexpr uint16_t MESSAGE_ITEM_BCC = 522;          // string, comma-separated
constexpr uint16_t MESSAGE_ITEM_CC = 523;
constexpr uint16_t MESSAGE_ITEM_TO = 524;
constexpr uint16_t MESSAGE_ITEM_FROM = 525;
constexpr uint16_t MESSAGE_ITEM_SUBJECT = 526;
constexpr uint16_t MESSAGE_ITEM_MESSAGE = 527;       // the message object
constexpr uint16_t MESSAGE_ITEM_REFERENCES = 528;    // string
constexpr uint16_t MESSAGE_ITEM_NEWSGROUPS = 529;    // string, comma-separated
constexpr uint16_t MESSAGE_ITEM_ANSWER_STATE = 534;  // 16-bit
constexpr uint16_t MESSAGE_ITEM_LOCATION = 545;      // string: the stored message's URL
constexpr uint16_t MESSAGE_ITEM_KEPT = 548;          // bool: shown as stored
constexpr uint16_t MESSAGE_ITEM_DATE = 555;          // date and time

// The items that a stored message keeps (in a file, in the cache): the message's own, without
// the requests and marks below.
constexpr uint16_t MESSAGE_ITEM_STORED_FIRST = 506;
constexpr uint16_t MESSAGE_ITEM_STORED_LAST = 559;

// Requests put into an entry's item set: 561 asks the outbox for a new message entry (it
// carries its arguments, among them 501, and answers the entry); 562 sends the message.
constexpr uint16_t MESSAGE_ITEM_NEW_MESSAGE = 561;
constexpr uint16_t MESSAGE_ITEM_SEND = 562;

// A folder's items, which the folder chains carry (string items).
constexpr uint16_t FOLDER_ITEM_ACCOUNT = 593;       // the account that fills the folder
constexpr uint16_t FOLDER_ITEM_MAIL_ACCOUNT = 597;  // the mail account answers go through
constexpr uint16_t FOLDER_ITEM_NEWS_ACCOUNT = 600;  // the news account follow-ups go through
constexpr uint16_t FOLDER_ITEM_SENDER = 603;        // the sender address of answers
constexpr uint16_t FOLDER_ITEM_FURTHER = 604;       // the further account text
// The same two accounts as an object of the application names them.
constexpr uint16_t FOLDER_ITEM_OBJECT_MAIL_ACCOUNT = 9069;
constexpr uint16_t FOLDER_ITEM_OBJECT_NEWS_ACCOUNT = 9072;

// The counted message reference of the application's message requests, and of an object whose
// folder chain is asked for.
constexpr uint16_t MESSAGE_ITEM_REFERENCE = 5380;
constexpr uint16_t MESSAGE_ITEM_OBJECT = 5500;

// The simple hint an entry's item set broadcasts when the cache has done fetching it (whether
// a message came or not).
constexpr uint16_t MESSAGE_HINT_FETCHED = 11;
