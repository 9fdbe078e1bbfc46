#include "server/token/sign_in_throttle.h"

#include <algorithm>

#include "core/clock.h"

namespace {

constexpr qint64 kThrottleRestMs = 24LL * 60 * 60 * 1'000;
// Past this many remembered addresses and logins the rested ones are
// forgotten, so that made-up logins cannot fill the memory.
constexpr int kThrottleEntries = 4'096;

qint64 throttleNowMs() {
  return Clock::instance().nowMicros() / 1'000;
}

QString throttleAddressKey(const QString& address) {
  return QStringLiteral("a:") + address;
}

QString throttleLoginKey(const QString& login) {
  return QStringLiteral("l:") + login.toUpper();
}

}  // namespace

SignInThrottle& SignInThrottle::instance() {
  static SignInThrottle throttle;
  return throttle;
}

bool SignInThrottle::open(const QString& key, qint64 nowMs) const {
  const auto found = entries_.constFind(key);
  return found == entries_.constEnd() || found->blockedUntilMs <= nowMs;
}

bool SignInThrottle::allows(const QString& address, const QString& login) const {
  const qint64 now = throttleNowMs();
  return open(throttleAddressKey(address), now) && open(throttleLoginKey(login), now);
}

void SignInThrottle::count(const QString& key, qint64 nowMs) {
  Entry& entry = entries_[key];
  if (entry.failures > 0 && nowMs - entry.lastFailureMs > kThrottleRestMs) entry = Entry();
  ++entry.failures;
  entry.lastFailureMs = nowMs;
  if (entry.failures <= kFreeFailures) return;
  const int doublings = std::min(entry.failures - kFreeFailures - 1, 20);
  const qint64 wait = std::min(kFirstWaitMs << doublings, kLongestWaitMs);
  entry.blockedUntilMs = nowMs + wait;
}

void SignInThrottle::forgetRested(qint64 nowMs) {
  if (entries_.size() < kThrottleEntries) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->blockedUntilMs <= nowMs && nowMs - it->lastFailureMs > kLongestWaitMs)
      it = entries_.erase(it);
    else
      ++it;
  }
  // Still full: the logins go, the addresses stay counted.
  if (entries_.size() < kThrottleEntries) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it.key().startsWith(QLatin1String("l:")))
      it = entries_.erase(it);
    else
      ++it;
  }
}

void SignInThrottle::failed(const QString& address, const QString& login) {
  const qint64 now = throttleNowMs();
  forgetRested(now);
  count(throttleAddressKey(address), now);
  count(throttleLoginKey(login), now);
}

void SignInThrottle::succeeded(const QString& address, const QString& login) {
  entries_.remove(throttleAddressKey(address));
  entries_.remove(throttleLoginKey(login));
}
