#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

#include <chrono>
#include <functional>

#include "data/db/dio_client.h"
#include "data/sources/remote/remote_db.h"
#include "simulated_back_office.h"
#include "ui_kit/forms/form_machine.h"
#include "wait_bound.h"

// The simulated back office holding its answer to each of `paths` for
// `heldMs` (and then refusing the write), while an editor waits `waitMs` for
// an answer. The time-out a form shows is the forms' own; this only shortens
// it so that a test need not wait half a minute. When it goes, the late
// answers are in and the paths answer as before.
class HeldBackOffice {
 public:
  HeldBackOffice(SimulatedBackOffice& server, QStringList paths, int heldMs = 1200, int waitMs = 200)
      : server_(server), paths_(std::move(paths)) {
    FormWrites::answerWait = std::chrono::milliseconds(waitMs);
    for (const QString& path : paths_) {
      server_.on(path, [this, heldMs](const RecordedRequest&) {
        ++held;
        ScriptedReply late = ScriptedReply::ofJson(Json{{"error", "500"}, {"message", "held"}});
        late.delayMs = heldMs;
        return late;
      });
    }
  }
  ~HeldBackOffice() {
    waitUntilHolds([] { return RemoteDB::instance().requestsInFlight() == 0; });
    QTest::qWait(50);
    if (settled) waitUntilHolds(settled);
    for (const QString& path : paths_) server_.removeHandler(path);
    FormWrites::answerWait = was_;
  }
  HeldBackOffice(const HeldBackOffice&) = delete;
  HeldBackOffice& operator=(const HeldBackOffice&) = delete;

  // The requests the back office held so far.
  int held = 0;
  // Whether the machines that took the late answers are done with it; the
  // held answers go only once it holds.
  std::function<bool()> settled;

 private:
  SimulatedBackOffice& server_;
  QStringList paths_;
  std::chrono::milliseconds was_ = FormWrites::answerWait;
};

// The forms' wait shortened for as long as it lives, so that a test need
// not wait half a minute for a time-out.
struct ShortFormWait {
  explicit ShortFormWait(std::chrono::milliseconds wait) { FormWrites::answerWait = wait; }
  ~ShortFormWait() { FormWrites::answerWait = was; }
  ShortFormWait(const ShortFormWait&) = delete;
  ShortFormWait& operator=(const ShortFormWait&) = delete;
  std::chrono::milliseconds was = FormWrites::answerWait;
};

// What a form says when the back office held its write past the wait.
inline QString heldBackOfficeText() {
  return QStringLiteral("Cannot reach the back office: the server did not answer in time.");
}
