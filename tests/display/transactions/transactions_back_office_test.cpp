#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "data/repositories/transactions_repository.h"
#include "display/transaction_payment_flows.h"
#include "display/transactions/quenda/quenda_transactions_controller.h"
#include "support/back_office_payments.h"
#include "support/orders_back_office_fixture.h"

namespace {

// A flow that does on the back office what the card terminal's void does:
// the reversing row goes under the payment, then the flow reports done.
class BackOfficeVoidingFlows : public TransactionPaymentFlows {
 public:
  explicit BackOfficeVoidingFlows(BackOfficeAccount& account) : account_(account) {}
  QCoro::Task<> adjustTip(DOrder, TOrderPriceType payment) override {
    asked << QStringLiteral("tips ") + payment.id.value_or(QString());
    co_return;
  }
  QCoro::Task<> refund(DOrder, std::function<void()> done, TOrderPriceType payment) override {
    asked << QStringLiteral("refund ") + payment.id.value_or(QString());
    done();
    co_return;
  }
  QCoro::Task<> voidPayment(DOrder header, std::function<void()> done, TOrderPriceType payment) override {
    asked << QStringLiteral("void ") + payment.id.value_or(QString());
    const QString id = payment.id.value_or(QString());
    const std::string when =
        payment.dt.value_or(QDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    account_.putRows(QStringLiteral("t_order_price_type"),
                     Json::array({{{"id", (id + QStringLiteral("9")).toStdString()},
                                   {"orderid", header.id.toStdString()},
                                   {"pricetypeid", payment.pricetypeid.value_or(QString()).toStdString()},
                                   {"sum", QString::number(-payment.sum.value_or(0), 'f', 2).toStdString()},
                                   {"tip_id", "0"},
                                   {"tip_amount", "0"},
                                   {"parentid", id.toStdString()},
                                   {"operation_type", "2"},
                                   {"payment_data", "{}"},
                                   {"payment_device_id", "7"},
                                   {"dt", when},
                                   {"mark_deleted", "0"},
                                   {"dtedit", when}}}));
    done();
    co_return;
  }
  QStringList asked;

 private:
  BackOfficeAccount& account_;
};

// The Quenda screen's model on the demo payments the back office serves.
class QuendaBackOfficeTest : public OrdersBackOfficeTest {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    BackOfficePayments::seedDemo(*account, clock->now());
    flows = std::make_shared<BackOfficeVoidingFlows>(*account);
    TrasactionsRepositoryImpl::Sources r;
    r.dataSource = std::make_shared<TransactionsDataSourceImpl>();
    r.paymentTypes = []() -> QCoro::Task<std::vector<STypesPayment>> {
      co_return std::vector<STypesPayment>{{.id = "1", .name = "Cash"}, {.id = "2", .name = "Card"}};
    };
    r.tables = []() -> QCoro::Task<std::vector<SObject>> { co_return std::vector<SObject>{}; };
    r.employees = []() -> QCoro::Task<std::vector<SEmployee>> { co_return std::vector<SEmployee>{}; };
    // The demo's closed batch is that of device 8.
    r.batchOpened = [](TOrderPriceType p) -> QCoro::Task<bool> {
      co_return p.payment_device_id == QStringLiteral("7");
    };
    r.signedInEmployeeId = [] { return std::optional<QString>(QStringLiteral("1")); };
    r.mayViewOthers = [] { return true; };
    r.cardTypeId = [] { return QStringLiteral("2"); };
    TransactionsBloc::Services m;
    m.repository = std::make_shared<TrasactionsRepositoryImpl>(std::move(r));
    m.mayViewOthers = [] { return true; };
    m.signedInEmployeeId = [] { return std::optional<QString>(QStringLiteral("1")); };
    m.now = [this] { return clock->now(); };
    bloc = std::make_shared<TransactionsBloc>(std::move(m), std::nullopt, TipsFilterType::all);
    QuendaTransactionsController::Services q;
    q.bloc = bloc;
    q.flows = flows;
    q.reprint = [](QString, std::optional<TOrderPriceType>) -> QCoro::Task<> { co_return; };
    q.mayViewOthers = [] { return true; };
    q.cashTypeId = [] { return QStringLiteral("1"); };
    q.cardTypeId = [] { return QStringLiteral("2"); };
    q.now = [this] { return clock->now(); };
    controller = std::make_unique<QuendaTransactionsController>(std::move(q));
    bloc->add(TransactionsLoad{false});
    spinUntil([this] { return bloc->state().loaded(); });
    ASSERT_TRUE(bloc->state().loaded());
  }
  void TearDown() override {
    controller.reset();
    bloc.reset();
    OrdersBackOfficeTest::TearDown();
  }

  int rowOf(const QString& id) const {
    const auto& rows = controller->rowList();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].paymentId == id) return static_cast<int>(i);
    return -1;
  }
  QStringList labels() const {
    QStringList out;
    for (const QuendaTransactionAction& a : controller->panelActionList()) out << a.label;
    return out;
  }

  std::shared_ptr<BackOfficeVoidingFlows> flows;
  std::shared_ptr<TransactionsBloc> bloc;
  std::unique_ptr<QuendaTransactionsController> controller;
};

TEST_F(QuendaBackOfficeTest, TheServedPaymentsOfferTheirActions) {
  struct Case {
    const char* id;
    QStringList album;
    bool voidedNote;
  };
  const Case cases[] = {
      {"880000000101", {"Reprint check", "Change tips", "Refund", "Void"}, false},  // tipped card
      {"880000000102", {"Reprint check", "Adjust Tips", "Refund", "Void"}, false},
      {"880000000103", {"Reprint check", "Void"}, false},  // cash
      {"880000000104", {"Reprint check"}, true},           // two partial refunds
      {"880000000107", {"Reprint check"}, true},           // voided
      {"880000000110", {"Reprint check", "Void"}, false},  // batch closed since
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const int row = rowOf(QString::fromLatin1(c.id));
    ASSERT_GE(row, 0);
    controller->clearSelection();
    controller->select(row);
    ASSERT_EQ(controller->selectedId(), QString::fromLatin1(c.id));
    EXPECT_EQ(labels(), c.album);
    EXPECT_EQ(controller->panelVoidedNote(), c.voidedNote);
  }
}

TEST_F(QuendaBackOfficeTest, AVoidReloadsTheListFromTheServerAndTheRowIsVoided) {
  struct Case {
    const char* id;
    bool portrait;
  };
  const Case cases[] = {{"880000000102", false}, {"880000000103", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const QString id = QString::fromLatin1(c.id);
    const qsizetype searches = server.requestsTo(QStringLiteral("/api/v1.9/orders/payments/search")).size();
    controller->select(rowOf(id));
    run(controller->act(QuendaTransactionAction::voidPayment, c.portrait));
    // The list reloads from the server without the loader: wait for the
    // reversing row to come back.
    spinUntil([&] {
      const int row = rowOf(id);
      return server.requestsTo(QStringLiteral("/api/v1.9/orders/payments/search")).size() > searches &&
             row >= 0 && controller->rowList()[row].voided;
    });
    EXPECT_EQ(flows->asked.back(), QStringLiteral("void ") + id);
    const int row = rowOf(id);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(controller->rowList()[row].voided);
    controller->clearSelection();
    controller->select(row);
    EXPECT_EQ(labels(), QStringList{"Reprint check"}) << "a voided payment is not voided twice";
  }
}

}  // namespace
