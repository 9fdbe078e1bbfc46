#pragma once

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
  }

 private:
  int running_ = 0;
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
