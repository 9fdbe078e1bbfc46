#pragma once

#include "platform/code_push/code_push_updater.h"

// This platform has no code-push service: every track is up to date and
// nothing is ever installed.
class StandInCodePushUpdater : public CodePushUpdater {
 public:
  QCoro::Task<bool> isOutdated(QString /*track*/) override { co_return false; }
  QCoro::Task<bool> downloadUpdate(QString /*track*/) override { co_return false; }
};
