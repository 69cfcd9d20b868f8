#include "hosts/window/end_signals.h"

#include <pthread.h>

#include <ctime>

namespace pimu {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
// How often a Waking is called again once a signal has come.
constexpr long kWakeAgainNanos = 100'000'000;

}  // namespace

EndSignals::EndSignals() {
  sigemptyset(&held_);
  for (int signal : kEndSignals) {
    // A signal the starting program set to be ignored (nohup) stays ignored.
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    sigaddset(&held_, signal);
    if (wakeSignal_ == 0) wakeSignal_ = signal;
  }
  pthread_sigmask(SIG_BLOCK, &held_, &before_);
  if (wakeSignal_ != 0) watcher_ = std::thread([this] { Watch(); });
}

EndSignals::~EndSignals() {
  if (watcher_.joinable()) {
    stopping_ = true;
    // The watcher waits for the held signals only: one of them sent to its own thread wakes it.
    pthread_kill(watcher_.native_handle(), wakeSignal_);
    watcher_.join();
  }
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void EndSignals::Watch() {
  for (;;) {
    int signal = -1;
    if (arrived_) {
      const timespec again{0, kWakeAgainNanos};
      signal = sigtimedwait(&held_, nullptr, &again);
    } else {
      signal = sigwaitinfo(&held_, nullptr);
    }
    if (stopping_) return;
    if (signal > 0) arrived_ = true;
    if (arrived_) Wake();
  }
}

void EndSignals::Wake() {
  std::lock_guard<std::mutex> lock(wakeMutex_);
  if (wake_) wake_();
}

EndSignals::Waking::Waking(EndSignals& signals, std::function<void()> wake) : signals_(signals) {
  {
    std::lock_guard<std::mutex> lock(signals_.wakeMutex_);
    signals_.wake_ = std::move(wake);
  }
  if (signals_.arrived_) signals_.Wake();
}

EndSignals::Waking::~Waking() {
  std::lock_guard<std::mutex> lock(signals_.wakeMutex_);
  signals_.wake_ = nullptr;
}

}  // namespace pimu
