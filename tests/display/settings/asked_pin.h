#pragma once

#include <QStringList>

#include <vector>

#include "domain/rights/access_pin_port.h"

// The access PIN as the settings pages ask it: the rights, whether a PIN was
// demanded whatever the signed-in employee holds, and the answer.
class AskedPin : public AccessPinPort {
 public:
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions options) override {
    for (const ApplicationRightModel* right : rights) asked << right->rightname;
    demanded.push_back(options.askPassowrd);
    co_return grant;
  }
  bool grant = true;
  QStringList asked;
  std::vector<bool> demanded;
};
