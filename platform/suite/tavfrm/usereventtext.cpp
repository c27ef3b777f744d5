/*
 * Parks each posted text in one process-wide map under a running key and removes it when the
 * receiver takes it.
 */
#include "tavfrm/usereventtext.h"

#include <map>

#include "app/application.h"

namespace {

struct EventTexts {
  std::map<int32_t, String> aTexts;
  int32_t nNextKey = 1;
};

EventTexts& Texts() {
  static EventTexts aTexts;
  return aTexts;
}

}  // namespace

UserEvent* PostUserEventText(uint32_t nId, const String& rText) {
  EventTexts& r = Texts();
  const int32_t nKey = r.nNextKey;
  // After INT32_MAX the key restarts at 1, so it stays positive and 0 is never handed out.
  r.nNextKey = r.nNextKey == INT32_MAX ? 1 : r.nNextKey + 1;
  UserEvent* pEvent = Application::PostUserEvent(nId, nKey);
  if (pEvent) r.aTexts[nKey] = rText;
  return pEvent;
}

String TakeUserEventText(int32_t nData) {
  EventTexts& r = Texts();
  const auto it = r.aTexts.find(nData);
  if (it == r.aTexts.end()) return String();
  String aText = it->second;
  r.aTexts.erase(it);
  return aText;
}
