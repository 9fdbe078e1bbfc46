#pragma once

#include <QStringList>

#include "domain/rights/access_pin_port.h"

// The access PIN as a screen asks it: the rights asked, in turn, and the answer.
class RecordingAccessPin : public AccessPinPort {
 public:
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions) override {
    for (const ApplicationRightModel* right : rights) asked << right->rightname;
    co_return grant;
  }
  bool grant = true;
  QStringList asked;
};
