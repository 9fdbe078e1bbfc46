#pragma once

#include <QStringList>
#include <QTest>

#include <deque>
#include <memory>
#include <vector>

#include "app/logging/logging_methods.h"
#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/db/local_db.h"
#include "data/repositories/api_request_repository.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/shifts_repository.h"
#include "domain/order/order_math.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/payment/approved_payment_journal.h"
#include "domain/payment/terminal_bloc.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/get_remote_batch.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/shifts/shift_use_cases.h"
#include "hardware/terminal/terminal.h"
#include "hardware/terminal/terminal_provider_answers.h"
#include "hardware/terminal/terminal_source.h"
#include "support/orders_back_office_fixture.h"

// Pauses between shown steps pass at once; the time asked is kept.
class InstantClock : public SystemClock {
 public:
  QCoro::Task<> sleep(qint64 ms) override {
    waits.push_back(ms);
    co_return;
  }
  std::vector<qint64> waits;
};

// A card terminal of a gateway provider that answers what the test queued
// (success with a batch block when nothing is queued) and keeps every
// request it was sent.
struct ScriptedTerminal {
  std::vector<TerminalData> sent;
  std::deque<TerminalResult> answers;
  // Thrown by the next requests before any answer, as a transport failure is.
  std::deque<std::exception_ptr> raises;

  static TerminalResult approved(AppTerminalTypeProvider provider, Json data = Json::object()) {
    TerminalResult r;
    r.result = TransactionResult::success;
    r.provider = provider;
    r.status = QStringLiteral("APPROVED");
    r.data = std::move(data);
    return r;
  }
};

class ScriptedSource : public TerminalSource {
 public:
  ScriptedSource(TerminalData& data, std::shared_ptr<ScriptedTerminal> script,
                 AppTerminalTypeProvider provider)
      : data_(data), script_(std::move(script)), provider_(provider) {}
  QCoro::Task<TerminalResult> send() override {
    script_->sent.push_back(data_);
    if (!script_->raises.empty()) {
      const std::exception_ptr raised = script_->raises.front();
      script_->raises.pop_front();
      std::rethrow_exception(raised);
    }
    if (!script_->answers.empty()) {
      TerminalResult r = script_->answers.front();
      script_->answers.pop_front();
      co_return r;
    }
    const QString key = providerKey(provider_);
    Json block{
        {transactionTypeName(data_.transactionType).toStdString(),
         Json{{"paymentDeviceId", json::utf8(data_.paymentDevice ? data_.paymentDevice->id : QString())},
              {"total", "10"}}}};
    co_return ScriptedTerminal::approved(provider_, Json{{json::utf8(key), block}});
  }

 private:
  TerminalData& data_;
  std::shared_ptr<ScriptedTerminal> script_;
  AppTerminalTypeProvider provider_;
};

class RecordingTerminalSession : public TerminalSession {
 public:
  QString cashId() const override { return cash; }
  QString slipId() const override { return slip; }
  bool tipUse() const override { return true; }
  bool tipAsk() const override { return ask; }
  bool autoPrintCheck() const override { return false; }
  QString orderoutId() const override { return orderout; }
  std::optional<QString> cashDiscountPercent() const override { return std::nullopt; }
  QString interfaceName() const override { return QStringLiteral("velmarpos"); }
  QString newId() override { return QStringLiteral("77") + QString::number(++issued); }
  int digits() const override { return 2; }
  bool isCustomerDisplay() const override { return false; }
  bool pairedDisplayOpen() const override { return displayOpen; }
  QString pairedDisplayToken() const override { return displayToken; }

  QString cash = QStringLiteral("1");
  QString slip = QStringLiteral("2");
  bool ask = false;
  QString orderout;
  bool displayOpen = false;
  QString displayToken;
  int issued = 0;
};

class RecordingPrinting : public TerminalPrinting {
 public:
  QCoro::Task<> kitchenTicket(QString orderId) override {
    calls << QStringLiteral("kitchen:") + orderId;
    co_return;
  }
  QCoro::Task<> openCashDrawer() override {
    calls << QStringLiteral("drawer");
    co_return;
  }
  QCoro::Task<> paymentReceipt(PaymentReceiptRequest request) override {
    calls << QStringLiteral("receipt");
    receipts.push_back(std::move(request));
    co_return;
  }
  QStringList calls;
  std::vector<PaymentReceiptRequest> receipts;
};

