// UrlHandler: answers the URLs of a pattern (tavfrm/urlpattern.h) with a function: the
// framework calls it with the frame the URL opens in and the URL, and shows what it answers.
#pragma once

#include "kutils/string.h"

class ViewFrame;
class Window;

// What a handler answers: the framework owns it and deletes it when the frame lets it go.
class UrlPane {
 public:
  virtual ~UrlPane();
  // The window that shows the pane, which the frame sizes to its area; null for none.
  virtual Window* GetPaneWindow() { return nullptr; }
};

using UrlHandlerFunc = UrlPane* (*)(ViewFrame* pFrame, const String& rUrl);

class UrlHandler {
 public:
  UrlHandler(const String& rPattern, UrlHandlerFunc pFunc);

  const String& GetPattern() const { return aPattern; }
  UrlHandlerFunc GetFunction() const { return pFunction; }
  bool Matches(const String& rUrl) const;
  // Null when there is no function or it answers none.
  UrlPane* Handle(ViewFrame* pFrame, const String& rUrl) const;

 private:
  String aPattern;
  UrlHandlerFunc pFunction;
};
