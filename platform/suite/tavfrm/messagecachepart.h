// MessageCachePart: a part of a shown message that a message window put into the framework's
// cache (a picture of an HTML body, a part it does not list): its location ("cid:...",
// "private:msgid/..."), its MIME type and its bytes, which the cache hands out as a stream to
// whoever opens that location. It is in the cache from its making to its end.
#pragma once

#include <memory>

#include "kutils/countedobject.h"
#include "kutils/string.h"

class MessageManager;
class Stream;

class MessageCachePart {
 public:
  // The stream is the part's own with bTakeOver; else it stays the caller's, who keeps it
  // alive while the part lives.
  MessageCachePart(MessageManager& rManager, const String& rUrl, const String& rMimeType,
                   Stream* pStream, bool bTakeOver);
  MessageCachePart(const MessageCachePart&) = delete;
  MessageCachePart& operator=(const MessageCachePart&) = delete;
  ~MessageCachePart();

  const String& GetUrl() const { return aUrl; }
  const String& GetMimeType() const { return aMimeType; }
  Stream* GetStream() const { return pPartStream; }
  // A new stream of the part's bytes, at position 0 (the part's stream keeps its position);
  // null without a stream or when memory runs out.
  std::unique_ptr<Stream> OpenStream() const;

 private:
  CountedRef<MessageManager> pManager;
  String aUrl;
  String aMimeType;
  Stream* pPartStream;
  std::unique_ptr<Stream> pOwned;
};
