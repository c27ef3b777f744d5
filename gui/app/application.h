// The application object. The program derives its own class, makes the one object before the
// library starts and keeps it in GlobalData; the library calls its virtual operations when
// global things happen and supplies the default of each.
#pragma once

#include <cstdint>

class International;
class String;

// Exception codes: a resource that cannot be found or read, a native window or menu that
// cannot be made; codes from 768 to 1023 are failures that the default ignores.
constexpr uint16_t EXC_RESOURCE = 256;
constexpr uint16_t EXC_SYSOBJNOTCREATED = 512;
constexpr uint16_t EXC_IGNORED_FIRST = 768;
constexpr uint16_t EXC_IGNORED_LAST = 1023;

class Application {
 public:
  Application() = default;
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // A construction failed. The default ends the program for every code it does not ignore.
  virtual void Exception(uint16_t nCode);

  static Application* GetApplication();
  // The application's international settings, made on first use for the system's language;
  // null when they cannot be made.
  static International* GetInternational();
  static void SetInternational(const International& rInternational);

  // Frees what must not outlive the program and ends the task with a fatal-exit message:
  // the text, or the program's file name when it is empty.
  static void Abort(const String& rMessage);

 private:
  // The system layer of Abort.
  static void EndProgram(const String& rMessage);
};
