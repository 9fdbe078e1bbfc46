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

QString throttleAddressKey(const QString& address) {
  return QStringLiteral("a:") + address;
}

QString throttleLoginKey(const QString& login) {
  return QStringLiteral("l:") + login.toUpper();
}

QString throttlePinAddressKey(const QString& address) {
  return QStringLiteral("pa:") + address;
}

QString throttlePinHolderKey(const QString& holder) {
  return QStringLiteral("ph:") + holder;
}

}  // namespace

bool SignInThrottle::open(const QString& key, qint64 nowMs) const {
  const auto found = entries_.constFind(key);
  return found == entries_.constEnd() || found->blockedUntilMs <= nowMs;
}

bool SignInThrottle::allows(const QString& address, const QString& login) const {
  const qint64 now = throttleNowMs();
  return open(counted(throttleAddressKey(address)), now) && open(counted(throttleLoginKey(login)), now);
}

void SignInThrottle::count(const QString& key, qint64 nowMs) {
  Entry& entry = entries_[key];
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

void SignInThrottle::failed(const QString& address, const QString& login, bool known) {
  const qint64 now = throttleNowMs();
  makeRoom(now);
  count(counted(throttleAddressKey(address)), now);
  makeRoom(now);
  const QString key = counted(throttleLoginKey(login), known);
  count(key, now);
  if (known) entries_[key].kept = true;
}

void SignInThrottle::succeeded(const QString& address, const QString& login) {
  entries_.remove(throttleAddressKey(address));
  entries_.remove(throttleLoginKey(login));
}

bool SignInThrottle::allowsPin(const QString& address, const QString& holder) const {
  const qint64 now = throttleNowMs();
  return open(counted(throttlePinAddressKey(address)), now) &&
         open(counted(throttlePinHolderKey(holder), true), now);
}

// The holders are as many as the staff and workplaces: their counters are
// kept like those of known logins.
void SignInThrottle::pinFailed(const QString& address, const QString& holder) {
  const qint64 now = throttleNowMs();
  makeRoom(now);
  const QString addressKey = counted(throttlePinAddressKey(address));
  entries_[addressKey].forgiving = addressKey != kOverflowKey;
  count(addressKey, now);
  makeRoom(now);
  const QString holderKey = counted(throttlePinHolderKey(holder), true);
  Entry& entry = entries_[holderKey];
  entry.kept = true;
  entry.forgiving = true;
  count(holderKey, now);
}

QString SignInThrottle::addressOf(const QHostAddress& peer) {
  bool mapped = false;
  const quint32 v4 = peer.toIPv4Address(&mapped);
  return mapped ? QHostAddress(v4).toString() : peer.toString();
}