class RecordingOrderOut : public OrderOutChannel {
 public:
  QCoro::Task<> create(AOrder order, std::optional<SClient>) override {
    sent.push_back(std::move(order));
    co_return;
  }
  std::vector<AOrder> sent;
};

class RecordingSocket : public TerminalSocket {
 public:
  QCoro::Task<> send(Json data, QString status, Json details) override {
    // The channel's own failure when the back-office socket is down.
    if (closed) throw std::runtime_error("The socket channel is not open");
    sent.push_back({std::move(data), std::move(status), std::move(details)});
    co_return;
  }
  bool closed = false;
  struct Message {
    Json data;
    QString status;
    Json details;
  };
  std::vector<Message> sent;
};

class RecordingReports : public TerminalReports {
 public:
  QCoro::Task<> closeBatchReport(Json section, AppTerminalTypeProvider, bool batchInfo,
                                 std::optional<OpenBatchFigures> own) override {
    calls << (batchInfo ? QStringLiteral("batchInfo") : QStringLiteral("batchReport"));
    batches.push_back({std::move(section), own});
    co_return;
  }
  struct Batch {
    Json section;
    std::optional<OpenBatchFigures> own;
  };
  std::vector<Batch> batches;
  QCoro::Task<> fiscalReport(AppFiscalName service, Json) override {
    calls << QStringLiteral("fiscalReport:") + fiscalNameText(service);
    co_return;
  }
  void checkBatch(SPaymentDevice device, Json) override { calls << QStringLiteral("check:") + device.id; }
  void closeWork() override { calls << QStringLiteral("closeWork"); }
  void reloadCurrentStatus() override { calls << QStringLiteral("reload"); }
  QStringList calls;
};

class RecordingAudit : public OrderReasonsWriter {
 public:
  QCoro::Task<std::optional<QString>> createRTableRecord(OrderReasonCreateRTableDetail request) override {
    requests.push_back(std::move(request));
    co_return std::nullopt;
  }
  std::vector<OrderReasonCreateRTableDetail> requests;
};

struct FiscalCall {
  TFiscalOperation operation;
  double amount;
};

// A setting row in the local database (the row's id is its key).
inline void localSetting(const char* key, const QString& value, const QString& apId, const QString& wpId) {
  run(LocalDB::instance().insertManyBatch(QStringLiteral("c_base_config"),
                                          {Json{{"id", key},
                                                {"key_name", key},
                                                {"key_value", json::utf8(value)},
                                                {"ap_id", json::utf8(apId)},
                                                {"wp_id", json::utf8(wpId)},
                                                {"dtedit", "2026-01-01 10:00:00"},
                                                {"input_type", "text"},
                                                {"name", key},
                                                {"mark_deleted", "0"}}}));
}

// A tax (kind "0") or fee (kind "1") type in the local database, added to
// the prices or included in them.
inline void localTaxType(const char* id, const char* name, double value, const char* kind,
                         const char* included = "0") {
  run(LocalDB::instance().insertManyBatch(QStringLiteral("s_nds_type"),
                                          {Json{{"id", id},
                                                {"name", name},
                                                {"value", json::utf8(json::doubleText(value))},
                                                {"type", kind},
                                                {"included", included},
                                                {"is_default", "0"},
                                                {"guid", ""},
                                                {"extra", ""},
                                                {"mark_deleted", "0"},
                                                {"dtedit", "2026-01-01 10:00:00"}}}));
}

// What the terminal payment flow is built with in a test: the card
// terminal is the virtual one or a scripted gateway device, the documents,
// sockets and report screens are recorded. Services are read from the
// registry, which the test fills first.
struct TerminalPeers {
  // The gateway providers answer through `script`.
  void scriptProviders() {
    for (const AppTerminalTypeProvider provider : {AppTerminalTypeProvider::netevia, AppTerminalTypeProvider::kaspi}) {
      providers->sources[provider] = [this, provider](TerminalData& data) {
        return std::make_unique<ScriptedSource>(data, script, provider);
      };
    }
  }

