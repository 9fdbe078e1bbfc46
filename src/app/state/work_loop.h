#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

// What runs beside the screens while an employee works. Once a PIN is
// accepted: the upload of what this terminal made and, when the back office
// answered, the socket channel. Then, until the employee signs out, every
// 300 s the table pull and the upload (only while the back office answers
// and an employee is signed in), and on the venue's server the database dump
// every hour. The waits run on Clock, so tests drive them with a FakeClock.
class WorkLoop {
 public:
  static constexpr qint64 kSyncIntervalMs = 300'000;
  static constexpr qint64 kDumpIntervalMs = 3'600'000;

  // The work itself: the use cases the composition root hands in, or a
  // test's own.
  struct Jobs {
    std::function<QCoro::Task<bool>()> isOnline;
    std::function<QCoro::Task<>()> pull;                // quiet full pull
    std::function<QCoro::Task<>(bool display)> upload;  // the upload run
    std::function<QCoro::Task<>()> dump;                // the venue server's dump
    std::function<QCoro::Task<>(QString accountId)> openSocket;
  };

  static WorkLoop& instance();

  // Puts `jobs` in place and follows the employee's sign-in and sign-out.
  static void install(Jobs jobs = {});

  void setJobs(Jobs jobs) { jobs_ = std::move(jobs); }
  // A PIN was accepted: the first upload, the socket, then the timers (a
  // second acceptance restarts them).
  QCoro::Task<> pinAccepted();
  // The employee signed out: the timers stop; work already running ends.
  void stop();
  bool isRunning() const { return running_; }

  void resetForTests();

 private:
  WorkLoop() = default;
  void startTimers(quint64 generation);
  QCoro::Task<bool> isOnline();
  QCoro::Task<> syncLoop(quint64 generation);
  QCoro::Task<> dumpLoop(quint64 generation);
  QCoro::Task<> syncTick();
  bool current(quint64 generation) const { return running_ && generation == generation_; }

  Jobs jobs_;
  quint64 generation_ = 0;
  bool running_ = false;
};
