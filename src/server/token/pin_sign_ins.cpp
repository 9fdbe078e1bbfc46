/*
 * Remembers in memory which employees signed in at which workplace and answers whether a given
 * sign-in is still recent. note() writes and bounds the table, signedIn() reads it, and both
 * measure age on the same millisecond clock. An entry that has run out may stay stored; the age
 * test in signedIn() is what makes it stop counting.
 */
#include "server/token/pin_sign_ins.h"

#include <algorithm>

#include "core/clock.h"

namespace {

qint64 signInsNowMs() {
  return Clock::instance().nowMicros() / 1'000;
}

}  // namespace

void PinSignIns::note(const QString& workplace, const QString& employee) {
  if (workplace.isEmpty() || employee.isEmpty()) return;
  const qint64 now = signInsNowMs();
  if (!workplaces_.contains(workplace) && workplaces_.size() >= kMaxWorkplaces) {
    // The workplaces whose sign-ins all ran out make room first, then the
    // one whose latest sign-in is oldest.
    for (auto it = workplaces_.begin(); it != workplaces_.end();) {
      const bool current = std::any_of(it->begin(), it->end(),
                                       [now](const SignIn& signIn) { return now - signIn.atMs < kKeptMs; });
      it = current ? std::next(it) : workplaces_.erase(it);
    }
    if (workplaces_.size() >= kMaxWorkplaces) {
      auto oldest = workplaces_.begin();
      for (auto it = workplaces_.begin(); it != workplaces_.end(); ++it) {
        // back() is valid because note() never leaves a stored list empty, and it is the latest
        // sign-in because entries are appended.
        if (it->back().atMs < oldest->back().atMs) oldest = it;
      }
      workplaces_.erase(oldest);
    }
  }
  std::vector<SignIn>& signIns = workplaces_[workplace];
  // A repeated sign-in replaces the employee's earlier entry, so it renews the time without taking
  // a second place.
  signIns.erase(std::remove_if(signIns.begin(), signIns.end(),
                               [&employee](const SignIn& signIn) { return signIn.employee == employee; }),
                signIns.end());
  signIns.push_back({employee, now});  // the latest last
  // A ninth employee pushes out the oldest entry, even one still within its time.
  if (static_cast<int>(signIns.size()) > kPerWorkplace) signIns.erase(signIns.begin());
}

bool PinSignIns::signedIn(const QString& workplace, const QString& employee) const {
  if (workplace.isEmpty() || employee.isEmpty()) return false;
  const auto found = workplaces_.constFind(workplace);
  if (found == workplaces_.constEnd()) return false;
  const qint64 now = signInsNowMs();
  return std::any_of(found->begin(), found->end(), [&](const SignIn& signIn) {
    return signIn.employee == employee && now - signIn.atMs < kKeptMs;
  });
}
