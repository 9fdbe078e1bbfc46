#pragma once

#include <QString>

// The employee's clock state as the PIN sign-in reads it: the clock-time
// machine of the terminal answers behind this, so the sign-in depends on no
// screen of its own.
enum class ClockStatus {
  loading,     // the employee's clock rows are being read
  clockedIn,   // working
  clockedOut,  // not working
  breakIn,     // on a break
  breakOut,    // back from a break, working
  failed,      // the read failed; the state is not known
};

class ClockStatusSource {
 public:
  virtual ~ClockStatusSource() = default;
  virtual ClockStatus clockStatus() const = 0;
  // Starts reading the employee's clock rows; does not wait for them.
  virtual void load(QString employeeId) = 0;
};
