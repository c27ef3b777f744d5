// MailTransport: what the message cache asks of servers, through the message library's
// clients and the configured accounts alone.
//
// Send hands a message entry to each target its recipients name: the SMTP account of its mail
// recipients (To, Cc and Bcc, each "mailto://ACCOUNT:smtp/ADDRESS", or a bare address for the
// account of entry 100) and the NNTP account of each news server its Newsgroups name
// ("news://SERVER:nntp/GROUP", or a bare group for the account of entry 113). The message is
// built once from the entry's items and object and written once; those bytes go to every
// target and are kept as the copy sent. A target that took the message is noted and never
// handed it again; a header value or an address holding a line break, recipients that no
// configured server serves, or mail recipients of two servers send nothing at all. A send
// that every target accepted is reported sent even when the copy cannot be kept afterwards.
//
// Fill asks a folder's server for what the folder lacks: a mailbox's messages (all of them,
// left on the server; one received before is known again by its bytes), a group's articles
// after the last one read (at most 500 at a time). Each is kept as its bytes came, with its
// header items in the folder's index; what came before a failure stays.
#pragma once

class MessageCacheEntry;
class MessageManager;

class MailTransport {
 public:
  // False when some target did not take it (the entry's last result tells which and why).
  [[nodiscard]] static bool Send(MessageManager& rManager, MessageCacheEntry& rEntry);
  [[nodiscard]] static bool Fill(MessageManager& rManager, MessageCacheEntry& rFolder);
};
