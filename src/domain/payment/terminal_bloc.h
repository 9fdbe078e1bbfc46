#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_payment_device.h"
#include "data/repositories/orders_repository.h"
#include "domain/order/split_check.h"
#include "domain/payment/fiscal_types.h"
#include "domain/payment/payment_failure.h"
#include "domain/payment/terminal_operation.h"
#include "domain/payment/terminal_payment_request.h"
#include "domain/payment/terminal_ports.h"
#include "domain/payment/terminal_provider_facts.h"
#include "domain/rights/application_rights.h"

class AddRemoteImage;
class Clock;
class ApprovedPaymentJournal;
class GetDChanges;
class GetLocalFiscalization;
class GetPaymentDevices;
class GetRemoteBatch;
class GetRemoteOrder;
class OrderMath;
class OrderReasonsWriter;
class UpdateRemoteOrder;
struct CalculateOrderModel;

struct TerminalInit {};
struct TerminalCancel {};
struct TerminalPaymentCard : TerminalPaymentRequest {
  bool isPayHere = false;
};
struct TerminalPaymentCash : TerminalPaymentRequest {};
struct TerminalVoid : TerminalPaymentRequest {
  bool isDialogSuccess = false;
  bool isDialogSkip = false;
};
struct TerminalRefund : TerminalPaymentRequest {
  bool isDialogSuccess = false;
};
struct TerminalPartRefund : TerminalPaymentRequest {};
struct TerminalTips : TerminalPaymentRequest {
  bool isDialogSkip = false;
};
struct TerminalPaymentReport {};
struct TerminalReportX {};
struct TerminalReportZ {};
struct TerminalCloseShift {
  bool skipFiscal = false;
  std::vector<SPaymentDevice> skip;
};
struct TerminalCloseBatch {
  std::optional<SPaymentDevice> paymentDevice;
};
struct TerminalBatchInfo {
  std::optional<SPaymentDevice> paymentDevice;
};
struct TerminalCustomerScreenPaymentFailed {
  QString sender;  // the push-server token of the connection it came on
};
struct TerminalCustomerScreenPayCompleted {
  QString orderid;
  QString sender;
};

using TerminalEvent =
    std::variant<TerminalInit, TerminalCancel, TerminalPaymentCard, TerminalPaymentCash, TerminalTips, TerminalRefund,
                 TerminalPartRefund, TerminalVoid, TerminalPaymentReport, TerminalReportX, TerminalReportZ,
                 TerminalCloseShift, TerminalCloseBatch, TerminalBatchInfo, TerminalCustomerScreenPaymentFailed,
                 TerminalCustomerScreenPayCompleted>;

enum class TerminalBlocStatus {
  initial,
  loading,
  success,
  failed,
  cancel,
  completed,
  dialog,
  warningDialog,
  waitCustomerScreen,
  customerScreenPayCompleted,
  customerScreenPaymentFailed,
};

struct TerminalState {
  TerminalBlocStatus status = TerminalBlocStatus::initial;
  std::optional<QString> terminalType;
  std::optional<QString> terminalName;
  // error, errorMessage, loadingText and failure belong to one emission only.
  std::optional<QString> error;
  std::optional<QString> errorMessage;
  std::optional<QString> loadingText;
  // Why a failed or cancelled operation ended, when a device said why.
  std::optional<PaymentFailureKind> failure;
  bool autoPrintCheck = false;
  bool isFiscalization = false;
  QString paymendId;
  QString pricetypeid;
  std::optional<AOrder> order;
  bool fromTips = false;
  bool fromRefund = false;
  std::optional<QString> paymantData;
  bool withRouteToTips = false;
  std::optional<SPaymentDevice> paymentDevice;
  bool skipTerminal = false;
  bool skipFiscal = false;

  // The next state: the one-shot texts start empty, the rest is kept.
  TerminalState next(TerminalBlocStatus nextStatus) const;
};

// The one state machine behind the terminal payment screen: card and cash
// payments, voids, refunds, tip changes, batch and shift closes and the
// fiscal reports, each run on the card terminal and the cash-register
// service and recorded with the order.
//
//   initial -> loading -> success -> completed            (stored)
//           -> dialog -> (same event, confirmed) -> loading ...
//           -> warningDialog -> (same event, skipped) -> loading ...
//           -> waitCustomerScreen -> customerScreenPayCompleted | customerScreenPaymentFailed
//   any step -> failed | cancel
//
// A batch close first asks for ApplicationRights::closeBatchRights (the
// access PIN when the signed-in employee lacks them) and without them ends
// in cancel, before the card terminal hears of it.
//
// Card payments run one at a time; every other event as it comes. An
// approved payment is written to the request log before it is stored and
// marked stored after, so a payment whose store never finished is recorded
// once on the next start (recoverApprovedPayments).
struct SettingsOrder;

