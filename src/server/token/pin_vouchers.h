#pragma once

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>

// The employees whose PIN a workplace's terminal had the server check: a
// client terminal writes under its workplace's token, so a change that
// needs an employee's right (a refund, a payment void, a reopen of a paid
// order) is made in the name of the employee whose PIN that terminal typed
// last, for a short while after, never in anyone else's.
class PinVouchers {
 public:
  // How long a checked PIN vouches for its workplace's writes.
  static constexpr qint64 kValidMs = 5 * 60 * 1000;

  // An employee's token vouches under a holder of its own: a terminal
  // signed in as one employee may have another's PIN checked (a manager's,
  // for a price change), which vouches for that token's writes.
  static QString employeeHolder(const QString& employee) { return QStringLiteral("e:") + employee; }

  void vouch(const QString& workplace, const QString& employee);
  // The employee whose PIN vouches for `workplace` now, or none.
  QString employeeFor(const QString& workplace) const;
  // Tests move the clock.
  void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }

 private:
  struct Voucher {
    QString employee;
    QDateTime at;
  };
  mutable QMutex mutex_;
  QHash<QString, Voucher> byWorkplace_;
  std::function<QDateTime()> now_ = [] { return QDateTime::currentDateTimeUtc(); };
};
