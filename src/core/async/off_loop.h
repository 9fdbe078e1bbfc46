#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

// Runs `work` on a worker thread of the global pool while the event loop
// goes on, and rethrows what it throws. `work` must touch nothing the event
// loop uses.
QCoro::Task<> runOffLoop(std::function<void()> work);
