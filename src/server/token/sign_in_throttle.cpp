#include "server/token/sign_in_throttle.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QHostAddress>

#include "core/clock.h"

namespace {

constexpr qint64 kThrottleRestMs = 24LL * 60 * 60 * 1'000;

qint64 throttleNowMs() {
  return Clock::instance().nowMicros() / 1'000;
}

QString counterKey(const QString& kind, const char* role, const QString& name) {
  return kind + QLatin1Char('|') + QLatin1String(role) + QLatin1Char('|') + name;
}

}  // namespace

bool SignInThrottle::open(const QString& key, qint64 nowMs) const {
  const auto found = entries_.constFind(key);
  return found == entries_.constEnd() || found->blockedUntilMs <= nowMs;
}

bool SignInThrottle::atHome(const Check& check, const QString& party) const {
  const auto home = homes_.constFind(party);
  return home != homes_.constEnd() && *home == check.address;
}

bool SignInThrottle::partyOpen(const Check& check, const QString& party, bool kept, qint64 nowMs) const {
  if (party.isEmpty()) return true;
  if (open(counted(counterKey(check.kind, "p", party), kept), nowMs)) return true;
  return atHome(check, party) && open(counterKey(check.kind, "home", party), nowMs);
}

bool SignInThrottle::allows(const Check& check) const {
  const qint64 now = throttleNowMs();
  return open(counted(counterKey(check.kind, "a", check.address)), now) &&
         partyOpen(check, check.holder, true, now) && partyOpen(check, check.target, check.knownTarget, now);
}

void SignInThrottle::count(const QString& key, qint64 nowMs, bool kept, bool forgiving) {
  Entry& entry = entries_[key];
  if (key != kOverflowKey) {
    entry.kept = entry.kept || kept;
    entry.forgiving = forgiving;
  }
  if (entry.failures > 0 && nowMs - entry.lastFailureMs > kThrottleRestMs)
    entry = Entry{0, 0, 0, entry.kept, entry.forgiving};
  if (entry.forgiving && entry.failures > 0) {
    const qint64 eased = (nowMs - entry.lastFailureMs) / kPinForgiveMs;
    entry.failures = static_cast<int>(std::max<qint64>(0, entry.failures - eased));
  }
  ++entry.failures;
  entry.lastFailureMs = nowMs;
  if (entry.failures <= kFreeFailures) return;
  const int doublings = std::min(entry.failures - kFreeFailures - 1, 20);
  const qint64 wait = std::min(kFirstWaitMs << doublings, kLongestWaitMs);
  entry.blockedUntilMs = nowMs + wait;
}

// A home's failures count on its own counter as well as the party's: the
// party's counter brakes everyone, the home's only the home.
void SignInThrottle::countParty(const Check& check, const QString& party, bool kept, qint64 nowMs) {
  if (party.isEmpty()) return;
  makeRoom(nowMs);
  count(counted(counterKey(check.kind, "p", party), kept), nowMs, kept, check.forgiving);
  if (atHome(check, party)) count(counterKey(check.kind, "home", party), nowMs, true, check.forgiving);
}

// A counter past its free failures holds until it has rested: a flood of
// made-up logins or addresses never empties it. Room is made from the oldest
// counters still within their free failures, known logins' never, a quarter
// of the table at a time; when fewer are left, new addresses and logins share one overflow
// counter, which brakes them all together.
void SignInThrottle::makeRoom(qint64 nowMs) {
  if (entries_.size() < kMaxEntries) return;
  std::vector<std::pair<qint64, QString>> free;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (nowMs - it->lastFailureMs > kThrottleRestMs) {
      it = entries_.erase(it);
      continue;
    }
    if (it->failures <= kFreeFailures && !it->kept && it.key() != kOverflowKey)
      free.emplace_back(it->lastFailureMs, it.key());
    ++it;
  }
  // Few free counters left: they stay (the newest of them may be a login
  // under attack), and newcomers go to the overflow counter.
  const size_t quarter = static_cast<size_t>(std::max(1, kMaxEntries / 4));
  if (entries_.size() < kMaxEntries || free.size() < quarter) return;
  // The oldest quarter goes at once, so that a flood does not sort on every failure.
  const size_t drop = quarter;
  std::partial_sort(free.begin(), free.begin() + static_cast<std::ptrdiff_t>(drop), free.end());
  for (size_t i = 0; i < drop; ++i) entries_.remove(free[i].second);
}

QString SignInThrottle::counted(const QString& key, bool kept) const {
  if (kept || entries_.contains(key) || entries_.size() < kMaxEntries) return key;
  return kOverflowKey;
}

void SignInThrottle::failed(const Check& check) {
  const qint64 now = throttleNowMs();
  makeRoom(now);
  count(counted(counterKey(check.kind, "a", check.address)), now, false, check.forgiving);
  countParty(check, check.holder, true, now);
  countParty(check, check.target, check.knownTarget, now);
}

void SignInThrottle::succeeded(const Check& check) {
  if (check.forgiving) return;
  entries_.remove(counterKey(check.kind, "a", check.address));
  if (check.target.isEmpty()) return;
  entries_.remove(counterKey(check.kind, "p", check.target));
  entries_.remove(counterKey(check.kind, "home", check.target));
}

// Homes are as many as the parties that were issued a token: the staff and
// the workplaces.
void SignInThrottle::settle(const QString& party, const QString& address) {
  if (party.isEmpty()) return;
  if (homes_.size() >= kMaxEntries && !homes_.contains(party)) homes_.clear();
  homes_.insert(party, address);
}

SignInThrottle::Check SignInThrottle::signIn(const QString& address, const QString& login, bool known) {
  return Check{QStringLiteral("login"), address, QString(), login.toUpper(), known, false};
}

SignInThrottle::Check SignInThrottle::pin(const QString& address, const QString& holder) {
  return Check{QStringLiteral("pin"), address, holder, QString(), false, true};
}

QString SignInThrottle::addressOf(const QHostAddress& peer) {
  bool mapped = false;
  const quint32 v4 = peer.toIPv4Address(&mapped);
  return mapped ? QHostAddress(v4).toString() : peer.toString();
}
