#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_client.h"
#include "domain/payment/fiscal_types.h"

class GetOrderShortlink;
class SendEmail;
class SendSMS;

enum class ReceiptOptionsBlocStatus { initial, loading, completed, failed, waitCustomerScreen, customerScreenReceiptSelected };

struct ReceiptOptionsState {
  ReceiptOptionsBlocStatus status = ReceiptOptionsBlocStatus::initial;
  std::optional<AOrder> order;
  std::optional<QString> error;
  QString email;
  QString phone;
  // The route's offer of a fiscal receipt; never read as "done".
  bool fiscalize = false;
  // Set only by a fiscal sale that succeeded.
  bool fiscalized = false;
  QString link;
  QString paymentId;
  // Where the last receipt went, and how many have gone, so that the page
  // says so after each one.
  QString sentTo;
  int sends = 0;
};

struct ReceiptOptionsLoad {
  AOrder order;
  bool fiscalization = false;
  QString paymentId;
  bool autoPrint = false;
  bool paidHere = false;
};
struct ReceiptOptionsEmailChanged {
  QString text;
};
struct ReceiptOptionsPhoneChanged {
  QString text;
};
struct ReceiptOptionsSubmit {};
struct ReceiptOptionsFiscalize {};
struct ReceiptOptionsSendEmail {};
struct ReceiptOptionsSendSms {};
struct ReceiptOptionsChooseYourself {};
struct ReceiptOptionsCustomerScreenReceiptSelected {};

using ReceiptOptionsEvent =
    std::variant<ReceiptOptionsLoad, ReceiptOptionsEmailChanged, ReceiptOptionsPhoneChanged, ReceiptOptionsSubmit,
                 ReceiptOptionsFiscalize, ReceiptOptionsSendEmail, ReceiptOptionsSendSms,
                 ReceiptOptionsChooseYourself, ReceiptOptionsCustomerScreenReceiptSelected>;

// How the receipt of a paid order reaches the customer. One instance serves
// every receipt, so e-mail and phone may carry over between receipts of the
// same customer, never to another customer.
//
// Lives per employee: the application shell holds it among the signed-in
// employee's state machines and closes it at sign-out; each receipt page's
// controller shares it.
class ReceiptOptionsBloc : public Bloc<ReceiptOptionsEvent, ReceiptOptionsState> {
 public:
  struct Services {
    std::function<QCoro::Task<std::optional<SClient>>(QString)> client;
    std::shared_ptr<GetOrderShortlink> shortlink;
    std::shared_ptr<SendEmail> sendEmail;
    std::shared_ptr<SendSMS> sendSms;
    // Whether the sales point of the stored "apid" is known here.
    std::function<QCoro::Task<bool>()> salesPointKnown;
    // A fiscal sale of the order, no payment data, amount 0.
    std::function<QCoro::Task<FiscalResult>(AOrder)> fiscalSale;
    // The paired customer display is open and this workplace is paired.
    std::function<bool()> customerScreenPaired;
  };

  explicit ReceiptOptionsBloc(Services services, QObject* parent = nullptr);

  // Refund lines folded into the line they refuse, first-seen order kept.
  static std::vector<TOrder> reorderedItems(std::vector<TOrder> lines);

 private:
  QCoro::Task<> onLoad(const ReceiptOptionsLoad& event, Emit& out);
  QCoro::Task<> onSubmit(const ReceiptOptionsSubmit& event, Emit& out);
  QCoro::Task<> onFiscalize(const ReceiptOptionsFiscalize& event, Emit& out);
  QCoro::Task<> onSendEmail(const ReceiptOptionsSendEmail& event, Emit& out);
  QCoro::Task<> onSendSms(const ReceiptOptionsSendSms& event, Emit& out);
  // Both return the failure text, empty on success or when nothing was sent.
  QCoro::Task<QString> sendEmail(ReceiptOptionsState state);
  QCoro::Task<QString> sendSms(ReceiptOptionsState state);

  Services services_;
};
