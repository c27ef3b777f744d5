// ConvertMailRecord: the message object of a stored mail record (the body of a "mail" file):
// its body object as it stands, or a new message with the body text as a text/plain body or
// first part, the record's sender, subject and recipients, each attachment as a part over its
// file, and the priority text. Exported by the office module. Null when memory runs out.
#pragma once

#include <memory>

class MessageFactory;
class PelMailRecord;
class PelMessage;

std::unique_ptr<PelMessage> ConvertMailRecord(PelMailRecord& rRecord,
                                              const MessageFactory& rFactory);
