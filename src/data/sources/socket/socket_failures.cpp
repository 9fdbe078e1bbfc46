/*
 * Turns a run of failures into one error signal: the tally is a single process-wide variable, and
 * both the threshold and a success return it to zero, so current() reads 0 to 4.
 */
#include "data/sources/socket/socket_failures.h"

#include "core/status/status_notifier.h"

namespace {
int failures = 0;
}

namespace SocketFailures {

void count() {
  ++failures;
  if (failures >= kThreshold) {
    StatusNotifier::instance().setError();
    failures = 0;
  }
}

void reportSuccess() {
  failures = 0;
  StatusNotifier::instance().setSuccess();
}

int current() { return failures; }

void resetForTests() {
  failures = 0;
  StatusNotifier::instance().resetForTests();
}

}  // namespace SocketFailures
