#pragma once

#include <QTest>

#include <gtest/gtest.h>

#include <source_location>

// How long a test waits for something that comes by itself (a reply, a
// machine's next state) before it counts it as never coming. A wait ends as
// soon as what it waits for holds, so the bound costs a passing case nothing;
// it leaves room for a machine loaded many times over, where an answer an
// idle machine gives in a tenth of a second can take tens of seconds.
inline constexpr int kWaitBoundMs = 60'000;

// Waits until `done` holds, at most the bound. A wait that runs out fails the
// case at `where` (by default the line that waited; a helper passes on its
// caller's), not at whatever the case reads next, and answers false.
template <typename Done>
bool waitUntilHolds(const Done& done, std::source_location where = std::source_location::current()) {
  if (QTest::qWaitFor([&] { return static_cast<bool>(done()); }, kWaitBoundMs)) return true;
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "the wait ran out";
  return false;
}
