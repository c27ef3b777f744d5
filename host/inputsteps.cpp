/*
 * Turns one script step into machine input, or into a queued answer for a modal box. The step's
 * kind picks which of its fields are read: aWord, aKeys or aNumbers. The numbers are not counted
 * here, so the step must already hold two for a mouse action, four for a drag and one for a wait
 * or an answer.
 */
#include "inputsteps.h"

#include "win16.h"

bool QueueInputStep(const RunStep& r) {
  namespace input = win16::input;
  const std::vector<int32_t>& n = r.aNumbers;
  auto X = [](int32_t v) { return static_cast<win16::INT>(v); };
  switch (r.eKind) {
    case StepKind::Type:
      // Through uint8_t a character above 127 stays positive where char is signed.
      for (char c : r.aWord) input::Script({input::Char(static_cast<uint8_t>(c))});
      return true;
    case StepKind::Key:
      for (uint8_t nKey : r.aKeys) input::Script({input::KeyDown(nKey)});
      // Released in reverse order, so the key pressed first is held longest, as in a chord.
      for (size_t i = r.aKeys.size(); i-- > 0;) input::Script({input::KeyUp(r.aKeys[i])});
      return true;
    case StepKind::Move: input::Script({input::MouseMove(X(n[0]), X(n[1]))}); return true;
    case StepKind::Down: input::Script({input::Down(X(n[0]), X(n[1]))}); return true;
    case StepKind::Up: input::Script({input::Up(X(n[0]), X(n[1]))}); return true;
    case StepKind::Click:
      input::Script({input::Down(X(n[0]), X(n[1])), input::Up(X(n[0]), X(n[1]))});
      return true;
    case StepKind::RightClick:
      input::Script({input::Down(X(n[0]), X(n[1]), input::Button::Right),
                     input::Up(X(n[0]), X(n[1]), input::Button::Right)});
      return true;
    case StepKind::Drag: {
      // Pressed at the start, moved there in steps as a hand would, released at the end.
      constexpr int32_t kSteps = 8;
      input::Script({input::Down(X(n[0]), X(n[1]))});
      // Multiplying before dividing makes the last move land exactly on the end: from 10 to 50 the
      // moves are 15, 20 and so on to 50.
      for (int32_t i = 1; i <= kSteps; ++i)
        input::Script({input::MouseMove(X(n[0] + (n[2] - n[0]) * i / kSteps),
                                        X(n[1] + (n[3] - n[1]) * i / kSteps))});
      input::Script({input::Up(X(n[2]), X(n[3]))});
      return true;
    }
    case StepKind::Wait: input::Script({input::Wait(static_cast<win16::DWORD>(n[0]))}); return true;
    case StepKind::Answer: win16::modal::Reply(X(n[0])); return true;
    default: return false;
  }
}