class TerminalBloc : public Bloc<TerminalEvent, TerminalState> {
 public:
  struct Services {
    std::shared_ptr<TerminalSession> session;
    std::shared_ptr<UpdateRemoteOrder> updateOrder;
    std::shared_ptr<OrderOutChannel> orderOut;
    std::function<QCoro::Task<std::optional<SClient>>(QString)> client;
    std::shared_ptr<GetPaymentDevices> paymentDevices;
    std::shared_ptr<AddRemoteImage> addImage;
    std::shared_ptr<GetRemoteOrder> getOrder;
    std::shared_ptr<GetRemoteBatch> batch;
    std::shared_ptr<GetLocalFiscalization> fiscalization;
    std::shared_ptr<GetDChanges> shifts;
    std::shared_ptr<OrderMath> orderMath;
    // The card terminals: one operation per request.
    TerminalOperations terminals;
    TerminalProviderFacts providerFacts;
    FiscalSend fiscalSend;
    std::shared_ptr<TerminalPrinting> printing;
    std::shared_ptr<OrderReasonsWriter> reasons;
    std::shared_ptr<TerminalSocket> socket;
    std::shared_ptr<TerminalReports> reports;
    std::shared_ptr<ApprovedPaymentJournal> journal;
    // The fee title of the lines (the order's fee names).
    std::function<QCoro::Task<QString>(std::vector<TOrder>)> feesName;
    // The first tip preset for a tip typed on the terminal (percent -1).
    std::function<QCoro::Task<std::optional<QString>>()> terminalTipId;
    // The device's open batch by the terminal's own payment rows; without
    // it a batch report holds the provider's figures alone.
    std::function<QCoro::Task<OpenBatchFigures>(QString deviceId)> openBatch;
    // How many times an approved payment's store is tried before it is left
    // to the recovery at the next start.
    int storeAttempts = 3;
    // Times the pauses between shown steps; the process clock without one.
    std::shared_ptr<Clock> clock;
    // True when the signed-in employee holds every right or an access PIN
    // typed now grants them (the shell's access-PIN port); without one only
    // the employee's own rights count and no PIN is asked for.
    std::function<QCoro::Task<bool>(RightRefs)> askAccess;
  };

  explicit TerminalBloc(Services services, QObject* parent = nullptr);
  ~TerminalBloc() override;

  bool isPayHere() const { return isPayHere_; }

  // The receipt copies and tip prompts of the settings scope made last; none
  // before one was made.
  const std::shared_ptr<SettingsOrder>& orderSettings() const { return orderSettings_; }
  void setOrderSettings(std::shared_ptr<SettingsOrder> settings) { orderSettings_ = std::move(settings); }

  // Stores every payment the terminal approved whose store did not finish.
  // The count of payments recorded now.
  QCoro::Task<int> recoverApprovedPayments();

  // The error text of a device that this workstation does not use.
  QCoro::Task<QString> notConfiguredText(QString errorText, std::optional<SPaymentDevice> device);

 private:
  struct TailArgs {
    bool fromRefund = false;
    bool fromTips = false;
    bool orderOutAtOnce = false;
    std::vector<TOrderPriceType> payments;
    QString pricetypeid;
    std::vector<TOrderDiscounts> discounts;
    std::vector<Json> rTableDetails;
    // The lines the paying screen had as never sent to the kitchen: of
    // these alone the payment may change the kitchen state.
    QSet<QString> unsent;
  };

  QCoro::Task<> onInit(const TerminalInit& event, Emit& out);
  QCoro::Task<> onCancel(const TerminalCancel& event, Emit& out);
  QCoro::Task<> onPaymentCard(const TerminalPaymentCard& event, Emit& out);
  QCoro::Task<> onPaymentCash(const TerminalPaymentCash& event, Emit& out);
  QCoro::Task<> onTips(const TerminalTips& event, Emit& out);
  QCoro::Task<> onRefund(const TerminalRefund& event, Emit& out);
  QCoro::Task<> onPartRefund(const TerminalPartRefund& event, Emit& out);
  QCoro::Task<> onVoid(const TerminalVoid& event, Emit& out);
  QCoro::Task<> onPaymentReport(const TerminalPaymentReport& event, Emit& out);
  QCoro::Task<> onReportX(const TerminalReportX& event, Emit& out);
  QCoro::Task<> onReportZ(const TerminalReportZ& event, Emit& out);
  QCoro::Task<> onCloseShift(const TerminalCloseShift& event, Emit& out);
  QCoro::Task<> onCloseBatch(const TerminalCloseBatch& event, Emit& out);
  QCoro::Task<> onBatchInfo(const TerminalBatchInfo& event, Emit& out);
  QCoro::Task<> onCustomerScreenFailed(const TerminalCustomerScreenPaymentFailed& event, Emit& out);
  QCoro::Task<> onCustomerScreenCompleted(const TerminalCustomerScreenPayCompleted& event, Emit& out);

