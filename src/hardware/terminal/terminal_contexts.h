#pragma once

#include <memory>

struct PaymentGatewayContext;
struct LanDeviceContext;
struct SdkChannelContext;
struct ForteContext;
struct Tap2PayContext;
class QrPaymentDialog;

// What the shell hands the providers' requests: each provider takes the
// contexts it needs. A context may be absent where nothing built it.
struct TerminalContexts {
  std::shared_ptr<const PaymentGatewayContext> gateway;
  std::shared_ptr<const LanDeviceContext> lan;
  std::shared_ptr<const SdkChannelContext> sdk;
  std::shared_ptr<const ForteContext> forte;
  std::shared_ptr<const Tap2PayContext> tap2pay;
  // The dialog that shows a QR code; absent: no code can be shown.
  std::shared_ptr<QrPaymentDialog> qrDialog;
};
