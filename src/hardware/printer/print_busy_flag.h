#pragma once

#include <QTimer>

#include <functional>
#include <utility>

// Whether a print is running: raised when a job is queued or a drain or
// drawer opening starts, lowered when the job is done. The queue drains do
// not start while it is raised. Prints overlap (a queued job's dispatch runs
// on while the next job is queued), so the flag counts them and stays up
// until the last one ends. The shell holds the one instance.
class PrintBusyFlag {
 public:
  bool isPrinting() const { return running_ > 0; }
  void raise() { ++running_; }
  void lower() {
    if (running_ > 0) --running_;
    if (running_ > 0 || !afterPrints_) return;
    // Started from the event loop: the flag often comes down in the middle
    // of the print that ends.
    QTimer::singleShot(0, std::exchange(afterPrints_, {}));
  }
  // Runs `work` once the prints running now have ended (at once when none
  // runs). Work already waiting is kept: one run serves every notice.
  void afterPrints(std::function<void()> work) {
    if (!isPrinting()) {
      work();
      return;
    }
    if (!afterPrints_) afterPrints_ = std::move(work);
  }

 private:
  int running_ = 0;
  std::function<void()> afterPrints_;
};

// One print's share of the flag: raised while the holder lives, lowered at
// release() or when the holder goes, whichever comes first, however the
// print ends. Moving it hands the print on to whoever finishes it.
class PrintBusyHold {
 public:
  explicit PrintBusyHold(PrintBusyFlag& flag) : flag_(&flag) { flag.raise(); }
  PrintBusyHold(PrintBusyHold&& other) noexcept : flag_(std::exchange(other.flag_, nullptr)) {}
  PrintBusyHold(const PrintBusyHold&) = delete;
  PrintBusyHold& operator=(const PrintBusyHold&) = delete;
  PrintBusyHold& operator=(PrintBusyHold&&) = delete;
  ~PrintBusyHold() { release(); }

  void release() {
    if (PrintBusyFlag* flag = std::exchange(flag_, nullptr)) flag->lower();
  }

 private:
  PrintBusyFlag* flag_;
};
