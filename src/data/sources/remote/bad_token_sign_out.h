#pragma once

#include <qcoro/qcorotask.h>

class DioClient;
struct BadTokenFailure;

// What a rejected token ("error" "102" or "103" from the back office or the
// venue's server) sets off: the crash report (passwords masked), the
// signed-in employee cleared, every request in flight cancelled, the reset
// events, the socket closed, the "Authentication Error" dialog when a token
// was stored, and the database factory reset.
class BadTokenSignOut {
 public:
  static QCoro::Task<> handle(DioClient& client, BadTokenFailure failure);

  // The dialog text when the failure carries no reply message.
  static QString noReplyText() { return QStringLiteral("Error with status code 103 or 102"); }
};
