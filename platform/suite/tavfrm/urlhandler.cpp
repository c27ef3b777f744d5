/*
 * Pairs a URL pattern with a plain function. Handle does not test the pattern itself, so callers
 * match first.
 */
#include "tavfrm/urlhandler.h"

#include "tavfrm/urlpattern.h"

UrlPane::~UrlPane() = default;

UrlHandler::UrlHandler(const String& rPattern, UrlHandlerFunc pFunc)
    : aPattern(rPattern), pFunction(pFunc) {}

bool UrlHandler::Matches(const String& rUrl) const { return MatchesUrlPattern(aPattern, rUrl); }

UrlPane* UrlHandler::Handle(ViewFrame* pFrame, const String& rUrl) const {
  return pFunction ? pFunction(pFrame, rUrl) : nullptr;
}
