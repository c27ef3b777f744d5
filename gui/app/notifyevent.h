// An event offered to the parents of the window it happened in.
#pragma once

#include <cstdint>

class Window;

constexpr uint16_t NOTIFY_GETFOCUS = 1;
constexpr uint16_t NOTIFY_LOSEFOCUS = 2;
constexpr uint16_t NOTIFY_KEYINPUT = 3;
constexpr uint16_t NOTIFY_MOUSEBUTTONDOWN = 4;
constexpr uint16_t NOTIFY_MOUSEBUTTONUP = 5;
constexpr uint16_t NOTIFY_MOUSEMOVE = 6;
constexpr uint16_t NOTIFY_COMMAND = 7;
constexpr uint16_t NOTIFY_QUERYDROP = 8;
constexpr uint16_t NOTIFY_EXECUTEDROP = 9;

class NotifyEvent {
 public:
  Window* pWindow = nullptr;
  void* pData = nullptr;  // the event record, or null
  uint16_t nCode = 0;
  int32_t nResult = 0;  // a receiver may set it; it is copied back to the sender
};
