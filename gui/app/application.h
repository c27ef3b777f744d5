// The application object. The program derives its own class, makes the one object before the
// library starts and keeps it in GlobalData; the library calls its virtual operations when
// global things happen and supplies the default of each.
#pragma once

#include <cstdint>

#include "foundation/exception.h"

class Accelerator;
class International;
class String;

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

  // The application's accelerators (GlobalData's list, which owns none of them). Add is false
  // for a null accelerator or one in the list already; the newest is asked first. Cancel
  // breaks off a key sequence under way.
  static bool AddAccelerator(Accelerator* pAccel, uint16_t nMode);
  static void RemoveAccelerator(Accelerator* pAccel);
  static void CancelAcceleratorSequence();

  // The 3D look of native controls, where the system colours allow one; disabling it leaves
  // what enabling installed.
  static void Enable3DControls();
  static void Disable3DControls();
  static bool Are3DControlsEnabled();

  // Frees what must not outlive the program and ends the task with a fatal-exit message:
  // the text, or the program's file name when it is empty.
  static void Abort(const String& rMessage);

 private:
  // The system layer of Abort.
  static void EndProgram(const String& rMessage);
};
