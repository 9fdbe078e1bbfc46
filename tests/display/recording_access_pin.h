#pragma once

#include <QStringList>

#include <vector>

#include "domain/rights/access_pin_port.h"

// The access PIN as a screen asks it: the rights asked, in turn, and the answer.
class RecordingAccessPin : public AccessPinPort {
 public:
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions options) override {
    for (const ApplicationRightModel* right : rights) asked << right->rightname;
    flags.push_back(options.flag);
    co_return grant;
  }
  bool grant = true;
  QStringList asked;
  std::vector<RightFlag> flags;  // the flag of each check
};
