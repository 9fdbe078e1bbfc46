#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include "display/receipt_options/receipt_options_bloc.h"
#include "domain/payment/terminal_fixture.h"

namespace {

using B = ReceiptOptionsBlocStatus;

class ReceiptOptionsBlocTest : public TerminalBlocTest {
 protected:
  void SetUp() override {
    TerminalBlocTest::SetUp();
    makeOptions();
  }
  void TearDown() override {
    optionStates.cancel();
    options.reset();
    TerminalBlocTest::TearDown();
  }

  void makeOptions() {
    optionStates.cancel();
    ReceiptOptionsBloc::Services s;
    s.client = [this](QString id) -> QCoro::Task<std::optional<SClient>> {
      const auto found = clients.find(id);
      co_return found == clients.end() ? std::nullopt : std::optional<SClient>(found->second);
    };
    s.shortlink = sl<GetOrderShortlink>();
    s.sendEmail = sl<SendEmail>();
    s.sendSms = sl<SendSMS>();
    s.salesPointKnown = [this]() -> QCoro::Task<bool> {
      ++salesPointReads;
      co_await QCoro::sleepFor(std::chrono::milliseconds(5));
      co_return salesPointKnown;
    };
    s.fiscalSale = [this](AOrder order) -> QCoro::Task<FiscalResult> {
      fiscalOrders << order.dOrder.id;
      co_return FiscalResult(fiscalAnswer);
    };
    s.customerScreenPaired = [this] { return paired; };
    options = std::make_unique<ReceiptOptionsBloc>(s);
    optionStates = options->onState([this](const ReceiptOptionsState& state) { states.push_back(state); });
  }

  // Adds the event and waits for a state of `end` after the ones seen so far.
  void drive(ReceiptOptionsEvent event, B end) {
    const size_t from = states.size();
    options->add(std::move(event));
    spinUntil([&] {
      for (size_t i = from; i < states.size(); ++i) {
        if (states[i].status == end) return true;
      }
      return false;
    });
    ASSERT_GT(states.size(), from);
    ASSERT_EQ(states.back().status, end);
  }

  void load(const AOrder& order, bool fiscalization = false, bool autoPrint = false, bool paidHere = false) {
    ReceiptOptionsLoad e{order, fiscalization, QStringLiteral("77"), autoPrint, paidHere};
    drive(e, paired && !autoPrint && !paidHere ? B::waitCustomerScreen : B::initial);
  }

  void type(const QString& email, const QString& phone) {
    options->add(ReceiptOptionsEmailChanged{email});
    options->add(ReceiptOptionsPhoneChanged{phone});
    spinUntil([&] {
      return options->state().email == email.trimmed() && options->state().phone == phone.trimmed();
    });
  }

  QStringList errorsSince(size_t from) const {
    QStringList errors;
    for (size_t i = from; i < states.size(); ++i) {
      if (states[i].status == B::failed) errors << states[i].error.value_or(QStringLiteral("<none>"));
    }
    return errors;
  }

  static SClient client(const char* id, const char* email, const char* phone) {
    SClient c;
    c.id = QString::fromLatin1(id);
    c.email = QString::fromLatin1(email);
    c.phone = QString::fromLatin1(phone);
    return c;
  }

