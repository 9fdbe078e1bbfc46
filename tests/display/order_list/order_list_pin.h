#pragma once

#include <QStringList>

#include "domain/rights/access_pin_port.h"

// Grants or refuses every access check and keeps the rights asked for, the
// rights of one check joined by "+".
class OrderListRecordingPin : public AccessPinPort {
 public:
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions) override {
    QStringList names;
    for (const ApplicationRightModel* right : rights) names << right->rightname;
    asked << names.join(u'+');
    co_return grant;
  }
  bool grant = true;
  QStringList asked;
};