  QCoro::Task<> cardPayment(TerminalPaymentCard event, Emit& out);
  QCoro::Task<> cashPayment(TerminalPaymentCash event, Emit& out);
  QCoro::Task<bool> voidPayment(TerminalVoid event, Emit& out);
  QCoro::Task<bool> refundPayment(TerminalRefund event, Emit& out);
  QCoro::Task<bool> partRefund(TerminalPartRefund event, Emit& out);
  QCoro::Task<> adjustTips(TerminalTips event, Emit& out);
  QCoro::Task<> closeShift(TerminalCloseShift event, Emit& out);
  QCoro::Task<> closeBatch(TerminalCloseBatch event, Emit& out);
  // The open batch of `device` by this terminal's rows; none when unknown
  // (a failed read is logged and never stops the close).
  QCoro::Task<std::optional<OpenBatchFigures>> ownBatch(SPaymentDevice device);
  QCoro::Task<> fiscalReport(TFiscalOperation operation, Emit& out);
  QCoro::Task<> batchInfo(TerminalBatchInfo event, Emit& out);

  // The shared order tail: stores the order after an operation and says
  // what follows.
  // True when the order was stored.
  QCoro::Task<bool> updatingOrder(AOrder order, TailArgs args, Emit& out);
  QCoro::Task<bool> runTail(AOrder& order, const TailArgs& args, Emit& out);
  QCoro::Task<> pushOrderOut(AOrder order);
  // The stored order, or the failure a user reads.
  QCoro::Task<Outcome<AOrder>> store(AOrder& order, const TailArgs& args);

  QCoro::Task<TerminalResult> sendTerminal(TerminalData data);
  // A payment type that is not the card type and has no device of its own
  // (a voucher, a check) is taken on the operator's word, as cash is; its
  // reversal likewise, unless a device's data is stored with it.
  bool takenByHand(const TerminalPaymentRequest& request) const;
  QCoro::Task<FiscalResult> sendFiscal(TFiscalOperation operation, std::optional<AOrder> order,
                                       std::optional<Json> paymentData, double amount);
  QCoro::Task<DOrder> freshHeader(QString orderId);
  QCoro::Task<> sendFailedMessage(const AOrder& order);
  QCoro::Task<> wait(qint64 ms);
  QCoro::Task<bool> shiftOrBatchClosed(const std::optional<TOrderPriceType>& payment);
  // The running operation of this kind and row: a second one is refused.
  bool claim(const QString& key);
  void release(const QString& key);

  std::optional<QString> splitLabel(const std::optional<SplitCheck>& check, double amount) const;
  static void mergeTaxes(AOrder& order, const CalculateOrderModel& model);
  double round(double amount) const;
  void fail(Emit& out, const QString& message);
  static QCoro::Task<> log(std::exception_ptr error, const char* method);
  // Runs one handler's work; a failure is logged under `method` and shown
  // as the failed state, after `onFailure` when one is given.
  QCoro::Task<> guarded(Emit& out, const char* method, std::function<QCoro::Task<>()> work,
                        std::function<QCoro::Task<>()> onFailure = nullptr);

  // The steps every operation shows the same way.
  // Runs the reversal of one stored payment: while it runs, and once it went
  // through, another for the same `key` is dropped. `work` says whether it
  // went through.
  QCoro::Task<> reverseOnce(Emit& out, QString key, const char* method, std::function<QCoro::Task<bool>()> work);
  // The operator's confirmation of a reversal.
  void askConfirmation(Emit& out, std::u16string_view question);
  // Waiting on the card terminal or the cash register named.
  void showWaiting(Emit& out, std::u16string_view text, const QString& type, const QString& name);
  // True when the operation ends here: the screen has gone, or the terminal
  // refused. A refusal without an error is the operator's cancel; one with an
  // error fails, the text extended for a device this workstation does not use.
  QCoro::Task<bool> terminalRefused(const TerminalResult& result, const std::optional<SPaymentDevice>& device,
                                    QString deviceName, Emit& out);
  void showApproved(Emit& out, const TerminalResult& result, const QString& deviceName);
  // True when the cash register refused: a cancel without a text, otherwise
  // a failure with it.
  bool fiscalRefused(Emit& out, const FiscalResult& fiscal);
  // A step that `name` (the cash register or the interface) has done.
  void showDone(Emit& out, const QString& name);
  // Runs a fiscal report on the register `name` and prints it. False when
  // the screen has gone or the register refused, shown as failed and, when
  // `skippable`, offering to go on without it.
  QCoro::Task<bool> fiscalDayReport(TFiscalOperation operation, QString name, bool skippable, Emit& out);

  Services services_;
  bool isPayHere_ = false;
  std::shared_ptr<SettingsOrder> orderSettings_;
  // The terminal of the last started operation; TerminalCancel disconnects it.
  std::shared_ptr<TerminalOperation> current_;
  // The customer-display payment awaiting its completion message.
  std::optional<QString> awaitingDisplayOrder_;
  QSet<QString> running_;
  // Devices whose batch the shift close of this screen visit has closed.
  QSet<QString> closedInShift_;
};
