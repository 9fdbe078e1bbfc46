#pragma once

#include <optional>

#include "display/receipt_options/receipt_options_bloc.h"
#include "domain/payment/terminal_fixture.h"

// The receipt-options state machine over the simulated back office's short
// link, e-mail and SMS, with the customer, the fiscal sale and the display
// pairing under the test's hand.
class ReceiptOptionsFixture : public TerminalBlocTest {
 protected:
  ReceiptOptionsBloc::Services receiptOptionsServices() {
    ReceiptOptionsBloc::Services s;
    s.client = [this](QString) -> QCoro::Task<std::optional<SClient>> { co_return std::optional<SClient>(customer); };
    s.shortlink = sl<GetOrderShortlink>();
    s.sendEmail = sl<SendEmail>();
    s.sendSms = sl<SendSMS>();
    s.salesPointKnown = []() -> QCoro::Task<bool> { co_return true; };
    s.fiscalSale = [this](AOrder) -> QCoro::Task<FiscalResult> {
      ++fiscalSales;
      FiscalResult done;
      done.result = TransactionKassaResult::success;
      co_return done;
    };
    s.customerScreenPaired = [this] { return paired; };
    return s;
  }

  std::optional<SClient> customer;
  bool paired = false;
  int fiscalSales = 0;
};
