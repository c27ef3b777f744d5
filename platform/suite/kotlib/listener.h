// Listener: receives the hints of the broadcasters it listens to, through Notify, at the moment
// they are broadcast. It listens to each broadcaster once; it stops listening to all of them
// when it ends, and a broadcaster that ends takes itself off the listener's list.
#pragma once

#include <cstdint>
#include <vector>

class Broadcaster;
class Hint;

class Listener {
 public:
  Listener() = default;
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  virtual ~Listener();

  // False when it listens to the broadcaster already (it is not told twice).
  bool StartListening(Broadcaster& rBroadcaster);
  // False when it did not listen to it.
  bool EndListening(Broadcaster& rBroadcaster);
  void EndListeningAll();
  bool IsListening(const Broadcaster& rBroadcaster) const;
  uint16_t GetBroadcasterCount() const { return static_cast<uint16_t>(aBroadcasters.size()); }

  // The base does nothing.
  virtual void Notify(Broadcaster& rBroadcaster, const Hint& rHint);

 private:
  friend class Broadcaster;
  void BroadcasterEnded(const Broadcaster& rBroadcaster);

  std::vector<Broadcaster*> aBroadcasters;
};
