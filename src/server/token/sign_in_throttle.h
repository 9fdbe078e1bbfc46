#pragma once

#include <QHash>
#include <QString>

class QHostAddress;

// The brake on guessing passwords at the local server's sign-in. Failed
// attempts are counted per source address and per login; from the fifth
// failure of either, the next attempt must wait 1 s, then 2 s, 4 s and so on
// up to 5 min, and an attempt made earlier is refused without looking at its
// password. A successful sign-in clears its address and login. Nothing is
// locked for good: the wait never passes 5 min, and a count that has rested
// for a day starts over. A login's counter holds whatever addresses the
// guesses come from, and no flood of other failures evicts a counter past
// its free failures (the table stays bounded). The counter of a login that
// names someone who may sign in is never evicted at all, nor shared: a flood
// of made-up logins cannot hand it its free failures again (such logins are
// as many as the staff and workplaces). Times come from the process clock.
// Each local server keeps its own (AppLocalServer::signInThrottle), which its
// sign-in route is handed.
class SignInThrottle {
 public:
  static constexpr int kFreeFailures = 4;
  static constexpr qint64 kFirstWaitMs = 1'000;
  static constexpr qint64 kLongestWaitMs = 5 * 60 * 1'000;
  // The counters remembered at most, addresses and logins together.
  static constexpr int kMaxEntries = 4'096;

  // Whether an attempt from `address` for `login` may be checked now.
  bool allows(const QString& address, const QString& login) const;
  // `known`: the login names an employee or workplace that may sign in.
  void failed(const QString& address, const QString& login, bool known = false);
  void succeeded(const QString& address, const QString& login);

  // PIN checks of client terminals, counted per address and per token holder
  // apart from the sign-in's counters. A PIN names nobody before it is
  // checked, and whoever knows one PIN passes a check at will: a right PIN
  // therefore clears nothing. Their counters ease with time alone, by one
  // failure for every kPinForgiveMs without a failure (and start over after
  // the same day's rest); the waits grow as the sign-in's do.
  static constexpr qint64 kPinForgiveMs = 10 * 60 * 1'000;
  bool allowsPin(const QString& address, const QString& holder) const;
  void pinFailed(const QString& address, const QString& holder);

  // The address as the counters key it: an IPv4 peer reads the same
  // whether it came over IPv4 or IPv6.
  static QString addressOf(const QHostAddress& peer);

  void clear() { entries_.clear(); }
  // The counters remembered now.
  int counters() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    int failures = 0;
    qint64 lastFailureMs = 0;
    qint64 blockedUntilMs = 0;
    bool kept = false;  // a known login's
    bool forgiving = false;  // a PIN check's: eases with time
  };
  bool open(const QString& key, qint64 nowMs) const;
  void count(const QString& key, qint64 nowMs);
  void makeRoom(qint64 nowMs);
  // The counter a failure of `key` goes to: its own, or the shared overflow
  // counter when the table is full of holding counters.
  QString counted(const QString& key, bool kept = false) const;

  static inline const QString kOverflowKey = QStringLiteral("o:");
  QHash<QString, Entry> entries_;
};