  std::map<QString, SClient> clients;
  bool salesPointKnown = true;
  int salesPointReads = 0;
  bool paired = false;
  FiscalResult fiscalAnswer;
  QStringList fiscalOrders;
  std::unique_ptr<ReceiptOptionsBloc> options;
  Subscription optionStates;
  std::vector<ReceiptOptionsState> states;
};

TEST_F(ReceiptOptionsBlocTest, LoadTakesTheCustomerOfThisOrderOnly) {
  clients[QStringLiteral("5")] = client("5", " ann@example.test ", "+1 555 000 1111");
  AOrder first = storeOrder(QStringLiteral("8101"), 10);
  first.dOrder.clientid = QStringLiteral("5");
  load(first);
  EXPECT_EQ(options->state().email, QStringLiteral("ann@example.test"));
  EXPECT_EQ(options->state().phone, QStringLiteral("+1 555 000 1111"));
  EXPECT_EQ(options->state().link, QStringLiteral("https://o.velmar.test/8101"));
  EXPECT_EQ(options->state().paymentId, QStringLiteral("77"));

  // The next order has no customer: nothing of Ann's may reach it.
  const AOrder second = storeOrder(QStringLiteral("8102"), 10);
  load(second);
  EXPECT_TRUE(options->state().email.isEmpty());
  EXPECT_TRUE(options->state().phone.isEmpty());
  EXPECT_EQ(options->state().order->dOrder.id, QStringLiteral("8102"));
}

TEST_F(ReceiptOptionsBlocTest, WithoutAShortLinkNothingIsSent) {
  AOrder unknown = AOrder::empty(newHeader(QStringLiteral("8199")));  // not on the back office
  const size_t from = states.size();
  load(unknown);
  EXPECT_EQ(errorsSince(from), QStringList{QStringLiteral("Link is empty")});
  EXPECT_TRUE(options->state().link.isEmpty());
  EXPECT_TRUE(log->entries.join(u'\n').contains(QStringLiteral("ReceiptOptionsBloc/_load: Link is empty")));

  type(QStringLiteral("ann@example.test"), QStringLiteral("+15550001111"));
  const size_t sends = states.size();
  drive(ReceiptOptionsSendEmail{}, B::failed);
  drive(ReceiptOptionsSendSms{}, B::failed);
  EXPECT_EQ(errorsSince(sends),
            (QStringList{QStringLiteral("Reciept link is empty"), QStringLiteral("Reciept link is empty")}));
  EXPECT_TRUE(orders().emails().isEmpty());
  EXPECT_TRUE(orders().textMessages().isEmpty());
}

TEST_F(ReceiptOptionsBlocTest, TheCustomerDisplayIsAwaitedOnlyWhenPairedWithoutAutoPrintOrCardPaidHere) {
  struct Case {
    bool paired, autoPrint, paidHere;
    B expected;
  };
  const std::vector<Case> cases = {{true, false, false, B::waitCustomerScreen},
                                   {false, false, false, B::initial},
                                   {true, true, false, B::initial},
                                   {true, false, true, B::initial}};
  const AOrder order = storeOrder(QStringLiteral("8110"), 10);
  for (const Case& c : cases) {
    paired = c.paired;
    load(order, false, c.autoPrint, c.paidHere);
    EXPECT_EQ(options->state().status, c.expected) << c.paired << c.autoPrint << c.paidHere;
  }
}

TEST_F(ReceiptOptionsBlocTest, SendsCheckTheAddressAndReportTheBackOfficesRefusal) {
  struct Case {
    const char* name;
    QString email;  // typed with blanks around
    QString phone;
    QStringList errors;
    int emails, texts;
  };
  const std::vector<Case> cases = {
      {"both sent", QStringLiteral("  ann@example.test "), QStringLiteral(" +15550001111 "), {}, 1, 1},
      {"no address", QString(), QString(), {QStringLiteral("Email is not provided")}, 0, 0},
      {"refused address", QStringLiteral("nobody"), QString(), {QStringLiteral("Email not sent")}, 0, 0},
      {"bare prefix",
       QStringLiteral("ann@example.test"),
       QStringLiteral("+1"),
       {QStringLiteral("Wrong phone format")},
       1,
       0},
  };
  const AOrder order = storeOrder(QStringLiteral("8120"), 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype mailsBefore = orders().emails().size();
    const qsizetype textsBefore = orders().textMessages().size();
    load(order);
    type(c.email, c.phone);
    const size_t from = states.size();
    options->add(ReceiptOptionsSendEmail{});
    options->add(ReceiptOptionsSendSms{});
    spinUntil([&] {
      return errorsSince(from).size() == c.errors.size() &&
             orders().emails().size() - mailsBefore + orders().textMessages().size() - textsBefore ==
                 static_cast<qsizetype>(c.emails + c.texts);
    });
    QTest::qWait(50);  // nothing further may arrive
    EXPECT_EQ(errorsSince(from), c.errors);
    ASSERT_EQ(orders().emails().size() - mailsBefore, c.emails);
    ASSERT_EQ(orders().textMessages().size() - textsBefore, c.texts);
    if (c.emails) {
      const Json& mail = orders().emails().back();
      EXPECT_EQ(mail["email"], "ann@example.test");
      EXPECT_EQ(mail["subject"], "Your reciept");
      EXPECT_EQ(mail["message"], "https://o.velmar.test/8120");
    }
    if (c.texts) {
      EXPECT_EQ(orders().textMessages().back()["phone"], "+15550001111");
      EXPECT_EQ(orders().textMessages().back()["text"], "https://o.velmar.test/8120");
    }
  }
}

TEST_F(ReceiptOptionsBlocTest, SubmitFoldsACopyOfTheLinesAndCompletesAfterTheSends) {
  AOrder order = storeOrder(QStringLiteral("8130"), 10);
  TOrder a = newLine(QStringLiteral("1"), order.dOrder.id);
  a.quantity = 2;
  TOrder modifier = newLine(QStringLiteral("2"), order.dOrder.id, QStringLiteral("Cheese"));
  modifier.parentid = QStringLiteral("1");
  TOrder b = newLine(QStringLiteral("3"), order.dOrder.id);
  b.refuse_id = QStringLiteral("1");
  b.quantity = -1;
  order.tOrders = {a, modifier, b};
  load(order);
  type(QStringLiteral("nobody"), QString());

  const size_t from = states.size();
  drive(ReceiptOptionsSubmit{}, B::completed);
  // The refused e-mail shows while the screen is still there.
  EXPECT_EQ(errorsSince(from), QStringList{QStringLiteral("Email not sent")});
  const ReceiptOptionsState& done = options->state();
  EXPECT_TRUE(done.email.isEmpty());
  EXPECT_TRUE(done.phone.isEmpty());
  ASSERT_EQ(done.order->tOrders.size(), 2u);
  EXPECT_EQ(done.order->tOrders[0].id, QStringLiteral("1"));
  EXPECT_EQ(done.order->tOrders[0].quantity, 1);
  ASSERT_EQ(done.order->tOrders[0].modifiers.size(), 1u);
  EXPECT_EQ(done.order->tOrders[0].modifiers[0].id, QStringLiteral("2"));
  EXPECT_EQ(order.tOrders.size(), 3u);
  EXPECT_EQ(order.tOrders[0].quantity, 2);
}

TEST_F(ReceiptOptionsBlocTest, SubmitWithoutSalesPointCompletesWithTheLinesKept) {
  AOrder order = storeOrder(QStringLiteral("8140"), 10);
  TOrder b = newLine(QStringLiteral("9"), order.dOrder.id);
  b.refuse_id = order.tOrders[0].id;
  b.quantity = -1;
  order.tOrders.push_back(b);
  load(order);
  salesPointKnown = false;
  const size_t from = states.size();
  drive(ReceiptOptionsSubmit{}, B::completed);
  EXPECT_EQ(errorsSince(from), QStringList{QStringLiteral("Automated Point is missing.")});
  EXPECT_EQ(options->state().order->tOrders.size(), 2u);
}

TEST_F(ReceiptOptionsBlocTest, ASecondSubmitWhileOneRunsIsDropped) {
  load(storeOrder(QStringLiteral("8150"), 10));
  options->add(ReceiptOptionsSubmit{});
  options->add(ReceiptOptionsSubmit{});
  spinUntil([&] { return options->state().status == B::completed; });
  QTest::qWait(50);
  EXPECT_EQ(salesPointReads, 1);
  EXPECT_EQ(
      std::count_if(states.begin(), states.end(), [](const auto& s) { return s.status == B::completed; }), 1);
}

TEST_F(ReceiptOptionsBlocTest, FiscalizedOnlyAfterASuccessfulFiscalSale) {
  const AOrder order = storeOrder(QStringLiteral("8160"), 10);
  load(order, true);
  EXPECT_TRUE(options->state().fiscalize);
  EXPECT_FALSE(options->state().fiscalized);

  fiscalAnswer.result = TransactionKassaResult::error;
  fiscalAnswer.text = QStringLiteral("Kassa offline");
  drive(ReceiptOptionsFiscalize{}, B::failed);
  EXPECT_EQ(options->state().error, QStringLiteral("Kassa offline"));
  EXPECT_FALSE(options->state().fiscalized);

  fiscalAnswer.result = TransactionKassaResult::success;
  fiscalAnswer.text.clear();
  options->add(ReceiptOptionsFiscalize{});
  spinUntil([&] { return options->state().fiscalized; });
  EXPECT_TRUE(options->state().fiscalized);
  EXPECT_EQ(fiscalOrders, (QStringList{QStringLiteral("8160"), QStringLiteral("8160")}));

  load(order, true);  // the next receipt starts unfiscalised
  EXPECT_FALSE(options->state().fiscalized);
}

TEST(ReceiptOptionsFolding, RefundsFoldIntoTheLineTheyRefuse) {
  auto line = [](const char* id, const char* refuse, double quantity) {
    TOrder l;
    l.id = QString::fromLatin1(id);
    l.refuse_id = QString::fromLatin1(refuse);
    l.quantity = quantity;
    return l;
  };
  struct Case {
    const char* name;
    std::vector<TOrder> lines;
    std::vector<std::pair<QString, double>> expected;
  };
  const std::vector<Case> cases = {
      {"refund folded", {line("1", "0", 2), line("2", "1", -1)}, {{"1", 1}}},
      {"refund of an unknown line kept", {line("2", "7", -1), line("1", "0", 2)}, {{"2", -1}, {"1", 2}}},
      {"order kept",
       {line("3", "0", 1), line("1", "0", 4), line("5", "3", -1), line("6", "1", -2)},
       {{"3", 0}, {"1", 2}}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<QString, double>> got;
    for (const TOrder& l : ReceiptOptionsBloc::reorderedItems(c.lines)) got.emplace_back(l.id, l.quantity);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

}  // namespace
