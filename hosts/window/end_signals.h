#pragma once
// SIGTERM, SIGINT and SIGHUP (a desktop that logs out, a task manager, Ctrl+C, a terminal that
// goes away) end the window's program as closing the window does. They are held back in every
// thread of the program and taken by a watcher thread of their own, so that the program looks
// at them where it chooses: between two steps of the game (a save under way is finished or
// dropped whole, never cut), while the last screen is kept, and while the error's message box
// is up, which a signal closes.
#include <signal.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace pimu {

class EndSignals {
 public:
  // Holds the signals back in this thread and in every thread started after it: to be made
  // before anything else starts threads (SDL, the audio device).
  EndSignals();
  // Stops the watcher and lets the signals through again.
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

  // Whether one of the signals has come.
  bool Arrived() const { return arrived_.load(); }

  // While a Waking lives, the watcher calls wake on its own thread once a signal has come (at
  // once when one came before), and again every tenth of a second after, so that also a wait
  // or a helper process that begins just after the signal is ended.
  class Waking {
   public:
    Waking(EndSignals& signals, std::function<void()> wake);
    ~Waking();
    Waking(const Waking&) = delete;
    Waking& operator=(const Waking&) = delete;

   private:
    EndSignals& signals_;
  };

 private:
  void Watch();
  void Wake();

  sigset_t held_;
  sigset_t before_;
  int wakeSignal_ = 0;  // a held signal, to wake the watcher when it is to stop; 0: none held
  std::atomic<bool> arrived_{false};
  std::atomic<bool> stopping_{false};
  std::mutex wakeMutex_;
  std::function<void()> wake_;
  std::thread watcher_;
};

}  // namespace pimu