  TerminalBloc::Services services() {
    TerminalBloc::Services s;
    s.session = session;
    s.updateOrder = sl<UpdateRemoteOrder>();
    s.orderOut = orderOut;
    s.client = [](QString) -> QCoro::Task<std::optional<SClient>> { co_return std::nullopt; };
    s.paymentDevices = sl<GetPaymentDevices>();
    s.addImage = sl<AddRemoteImage>();
    s.getOrder = sl<GetRemoteOrder>();
    s.batch = std::make_shared<GetRemoteBatch>(sl<DBRepository>());
    s.fiscalization = sl<GetLocalFiscalization>();
    s.shifts = std::make_shared<GetDChanges>(sl<ShiftsRepository>());
    s.orderMath = sl<OrderMath>();
    s.terminals = Terminal::operations(providers);
    s.providerFacts = terminalProviderFacts();
    s.fiscalSend = [this](TFiscalOperation op, std::optional<AOrder>, std::optional<Json> data,
                          double amount) -> QCoro::Task<FiscalResult> {
      fiscalCalls.push_back({op, amount});
      FiscalResult r;
      r.result = fiscalRefusal ? TransactionKassaResult::error : TransactionKassaResult::success;
      r.text = fiscalRefusal.value_or(QString());
      r.fiscalName = AppFiscalName::webKassa;
      r.data = data ? *data : Json::object();
      (*r.data)["fiscal"] =
          Json{{"webKassa", Json{{fiscalOperationName(op).toStdString(), Json{{"ok", true}}}}}};
      co_return r;
    };
    s.printing = printing;
    s.reasons = audit;
    s.socket = socket;
    s.reports = reports;
    s.journal = std::make_shared<ApprovedPaymentJournal>(
        [](ApiRequest row) { return LoggingMethods::logApiRequest(std::move(row)); },
        sl<ApiRequestRepository>());
    s.clock = pauses;
    s.storeAttempts = 2;
    s.askAccess = [this](RightRefs rights) { return accessPin.showAccessToFeatureDialog(std::move(rights)); };
    return s;
  }

  std::shared_ptr<RecordingTerminalSession> session = std::make_shared<RecordingTerminalSession>();
  std::shared_ptr<TerminalProviders> providers = std::make_shared<TerminalProviders>();
  std::shared_ptr<ScriptedTerminal> script = std::make_shared<ScriptedTerminal>();
  std::shared_ptr<RecordingPrinting> printing = std::make_shared<RecordingPrinting>();
  std::shared_ptr<RecordingOrderOut> orderOut = std::make_shared<RecordingOrderOut>();
  std::shared_ptr<RecordingSocket> socket = std::make_shared<RecordingSocket>();
  std::shared_ptr<RecordingReports> reports = std::make_shared<RecordingReports>();
  std::shared_ptr<RecordingAudit> audit = std::make_shared<RecordingAudit>();
  std::shared_ptr<InstantClock> pauses = std::make_shared<InstantClock>();
  std::vector<FiscalCall> fiscalCalls;
  // The cash register's refusal text, when it refuses every operation.
  std::optional<QString> fiscalRefusal;
  // The access-PIN check the bloc asks; a test installs its dialog.
  AccessPinUtils accessPin;
};

