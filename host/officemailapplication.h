// OfficeMailApplication: the office application as the mail jobs start it: the office
// module's application with its message document and view, the panes of their window and the
// word processor for the bodies, and a main window. Once started it runs its job from the
// message loop, closes the frames and quits.
//
// RunOfficeMail starts it in a host session of its own with files put into the machine first
// (each under C:\MAIL with its DOS name) and reports as the job named: 0, or 1 with what failed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/tlvapplication.h"

class DocumentFactory;
class ViewFrame;
class WorkWindow;

// The folder of the machine the mail jobs' files go into.
constexpr const char* OFFICE_MAIL_FOLDER = "C:\\MAIL";

class OfficeMailApplication final : public TlvApplication {
 public:
  // What the job did wrong, or empty.
  using Job = std::function<std::string(OfficeMailApplication&)>;
  explicit OfficeMailApplication(Job aNewJob);
  ~OfficeMailApplication() override;

  void Init() override;
  void Exception(uint16_t nCode) override;
  TbxModule* GetDatabaseEngine() override;
  const std::string& GetFailure() const { return aFailure; }

  // The stored message file opened in a message window of its own, laid out at 640 by 480;
  // null when it did not open as a message.
  ViewFrame* OpenMessage(const std::string& rMachineName);
  // The frame and its children laid out anew, the messages that follows handled.
  static void LayOut(ViewFrame& rFrame);
  // Handles every message waiting, as the message loop does.
  static void Pump();

 private:
  int32_t Run(void*);
  int32_t End(void*);

  Job aJob;
  std::string aFailure;
  std::unique_ptr<DocumentFactory> pBodies;
  std::unique_ptr<WorkWindow> pMainWindow;
};

struct OfficeMailFile {
  std::string aName;  // its DOS name in the mail folder
  std::vector<uint8_t> aBytes;
};

// The job in a started application, with the files in the machine; the exit code.
int RunOfficeMail(const char* pJobName, const std::vector<OfficeMailFile>& rFiles,
                  OfficeMailApplication::Job aJob);
// The arguments FILE -o DIR of a mail job: 0 when both are there; else the exit code, after
// the usage (on stdout for --help, with 0 then as -1).
int ParseFileAndDir(const char* pJobName, int nArgs, const char* const* ppArgs,
                    void (*pUsage)(std::FILE*), std::string& rFile, std::string& rDir);
// The host file's DOS name: its name upper case.
std::string MachineNameOf(const std::string& rHostPath);
