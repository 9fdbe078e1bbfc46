#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_employee.h"

// Who a typed PIN names. Every PIN check of the terminal (the employee
// sign-in and the access PIN) asks this one lookup, so a PIN always means
// the same employee wherever it is typed.
struct PinMatch {
  enum class Kind {
    none,     // no live employee has the PIN
    one,      // exactly one live employee has it
    several,  // more than one: the PIN names nobody
  };
  Kind kind = Kind::none;
  // Set when `kind` is one.
  std::optional<SEmployee> employee;
  // Asked for only: whether the PIN is the account's settings password
  // (setting "settings_password", stored encoded), which then names no
  // employee. None when it was not asked, or when a venue server that keeps
  // no such check answered.
  std::optional<bool> settingsPassword;
};

// Finds the live employee of a PIN and slows down guessing: after a run of
// wrong PINs on this terminal each further check waits a growing pause
// (1 s, doubling, up to a cap) before it answers; a right PIN ends the run.
// The run length and the cap are device preferences with these defaults.
//
// A terminal that is a client of the venue's server has its PINs checked
// there (`setServerCheck`): the server keeps the hashes, and the settings
// password too. The check answers none when it does not apply, and the
// terminal's own copy is asked.
class EmployeePinLookup {
 public:
  // `settingsPassword`: the PIN may be the settings password too.
  using ServerCheck = std::function<QCoro::Task<std::optional<PinMatch>>(QString pin, bool settingsPassword)>;

  static constexpr int kDefaultFailuresBeforePause = 5;
  static constexpr int kDefaultMaxPauseSeconds = 30;
  inline static const QString kFailuresPreference = QStringLiteral("pin_failures_before_pause");
  inline static const QString kMaxPausePreference = QStringLiteral("pin_max_pause_seconds");

  // Throws what the local database or the server check throws; a failed
  // read counts as no attempt. With `settingsPassword` the PIN is first
  // compared with the account's settings password; a match is no failure.
  QCoro::Task<PinMatch> find(QString pin, bool settingsPassword = false);

  // The pause the next check waits, in ms (0 while under the threshold).
  qint64 nextPauseMs() const;
  int failuresInARow() const { return failures_; }
  void reset() { failures_ = 0; }

  void setServerCheck(ServerCheck check) { serverCheck_ = std::move(check); }

 private:
  int failures_ = 0;
  ServerCheck serverCheck_;
};