// The terminal payment flow over the simulated back office and the real
// local database.
class TerminalBlocTest : public OrdersBackOfficeTest, public TerminalPeers {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    openLocalDb();
    createLocalSchema();
    ServiceRegistry::instance().resetForTests();
    registerServices();
    CreateRemoteOrder::resetForTests();
    for (const char* table : {"s_nds_type", "t_tax_relations", "c_base_config", "s_payment_devices"}) {
      run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)));
    }
    scriptProviders();
    makeBloc();
  }

  void TearDown() override {
    subscription.cancel();
    bloc.reset();
    ServiceRegistry::instance().resetForTests();
    CreateRemoteOrder::resetForTests();
    OrdersBackOfficeTest::TearDown();
  }

  void makeBloc() { makeBloc(services()); }
  void makeBloc(TerminalBloc::Services s) {
    subscription.cancel();
    bloc = std::make_unique<TerminalBloc>(std::move(s));
    states.clear();
    subscription = bloc->onState([this](const TerminalState& state) { states.push_back(state); });
  }

  // A setting of this sales point and workplace in the local database.
  void setting(const char* key, const QString& value) { localSetting(key, value, pref("apid"), pref("wpid")); }

  void taxType(const char* id, const char* name, double value, const char* kind) {
    localTaxType(id, name, value, kind);
  }

  static SPaymentDevice device(const QString& id, AppTerminalTypeProvider provider, const QString& name) {
    SPaymentDevice d;
    d.id = id;
    d.name = name;
    d.typeProvider = providerKey(provider);
    d.markDeleted = QStringLiteral("0");
    d.isgroup = QStringLiteral("0");
    d.parentid = QStringLiteral("0");
    d.virtualCardKind = QStringLiteral("VISA");
    d.virtualCardNumber = QStringLiteral("4111");
    return d;
  }

  // Devices in the local table, all serving the card payment type.
  void useDevices(const std::vector<SPaymentDevice>& devices) {
    Rows rows;
    Json links = Json::array();
    for (const auto& d : devices) {
      rows.push_back(d.toJson());
      links.push_back(Json{{"type_of_payment_id", "2"}, {"payment_device_id", json::utf8(d.id)}});
    }
    run(LocalDB::instance().insertManyBatch(QStringLiteral("s_payment_devices"), rows));
    setting("payment.settings", json::dump(Json{{"paymentSettings", links}}));
  }

  // An order of one line on the back office, as the checkout hands it on.
  AOrder storeOrder(const QString& id, double price, std::vector<TOrderPriceType> payments = {},
                    const QString& closed = QStringLiteral("0")) {
    AddOrderArgs args;
    args.dOrder = newHeader(id);
    args.dOrder.totalsum = args.dOrder.subtotal = price;
    args.dOrder.closed = closed;
    TOrder line = newLine(id + QStringLiteral("1"), id);
    line.price = line.sum = line.salesum = price;
    line.quantity = 1;
    line.parentid = QStringLiteral("0");
    args.tOrders = {line};
    args.tOrderPriceTypes = payments;
    const Outcome<AOrder> stored = run(sl<CreateRemoteOrder>()->handle(args));
    EXPECT_FALSE(stored.isFailure());
    AOrder order;
    order.dOrder = args.dOrder;
    order.tOrders = args.tOrders;
    order.tOrderPriceTypes = payments;
    return order;
  }

  static TOrderPriceType payment(const QString& id, double sum, const QString& type, const QString& data = {},
                                 const QString& deviceId = QStringLiteral("0")) {
    TOrderPriceType p;
    p.id = id;
    p.pricetypeid = type;
    p.sum = p.sum_client = sum;
    p.operation_type = PriceTypeOperation::sale;
    p.discount_id = QStringLiteral("0");
    p.payment_device_id = deviceId;
    p.tip_amount = 0;
    p.dt = QDateTime(QDate(2026, 1, 15), QTime(11, 0));
    if (!data.isEmpty()) p.payment_data = data;
    return p;
  }

  // The device's batch closed after the payments of the day.
  void closeBatchOf(const QString& deviceId) {
    run(LocalDB::instance().insertManyBatch(QStringLiteral("r_table_details"),
                                            {Json{{"id", "cb1"},
                                                  {"table_name", "s_payment_devices"},
                                                  {"table_row_id", json::utf8(deviceId)},
                                                  {"key_name", "close_batch"},
                                                  {"key_value", "{}"},
                                                  {"dtedit", "2026-01-15 12:00:00"},
                                                  {"mark_deleted", "0"}}}));
  }

  void add(TerminalEvent event) { bloc->add(std::move(event)); }

  // Adds the event and waits until the flow rests in one of `ends`.
  void drive(TerminalEvent event, std::initializer_list<TerminalBlocStatus> ends) {
    const size_t before = states.size();
    add(std::move(event));
    spinUntil([&] {
      for (size_t i = before; i < states.size(); ++i) {
        for (const auto end : ends) {
          if (states[i].status == end) return true;
        }
      }
      return false;
    });
    QTest::qWait(20);
  }

  std::vector<TerminalBlocStatus> statusesSince(size_t from) const {
    std::vector<TerminalBlocStatus> out;
    for (size_t i = from; i < states.size(); ++i) out.push_back(states[i].status);
    return out;
  }

  // The payment rows of every "/updateOrder" body, in order.
  std::vector<Json> storedPayments() const {
    std::vector<Json> rows;
    for (const auto& request : server.requestsTo(QStringLiteral("/api/v1.9/updateOrder"))) {
      const Json body = request.json();
      for (const Json& row : body.value("t_order_price_type", Json::array())) rows.push_back(row);
    }
    return rows;
  }

  std::unique_ptr<TerminalBloc> bloc;
  Subscription subscription;
  std::vector<TerminalState> states;
};
