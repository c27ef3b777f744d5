// The machine's scripted modal answers (tests and host): message boxes, the common dialogs and
// the printer drivers' dialogs take their answers from one queue, in order, and record what
// they were asked to show. Nothing modal ever waits for a person.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "win16/types.h"

namespace win16 {

// The results of the standard buttons.
constexpr WORD IDOK = 1;
constexpr WORD IDCANCEL = 2;

namespace modal {

// What a modal box was asked; `answered` is false when no fitting answer was queued.
struct Question {
  std::string kind;  // "MessageBox", ...
  std::string title;
  std::string text;
  DWORD flags = 0;
  bool answered = false;
  INT result = 0;
};

// A queued answer: the result the box gives (for a message box, the id of its button), or,
// with byInput, that the box takes its answer from the input script's keys and clicks.
struct Answer {
  std::string kind = "MessageBox";
  INT result = 0;
  bool byInput = false;
  std::string text;  // what a box hands back besides its result (a file name), if anything
};

constexpr const char* kMessageBox = "MessageBox";

// Appends answers to the current machine's queue.
void Script(std::initializer_list<Answer> answers);
void Reply(INT result, const char* kind = kMessageBox);
void ReplyByInput(const char* kind = kMessageBox);
size_t Pending();
// Every question asked so far, in order.
const std::vector<Question>& Asked();
// Called for a question that finds no fitting answer, with a message that says what was
// asked. The default fails the run through FatalAppExit.
void SetUnansweredHandler(void (*handler)(const Question& question, const char* message));

// For the boxes: records the question and takes the next answer when it is of the box's
// kind; false (the question recorded as unanswered, the handler told) otherwise.
bool Take(const Question& asked, Answer* out);
// For a box whose answer turned out unusable: the question is marked unanswered and the
// handler told why.
void Refuse(const char* why);

}  // namespace modal

}  // namespace win16
