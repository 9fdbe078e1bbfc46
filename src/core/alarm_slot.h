#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

#include "core/clock.h"

// An owner's one pending alarm: setting another replaces it, clear() and
// the owner's end release it, so that no timer or callback outlives the
// owner. The alarm that rings is kept through its ring, which may set the
// next one.
class AlarmSlot {
 public:
  AlarmSlot() = default;
  AlarmSlot(const AlarmSlot&) = delete;
  AlarmSlot& operator=(const AlarmSlot&) = delete;

  void set(Clock& clock, qint64 ms, std::function<void()> ring) {
    const quint64 serial = ++serial_;
    alarm_ = clock.alarm(ms, [this, serial, ring = std::move(ring)] {
      if (serial != serial_) return;
      ringing_ = std::move(alarm_);
      ring();
    });
  }
  void clear() {
    ++serial_;
    alarm_.reset();
  }
  bool pending() const { return alarm_ != nullptr; }

 private:
  std::unique_ptr<Clock::Alarm> alarm_;
  std::unique_ptr<Clock::Alarm> ringing_;
  quint64 serial_ = 0;
};
