#pragma once
// Waiting for the window system without waking for nothing. SDL's own timed wait reads the X
// connection a dozen times a wake-up; here the wait is one poll of the connection, and SDL reads
// it only when something came, after the program itself talked to the window system, or now and
// then for SDL's own housekeeping. Window systems without a connection to watch use SDL's wait.
#include <cstdint>

struct SDL_Window;

namespace pimu {

class WindowEvents {
 public:
  // SDL reads the window system at least this often (in nanoseconds of wall time), also for what
  // comes by other ways (an input method's text).
  static constexpr std::int64_t kHousekeeping = 100'000'000;

  explicit WindowEvents(SDL_Window* window);

  // The program drew, moved the pointer or handled events: news may wait in SDL's buffers.
  void Touched() { touched_ = true; }
  // Sleeps up to ms milliseconds, less when the window system has news.
  void Wait(int ms);
  // Whether SDL should read the window system now, at wall time wall.
  bool PumpDue(std::int64_t wall) const;
  // SDL read it at wall time wall.
  void Pumped(std::int64_t wall);

 private:
  int fd_ = -1;
  bool touched_ = true;
  bool news_ = false;
  std::int64_t lastPump_ = 0;
};

}  // namespace pimu
