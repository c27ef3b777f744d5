// Broadcaster: tells every listener that listens to it of a hint, synchronously, in the order
// they started listening. A walk goes over the listeners there were when it began: one that
// stops listening (or ends) meanwhile is skipped, one that starts meanwhile hears the next
// broadcast, so that no listener hears a hint twice. A broadcaster may end during its own
// walk (a listener closes the document that broadcasts): the walk then stops.
#pragma once

#include <cstdint>
#include <vector>

class Hint;
class Listener;

class Broadcaster {
 public:
  Broadcaster() = default;
  Broadcaster(const Broadcaster&) = delete;
  Broadcaster& operator=(const Broadcaster&) = delete;
  // Its listeners stop listening to it.
  virtual ~Broadcaster();

  void Broadcast(const Hint& rHint);
  // Those listening now.
  uint16_t GetListenerCount() const;
  bool HasListeners() const { return GetListenerCount() != 0; }

 private:
  friend class Listener;
  // The walks under way, innermost first, so that the destructor can stop them all.
  struct Walk {
    bool bEnded = false;
    Walk* pOuter = nullptr;
  };

  void AddListener(Listener& rListener);
  void RemoveListener(const Listener& rListener);

  std::vector<Listener*> aListeners;  // null: left during a walk, removed after it
  Walk* pWalks = nullptr;
};
