#pragma once

#include <QHash>
#include <QString>

// The brake on guessing passwords at the local server's sign-in. Failed
// attempts are counted per source address and per login; from the fifth
// failure of either, the next attempt must wait 1 s, then 2 s, 4 s and so on
// up to 5 min, and an attempt made earlier is refused without looking at its
// password. A successful sign-in clears its address and login. Nothing is
// locked for good: the wait never passes 5 min, and a count that has rested
// for a day starts over. Times come from the process clock.
class SignInThrottle {
 public:
  static constexpr int kFreeFailures = 4;
  static constexpr qint64 kFirstWaitMs = 1'000;
  static constexpr qint64 kLongestWaitMs = 5 * 60 * 1'000;

  // Whether an attempt from `address` for `login` may be checked now.
  bool allows(const QString& address, const QString& login) const;
  void failed(const QString& address, const QString& login);
  void succeeded(const QString& address, const QString& login);

  // The one throttle of the process's local server.
  static SignInThrottle& instance();
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    int failures = 0;
    qint64 lastFailureMs = 0;
    qint64 blockedUntilMs = 0;
  };
  bool open(const QString& key, qint64 nowMs) const;
  void count(const QString& key, qint64 nowMs);
  void forgetRested(qint64 nowMs);

  QHash<QString, Entry> entries_;
};
