#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// The code-push update service: patches of the terminal published on a
// release track ("stable", "beta"). An implementation installs only a patch
// whose signature checks against the public key held in the setting it is
// given; anything else is refused, never run.
class CodePushUpdater {
 public:
  virtual ~CodePushUpdater() = default;

  // Whether `track` holds a patch newer than the one running.
  virtual QCoro::Task<bool> isOutdated(QString track) = 0;
  // Downloads and installs the newest patch of `track`; false when nothing
  // was installed.
  virtual QCoro::Task<bool> downloadUpdate(QString track) = 0;
};
