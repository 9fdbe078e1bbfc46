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

  // Whether this build carries the service at all.
  virtual bool isAvailable() const { return false; }
  // The number of the patch running, 0 when none is.
  virtual int installedPatch() const { return 0; }

  // Whether `track` holds a patch newer than the one running.
  virtual QCoro::Task<bool> isOutdated(QString track) = 0;
  // Downloads and installs the newest patch of `track`; false when nothing
  // was installed.
  virtual QCoro::Task<bool> downloadUpdate(QString track) = 0;
};
