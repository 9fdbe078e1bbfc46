#pragma once

#include <QHash>
#include <QString>

class QHostAddress;

// The one brake on guessing a secret at the local server: a sign-in's
// password, a workplace's password, a PIN. Failed checks are counted per
// source address, per token holder (whose token asks) and per target (whom
// the secret would open); from the fifth failure of any of them, the next
// check must wait 1 s, then 2 s, 4 s and so on up to 5 min, and a check made
// earlier is refused without looking at its secret. Nothing is locked for
// good: the wait never passes 5 min, and a count that has rested for a day
// starts over.
//
// A holder's or target's home (the address its token was last issued to)
// keeps an allowance of its own: a device that guesses with a till's token,
// or on a till's login, from elsewhere blocks the holder's counter for
// everyone else, while the till itself is counted only by its own failures
// at home. Kinds of secret count apart.
//
// The table stays bounded: a counter past its free failures holds until it
// has rested, so no flood of other failures evicts it, and the counters of
// holders and of targets that name someone are never evicted at all, nor
// shared: a flood of made-up names cannot hand them their free failures
// again (they are as many as the staff and workplaces). Times come from the
// process clock. Each local server keeps its own (AppLocalServer::
// signInThrottle), which its sign-in routes are handed.
class SignInThrottle {
 public:
  static constexpr int kFreeFailures = 4;
  static constexpr qint64 kFirstWaitMs = 1'000;
  static constexpr qint64 kLongestWaitMs = 5 * 60 * 1'000;
  // The counters remembered at most, all kinds together.
  static constexpr int kMaxEntries = 4'096;
  // A forgiving kind's counters ease by one failure for every kPinForgiveMs
  // without a failure.
  static constexpr qint64 kPinForgiveMs = 10 * 60 * 1'000;

  struct Check {
    QString kind;
    QString address;
    // Whose token asks ("e:" or "w:" and the row's id); empty without one.
    QString holder;
    // Whom the secret would open; empty when it names nobody before it is
    // checked (a PIN).
    QString target;
    // The target names an employee or workplace: its counter is kept.
    bool knownTarget = false;
    // A PIN names nobody before it is checked and whoever knows one passes
    // a check at will: a right one clears nothing, and quiet time alone
    // eases the counters.
    bool forgiving = false;
  };
  bool allows(const Check& check) const;
  void failed(const Check& check);
  // Clears the address and the target, for kinds that are not forgiving.
  void succeeded(const Check& check);
  // Where `party` (a holder or target) was last issued a token.
  void settle(const QString& party, const QString& address);

  // The terminal sign-in: counted per address and per login.
  static Check signIn(const QString& address, const QString& login, bool known = false);
  bool allows(const QString& address, const QString& login) const { return allows(signIn(address, login)); }
  // `known`: the login names an employee or workplace that may sign in.
  void failed(const QString& address, const QString& login, bool known = false) {
    failed(signIn(address, login, known));
  }
  void succeeded(const QString& address, const QString& login) { succeeded(signIn(address, login)); }

  // PIN checks of client terminals, per address and per token holder.
  static Check pin(const QString& address, const QString& holder);
  bool allowsPin(const QString& address, const QString& holder) const { return allows(pin(address, holder)); }
  void pinFailed(const QString& address, const QString& holder) { failed(pin(address, holder)); }

  // The address as the counters key it: an IPv4 peer reads the same
  // whether it came over IPv4 or IPv6.
  static QString addressOf(const QHostAddress& peer);

  void clear() {
    entries_.clear();
    homes_.clear();
  }
  // The counters remembered now.
  int counters() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    int failures = 0;
    qint64 lastFailureMs = 0;
    qint64 blockedUntilMs = 0;
    bool kept = false;       // a holder's, a known target's or a home's
    bool forgiving = false;  // eases with time
  };
  bool open(const QString& key, qint64 nowMs) const;
  // Whether the party's counter lets the check through: open, or blocked
  // while the check comes from the party's home, whose own counter is open.
  bool partyOpen(const Check& check, const QString& party, bool kept, qint64 nowMs) const;
  void count(const QString& key, qint64 nowMs, bool kept, bool forgiving);
  void countParty(const Check& check, const QString& party, bool kept, qint64 nowMs);
  void makeRoom(qint64 nowMs);
  // The counter a failure of `key` goes to: its own, or the shared overflow
  // counter when the table is full of holding counters.
  QString counted(const QString& key, bool kept = false) const;
  bool atHome(const Check& check, const QString& party) const;

  static inline const QString kOverflowKey = QStringLiteral("*");
  QHash<QString, Entry> entries_;
  QHash<QString, QString> homes_;
};
