#pragma once

#include <QHash>
#include <QString>

#include <vector>

// The employees whose PIN a workplace's terminal had checked by this server
// lately: the push server passes a workplace's sign-in notice only for one
// of them, so that no terminal can name an employee who did not sign in
// there. Each workplace keeps its latest few, each for kKeptMs from its
// check; times come from the process clock. Workplaces are as many as hold
// a token of this server, and their number is bounded too.
class PinSignIns {
 public:
  static constexpr qint64 kKeptMs = 10 * 60 * 1'000;
  static constexpr int kPerWorkplace = 8;
  static constexpr int kMaxWorkplaces = 1'024;

  void note(const QString& workplace, const QString& employee);
  // Whether `employee` had a PIN checked at `workplace` within kKeptMs.
  bool signedIn(const QString& workplace, const QString& employee) const;

  void clear() { workplaces_.clear(); }

 private:
  struct SignIn {
    QString employee;
    qint64 atMs = 0;
  };
  QHash<QString, std::vector<SignIn>> workplaces_;
};
