#pragma once

// Whether a print is running: raised when a job is queued or a drain or
// drawer opening starts, lowered when the job is done. The queue drains do
// not start while it is raised. The shell holds the one instance.
class PrintBusyFlag {
 public:
  bool isPrinting() const { return printing_; }
  void raise() { printing_ = true; }
  void lower() { printing_ = false; }

 private:
  bool printing_ = false;
};
