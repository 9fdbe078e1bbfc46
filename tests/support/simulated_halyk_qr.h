#pragma once

#include <QString>

#include <functional>
#include <memory>

class SimulatedBackOffice;

// The back office's QR payment endpoints as a test scripts them:
// "/halykQRGetQR" hands out `qr`, "/halykQRGetStatus" answers "PAID" from
// poll `paidAt` on (never when it is 0) and unpaid before.
struct SimulatedHalykQr {
  QString qr = QStringLiteral("https://qr.test/pay/1");
  int paidAt = 0;
  // Runs as each poll arrives, before it is answered.
  std::function<void(int poll)> onPoll;
  int polls = 0;

  static std::shared_ptr<SimulatedHalykQr> serve(SimulatedBackOffice& server);
};
