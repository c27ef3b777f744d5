// The machine's scripted modal answers: one queue of answers that the modal boxes take in
// order, and the record of every question they were asked.
#include <cstdio>
#include <deque>

#include "user/dialogstate.h"

namespace win16 {

namespace {

struct ModalAnswers : MachineState {
  explicit ModalAnswers(Machine&) {}
  std::deque<modal::Answer> queue;
  std::vector<modal::Question> asked;
  void (*unanswered)(const modal::Question&, const char*) = nullptr;
};

// Null without a current machine; the functions below then do nothing or return an empty result.
ModalAnswers* Answers() {
  Machine* m = Machine::Current();
  return m != nullptr ? &m->State<ModalAnswers>() : nullptr;
}

// Takes the question by value: callers pass an element of `asked`, and a handler that leads to
// another question would grow that vector and invalidate a reference. Without a handler the
// message goes to FatalAppExit.
void Tell(ModalAnswers& a, const modal::Question q, const std::string& why) {
  char flags[16];
  std::snprintf(flags, sizeof flags, "0x%04X", static_cast<unsigned>(q.flags));
  std::string message =
      q.kind + " \"" + q.title + "\" asking \"" + q.text + "\" (flags " + flags + "): " + why;
  if (a.unanswered != nullptr)
    a.unanswered(q, message.c_str());
  else
    FatalAppExit(0, message.c_str());
}

}  // namespace

namespace user {

// Replaces the result Take noted, which for an answer by input is not yet the button pressed.
void RecordModalResult(INT result) {
  ModalAnswers* a = Answers();
  if (a != nullptr && !a->asked.empty()) a->asked.back().result = result;
}

}  // namespace user

namespace modal {

void Script(std::initializer_list<Answer> answers) {
  if (ModalAnswers* a = Answers()) a->queue.insert(a->queue.end(), answers.begin(), answers.end());
}

void Reply(INT result, const char* kind) {
  Answer answer;
  answer.kind = kind;
  answer.result = result;
  Script({answer});
}

void ReplyByInput(const char* kind) {
  Answer answer;
  answer.kind = kind;
  answer.byInput = true;
  Script({answer});
}

size_t Pending() {
  ModalAnswers* a = Answers();
  return a != nullptr ? a->queue.size() : 0;
}

// The reference is to the live record: a later question can move its elements, so pointers into it
// must not be kept.
const std::vector<Question>& Asked() {
  static const std::vector<Question> none;
  ModalAnswers* a = Answers();
  return a != nullptr ? a->asked : none;
}

void SetUnansweredHandler(void (*handler)(const Question&, const char*)) {
  if (ModalAnswers* a = Answers()) a->unanswered = handler;
}

// Records the question whether or not it can be answered. Only the head of the queue is tried, and
// it is removed only if its kind matches; after a mismatch it stays there for the next question.
bool Take(const Question& asked, Answer* out) {
  ModalAnswers* a = Answers();
  if (a == nullptr || out == nullptr) return false;
  a->asked.push_back(asked);
  Question& q = a->asked.back();
  q.answered = false;
  q.result = 0;
  if (!a->queue.empty() && a->queue.front().kind == asked.kind) {
    *out = a->queue.front();
    a->queue.pop_front();
    q.answered = true;
    q.result = out->result;
    return true;
  }
  Tell(*a, q,
       a->queue.empty() ? std::string("no scripted answer is left")
                        : "the next scripted answer is for a " + a->queue.front().kind);
  return false;
}

// For an answer that Take handed out but the box cannot use: it stays consumed, and the last
// question goes back to unanswered with result 0.
void Refuse(const char* why) {
  ModalAnswers* a = Answers();
  if (a == nullptr || a->asked.empty()) return;
  Question& q = a->asked.back();
  q.answered = false;
  q.result = 0;
  Tell(*a, q, why != nullptr ? why : "the answer does not fit");
}

}  // namespace modal

}  // namespace win16
