#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

struct LocalServerServices;

// The local server's routes with the terminal's own preferences, push
// notices, read-only reader and back-office client.
namespace RegisterLocalServer {

std::shared_ptr<const LocalServerServices> services();
// Registers the route table on the process's local server (once).
void routes();
// A terminal that starts serving in the middle of the day takes the back
// office's open shift of its sales point with its orders, so that its
// clients find the day there and are never asked to open a shift beside
// it. A back office that does not answer leaves it to the first opening
// of a shift, which asks again.
QCoro::Task<> takeBackOfficeShift();

}  // namespace RegisterLocalServer
