#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/d_change.h"

class CreateRemoteTransaction;
class GetRemoteTransactions;
class KeptRecordsRepository;

// Clock events that could not reach the back office when they were tapped,
// kept in the local database with their own id and the time of the tap, and
// sent oldest first once it answers again. Each goes once: a row the back
// office already holds as its newest (a write whose answer was lost) is not
// written again.
//
// One per device, shared by the clock-time machine and the shell's retries.
class KeptClockEvents {
 public:
  struct Services {
    std::shared_ptr<KeptRecordsRepository> source;
    std::shared_ptr<CreateRemoteTransaction> createTransaction;
    std::shared_ptr<GetRemoteTransactions> transactions;
  };

  explicit KeptClockEvents(Services services);

  // True when the failure is the back office not answering at all (no
  // connection, no answer in time), not an answer that refused the call.
  static bool unreachable(std::exception_ptr failure);

  // Stores the row as it is (its id and time set by the caller).
  QCoro::Task<> keep(DURVTransaction row);
  // The employee's kept rows, oldest first.
  QCoro::Task<std::vector<DURVTransaction>> ofEmployee(QString employeeId);
  // Sends every kept row, oldest first, and stops at the first that does not
  // go through (the rest wait, in order, for the next attempt); the count
  // that left the terminal. A call while one is under way sends nothing.
  QCoro::Task<int> send();

  // Called after a send that stored at least one row, whoever ran it (a
  // screen's load, the work loop, the back office's return), while the
  // returned handle is held.
  std::shared_ptr<std::function<void()>> whenSent(std::function<void()> listener);

 private:
  Services s_;
  bool sending_ = false;
  std::vector<std::weak_ptr<std::function<void()>>> listeners_;
};
