#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

#include "core/alarm_slot.h"

// The periodic work of a working terminal, (re)started by every online
// synchronisation of the PIN sign-in:
// - every 300 s, with a connection and a "token", the quiet table pull and
//   upload, the rights reload, the code-push check and the interface's look
//   for a newer build (offline: the age of the last pull, then the
//   code-push check); then the server-time check and a test of the printers,
//   which every restart also runs at once;
// - every 60 s, with a connection, "token" and "wpid", the print run (a run
//   that is still going skips the next one);
// - every 3600 s, on the venue's local server, the database dump.
// A restart never leaves two runs of one kind; a logout stops the 300 s
// and 60 s runs and leaves the dump. The waits run on Clock, so tests drive
// them with a FakeClock.
class WorkLoop {
 public:
  static constexpr qint64 kSyncIntervalMs = 300'000;
  static constexpr qint64 kPrintIntervalMs = 60'000;
  static constexpr qint64 kDumpIntervalMs = 3'600'000;

  // The work itself: the use cases the composition root hands in, or a
  // test's own. An unset job is skipped.
  struct Jobs {
    std::function<QCoro::Task<bool>()> isOnline;
    std::function<QCoro::Task<>()> pull;                // quiet full pull
    std::function<QCoro::Task<>(bool display)> upload;  // the upload run
    std::function<QCoro::Task<>()> reloadRights;
    std::function<QCoro::Task<>()> codePush;
    std::function<void()> updateBuildVersion;           // asks the interface state, not awaited
    std::function<QCoro::Task<>()> checkSyncDate;       // fails when the last pull is too old
    std::function<QCoro::Task<QString>()> serverTimeDifference;
    std::function<void(QString text)> warn;             // the red bottom-bar message
    std::function<void()> testPrinters;                 // started, not awaited
    std::function<QCoro::Task<>()> printDelayed;        // kitchen lines whose delay has passed
    std::function<QCoro::Task<>()> printQueued;         // this workplace's queued jobs
    std::function<QCoro::Task<>()> dump;                // the venue server's dump
  };

  static WorkLoop& instance();

  // Puts `jobs` in place and stops the runs at every sign-out.
  static void install(Jobs jobs = {});

  void setJobs(Jobs jobs) { jobs_ = std::move(jobs); }
  // An online synchronisation: the three runs start afresh.
  void restart();
  // A logout: the 300 s and 60 s runs stop; work already running ends.
  void stop();
  bool isRunning() const { return syncRunning_; }
  bool isDumpRunning() const { return dumpRunning_; }
  bool isPrinting() const { return printing_; }

  void resetForTests();

 private:
  WorkLoop() = default;
  QCoro::Task<bool> isOnline();
  void armSync();
  void armPrint();
  void armDump();
  QCoro::Task<> syncRound(quint64 generation);
  QCoro::Task<> dumpRound(quint64 generation);
  QCoro::Task<> syncTick();
  QCoro::Task<> printTick();

  Jobs jobs_;
  quint64 syncGeneration_ = 0;
  quint64 printGeneration_ = 0;
  quint64 dumpGeneration_ = 0;
  bool syncRunning_ = false;
  bool printRunning_ = false;
  bool dumpRunning_ = false;
  bool printing_ = false;
  AlarmSlot syncAlarm_;
  AlarmSlot printAlarm_;
  AlarmSlot dumpAlarm_;
};
