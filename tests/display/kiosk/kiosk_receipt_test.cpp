/*
 * Runs the bloc's receipt and customer handlers against the simulated back office. SetUp() builds
 * a second bloc whose printing and end-of-handler callbacks write to `printed` and `handled`. A
 * test stores an order with storedOrder(), sends an event through deliver(), which waits until
 * `handled` grows, and then looks at the bloc's states and at the messages, e-mails and clients
 * the back office holds. Those lists go on growing within a test, so the checks compare counts
 * from before and after.
 */
#include <gtest/gtest.h>

#include "data/db/local_db.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/venue/sales_points.h"
#include "kiosk_engine_fixture.h"

namespace {

// The arguments of one print call, kept for the checks. paymentId is empty when the handler passed
// no payment.
struct PrintedReceiptCall {
  QString orderId;
  bool isBill = false;
  std::optional<QString> paymentId;
};

}  // namespace

// The receipts of a paid kiosk order over the simulated back office: the
// link sent by SMS or e-mail, the printed paper, the customer record.
class KioskReceiptTest : public KioskEngineTest {
 protected:
  void SetUp() override {
    KioskEngineTest::SetUp();
    // Services go in through the constructor, so the fixture's bloc has to be replaced to get the
    // extra ones. The old watch is cancelled before its bloc goes, and a new one is attached
    // below; without it `states` would stay empty.
    watching.cancel();
    bloc.reset();
    KioskMenuSelectedBloc::Services s = services();
    s.getAutomatedPoints = sl<GetAutomatedPoints>();
    // Takes the place of the printer: it keeps the order id, the bill flag and the payment id, and
    // finishes at once.
    s.printPaymentReceipt = [this](QString orderId, bool isBill,
                                   std::optional<TOrderPriceType> payment) -> QCoro::Task<> {
      printed.push_back({orderId, isBill, payment ? std::optional<QString>(payment->id) : std::nullopt});
      co_return;
    };
    // deliver() depends on this call; a handler that ended without it would make the wait run out.
    s.receiptHandled = [this] { ++handled; };
    bloc = std::make_unique<KioskMenuSelectedBloc>(std::move(s));
    watching = bloc->onState([this](const KioskMenuState& state) { states.push_back(state); });
    // The name and the name for print differ, so the expected message text shows which of the two
    // a receipt uses.
    sql("DELETE FROM s_automated_point");
    put("s_automated_point", {Json{{"id", "1"},
                                   {"name", "Demo Bistro"},
                                   {"nameForPrint", "DEMO BISTRO"},
                                   {"askCount", "0"},
                                   {"mark_deleted", "0"}}});
    // Names the sales point row written just above, whose id is "1".
    bloc->apid = QStringLiteral("1");
    // The venue's clients as the terminal holds them.
    run(sl<SyncTable>()->handle(QStringLiteral("s_clients")));
    // Option 0 allows the SMS and 1 the e-mail, as the printing test shows: "1" alone sends one
    // e-mail and no SMS. Both are on unless a test sets its own.
    KioskInterfaceSettings::apply(Json{{"print_options", "0,1"}});
  }

  // A paid order stored on the back office: a burger with its cheese as a
  // flat modifier line, and a tea.
  AOrder storedOrder(const QString& note = QString(), bool withPayment = true) {
    // Each order of a test gets a new id, ko1, ko2 and so on, so a loop can look up its own order
    // on the back office afterwards.
    const QString id = QStringLiteral("ko%1").arg(++orderNumber);
    AddOrderArgs args;
    args.dOrder = newHeader(id, DOrderType::kiosk);
    args.dOrder.note = note;
    TOrder burger = newLine(QStringLiteral("b1"), id, QStringLiteral("Burger"));
    TOrder cheese = newLine(QStringLiteral("c1"), id, QStringLiteral("Cheese"));
    // The link to the burger is only this parent id; the cheese is stored as a line like the
    // others and is put under the burger later, by the handler.
    cheese.parentid = QStringLiteral("b1");
    TOrder tea = newLine(QStringLiteral("t1"), id, QStringLiteral("Tea"));
    args.tOrders = {burger, cheese, tea};
    const Outcome<AOrder> created = run(sl<CreateRemoteOrder>()->handle(std::move(args)));
    EXPECT_FALSE(created.isFailure());
    // ASSERT macros need a function returning void, so a failed creation is only recorded above,
    // and an empty order is used in place of the missing value.
    AOrder order = created.value.value_or(AOrder{});
    // The payment is added after the order was created, so only the returned copy carries it. Its
    // id is the one expected in the link and in the print call.
    if (withPayment) {
      TOrderPriceType row;
      row.id = QStringLiteral("pay1");
      order.tOrderPriceTypes = {row};
    }
    return order;
  }

  // Sends the event and lets its handler run to its end.
  void deliver(KioskMenuSelectedEvent event) {
    // Read before the event is added, so a handler that ends quickly is still noticed as a change.
    const int before = handled;
    bloc->add(std::move(event));
    spinUntil([&] { return handled > before; });
    // A failed ASSERT leaves only this helper; the calling test goes on and reports its own checks
    // too.
    ASSERT_GT(handled, before) << "the handler never ended";
  }

  Json serverClients(const QString& where) const { return account->rows(QStringLiteral("s_clients"), where); }
  // Reads the order as the back office holds it, not the copy in the test. An order without a
  // client gives an empty string.
  QString storedClientOf(const QString& orderId) {
    return QString::fromStdString(orders().order(orderId)["d_order"].value("clientid", std::string()));
  }
  // Lists the messages of both failure states in the order they came, each with its kind in front.
  // Tests compare the whole list, so an unexpected extra failure is caught as well.
  QStringList failures() const {
    QStringList out;
    for (const KioskMenuState& state : states) {
      if (const auto* f = state.as<KioskMenuFailureState>()) out << QStringLiteral("menu: ") + f->message;
      if (const auto* f = state.as<KioskPaymentFailureState>())
        out << QStringLiteral("payment: ") + f->message;
    }
    return out;
  }

  std::vector<PrintedReceiptCall> printed;
  int handled = 0;
  int orderNumber = 0;
};

TEST_F(KioskReceiptTest, TheLinkGoesBySmsOrEmailAndARefusalIsShown) {
  struct Case {
    const char* name;
    bool sms;
    const char* contact;
    int sentSms;
    int sentEmails;
    const char* failure;
  };
  // An empty phone sends nothing and is no failure, whereas an address the server refuses sends
  // nothing and is reported.
  const Case cases[] = {
      {"sms, blanks removed", true, "+1 555 0199", 1, 0, nullptr},
      {"sms without a phone", true, "", 0, 0, nullptr},
      {"e-mail", false, "ann@my-shop.kz", 0, 1, nullptr},
      {"e-mail refused", false, "not-an-address", 0, 0, "menu: Email is not sent. Email not sent."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // States of the case before would otherwise show up in failures().
    states.clear();
    const int smsBefore = orders().textMessages().size();
    const int emailsBefore = orders().emails().size();
    const AOrder order = storedOrder();
    if (c.sms) {
      deliver(KioskOrderSendPhoneEvent{order, QLatin1String(c.contact), QStringLiteral("pay1")});
    } else {
      deliver(KioskOrderSendEmailEvent{order, QLatin1String(c.contact), QStringLiteral("pay1")});
    }
    EXPECT_EQ(orders().textMessages().size() - smsBefore, c.sentSms);
    EXPECT_EQ(orders().emails().size() - emailsBefore, c.sentEmails);
    EXPECT_EQ(failures(), c.failure ? QStringList{QLatin1String(c.failure)} : QStringList{});
    // Both markers are filled by one arg() call, so the text put in for the first is not searched
    // for the second.
    const QString expected = QStringLiteral("DEMO BISTRO #%1: https://o.velmar.test/%2&ptid=pay1")
                                 .arg(order.dOrder.idout.value_or(QString()), order.dOrder.id);
    if (c.sentSms) {
      const Json sms = orders().textMessages().last();
      // The phone was given as "+1 555 0199"; its blanks are gone by the time it reaches the back
      // office.
      EXPECT_EQ(json::text(sms, "phone"), QStringLiteral("+15550199"));
      EXPECT_TRUE(json::dump(sms).contains(expected)) << json::dump(sms).toStdString();
    }
    if (c.sentEmails) {
      const Json email = orders().emails().last();
      EXPECT_TRUE(json::dump(email).contains(expected)) << json::dump(email).toStdString();
      EXPECT_TRUE(json::dump(email).contains(QStringLiteral("My Order")));
    }
  }
}

// The kiosk's own words follow the guest's language; the server's reason
// stays as the server gave it.
TEST_F(KioskReceiptTest, ARefusedSmsIsShownAndOrdersWithoutALinkSendNothing) {
  const struct {
    const char* language;
    const char* refused;
    const char* noLink;
  } cases[] = {{"en", "menu: Sms is not sent. Invalid phone number.", "payment: Link is empty"},
               {"es", "menu: El SMS no se ha enviado. Invalid phone number.", "payment: El enlace está vacío"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // The loaded language belongs to the whole process, which is why English is loaded again after
    // the loop.
    AppLocalizations::instance().load(QString::fromLatin1(c.language));
    states.clear();
    const AOrder order = storedOrder();
    // Three blanks are not the same as no phone: an empty one is passed over in silence, this one
    // is refused with a message.
    deliver(KioskOrderSendPhoneEvent{order, QStringLiteral("   "), std::nullopt});
    EXPECT_EQ(failures(), QStringList{QString::fromUtf8(c.refused)});

    states.clear();
    // The same order under an id the back office does not know. No link can be had for it, so the
    // failure comes from the payment side and no SMS goes out, even though the phone is a good
    // one.
    AOrder unknown = order;
    unknown.dOrder.id = QStringLiteral("nowhere");
    const int before = orders().textMessages().size();
    deliver(KioskOrderSendPhoneEvent{unknown, QStringLiteral("+15550199"), std::nullopt});
    EXPECT_EQ(failures(), QStringList{QString::fromUtf8(c.noLink)});
    EXPECT_EQ(orders().textMessages().size(), before);
  }
  AppLocalizations::instance().load(QStringLiteral("en"));
}

TEST_F(KioskReceiptTest, PrintingSendsWhatTheOptionsAllowThenPrints) {
  struct Case {
    const char* options;
    bool skipPrinting;
    const char* phone;  // the server refuses a blank one
    int sentSms;
    int sentEmails;
    bool printedPaper;
    bool printedState;
  };
  // Skipping the printing leaves out the paper only: the messages still go out and the printed
  // state still comes. With no options set nothing is sent, yet the paper is printed. The refused
  // SMS stops everything behind it, so there is no e-mail, no paper and no printed state.
  const Case cases[] = {
      {"0,1", false, "+15550199", 1, 1, true, true}, {"", false, "+15550199", 0, 0, true, true},
      {"1", false, "+15550199", 0, 1, true, true},   {"0,1", true, "+15550199", 1, 1, false, true},
      {"0,1", false, "   ", 0, 0, false, false},  // a refused SMS ends it before printing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.options) + (c.skipPrinting ? " skip" : "") + " " + c.phone);
    states.clear();
    printed.clear();
    KioskInterfaceSettings::apply(Json{{"print_options", c.options}});
    const int smsBefore = orders().textMessages().size();
    const int emailsBefore = orders().emails().size();
    KioskOrderPrintEvent print;
    print.order = storedOrder();
    print.type = OrderSubmitType::payCard;
    print.phone = QLatin1String(c.phone);
    print.email = QStringLiteral("ann@my-shop.kz");
    print.skipPrinting = c.skipPrinting;
    print.paymentId = QStringLiteral("pay1");
    deliver(print);
    // `states` was cleared for this case, so its front is the first thing the handler showed:
    // progress comes ahead of any result or failure.
    EXPECT_TRUE(states.front().is<KioskOrderPrintingInProgressState>());
    EXPECT_EQ(orders().textMessages().size() - smsBefore, c.sentSms);
    EXPECT_EQ(orders().emails().size() - emailsBefore, c.sentEmails);
    EXPECT_EQ(!printed.empty(), c.printedPaper);
    EXPECT_EQ(last<KioskOrderPrintedState>() != nullptr, c.printedState);
    if (c.printedPaper) {
      // The order carries a payment, so the paper is a receipt for that payment and not a bill.
      EXPECT_FALSE(printed.front().isBill);
      EXPECT_EQ(printed.front().paymentId, QStringLiteral("pay1"));
    }
  }
}

// A counter order has no payment yet: its paper is the bill. The printed
// state carries the modifiers under their lines, the lines in their order.
TEST_F(KioskReceiptTest, ACounterOrderPrintsAsABillWithModifiersUnderTheirLines) {
  KioskOrderPrintEvent print;
  // Without the payment row the handler has no payment to pass on, and that is what makes the
  // paper a bill below.
  print.order = storedOrder(QString(), false);
  print.type = OrderSubmitType::payCash;
  deliver(print);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(printed.front().isBill);
  EXPECT_EQ(printed.front().paymentId, std::nullopt);
  const KioskOrderPrintedState* done = last<KioskOrderPrintedState>();
  ASSERT_TRUE(done);
  // Three stored lines come back as two. The cheese is no longer a line of its own but the
  // burger's one modifier, and the tea keeps its place after it.
  EXPECT_EQ(lines(done->order.tOrders), (QStringList{QStringLiteral("Burger x1"), QStringLiteral("Tea x1")}));
  ASSERT_EQ(done->order.tOrders.front().modifiers.size(), 1u);
  EXPECT_EQ(done->order.tOrders.front().modifiers.front().name, QStringLiteral("Cheese"));
}

// The customer of a receipt is found by the contacts given and the name in
// the note (without its blanks), or made on the back office; the order
// names them, and the clients are pulled again.
TEST_F(KioskReceiptTest, TheReceiptsCustomerIsFoundOrMadeAndLinked) {
  struct Case {
    const char* name;
    const char* note;
    const char* phone;
    const char* email;
    const char* expectedClient;  // empty: a new one
    const char* newName;
  };
  // The name is what follows "Name: " up to the end of its line, without the blank at its end:
  // "Jane Doe " finds client 2. With no name in the note the phone names the new client, even when
  // a stored client has the same phone and e-mail.
  const Case cases[] = {
      {"stored client, padded name", "Dine in, \nName: Jane Doe \nPhone: +15550111 ", "+15550111",
       "jane@example.test", "2", nullptr},
      // Jane's contacts without her name identify no one: a record of its own.
      {"no name in the note", "Dine in", "+15550111", "jane@example.test", "", "+15550111"},
      {"new contact named by the note", "Take out, \nName: Ann \nEmail: ann@my-shop.kz ", "",
       "ann@my-shop.kz", "", "Ann"},
      {"new contact named by the phone", "Take out", "+15550177", "", "", "+15550177"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so a client found afterwards was set by this event and not by the one
    // before.
    bloc->client.reset();
    states.clear();
    const int clientsBefore = account->count(QStringLiteral("s_clients"));
    KioskOrderPrintEvent print;
    print.order = storedOrder(QLatin1String(c.note));
    print.type = OrderSubmitType::payCard;
    // An empty text in the table leaves the contact unset instead of setting it to an empty
    // string.
    if (*c.phone) print.phone = QLatin1String(c.phone);
    if (*c.email) print.email = QLatin1String(c.email);
    print.skipPrinting = true;
    deliver(print);
    EXPECT_EQ(failures(), QStringList{});
    if (*c.expectedClient) {
      // Finding a client must not add one: the count stays, and both the order and the bloc name
      // the stored record.
      EXPECT_EQ(account->count(QStringLiteral("s_clients")), clientsBefore) << "no client made";
      EXPECT_EQ(storedClientOf(print.order.dOrder.id), QLatin1String(c.expectedClient));
      ASSERT_TRUE(bloc->client);
      EXPECT_EQ(bloc->client->id, QLatin1String(c.expectedClient));
      EXPECT_EQ(json::text(serverClients(QStringLiteral("id = 2")).at(0), "name"), QStringLiteral("Jane Doe"))
          << "never renamed to padded text";
    } else {
      ASSERT_EQ(account->count(QStringLiteral("s_clients")), clientsBefore + 1);
      // Looked up by the expected name; exactly one row may have it. The order has to point to the
      // id of that row.
      const Json made =
          serverClients(QStringLiteral("name = '") + QLatin1String(c.newName) + QLatin1Char('\''));
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(storedClientOf(print.order.dOrder.id), json::text(made.at(0), "id"));
      // Reads the terminal's own copy of the clients. The new one can be in it only if the table
      // was pulled after the record was made.
      const std::vector<SClient> local = run(sl<GetLocalClients>()->handle());
      EXPECT_TRUE(std::any_of(local.begin(), local.end(), [&](const SClient& cl) {
        return cl.name == QLatin1String(c.newName);
      })) << "the clients are pulled again";
    }
  }
}

TEST_F(KioskReceiptTest, TheContactsStepFindsOrMakesTheSessionsClient) {
  struct Case {
    const char* name;
    KioskClientChoosed event;
    const char* expectedName;
    bool made;
  };
  // A stored client is found whatever the letter case of the name and e-mail, and keeps the stored
  // spelling. A new client is named by the first of name, phone and e-mail that is not empty:
  // without a name the phone is used, without both the e-mail.
  const Case cases[] = {
      {"stored, any case",
       {QStringLiteral("JANE DOE"), QStringLiteral("+15550111"), QStringLiteral("Jane@Example.test")},
       "Jane Doe",
       false},
      {"named by the phone",
       {QString(), QStringLiteral("+15550188"), QStringLiteral("x@my-shop.kz")},
       "+15550188",
       true},
      {"named by the e-mail", {QString(), QString(), QStringLiteral("y@my-shop.kz")}, "y@my-shop.kz", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bloc->client.reset();
    const int before = account->count(QStringLiteral("s_clients"));
    deliver(c.event);
    ASSERT_TRUE(bloc->client);
    EXPECT_EQ(bloc->client->name, QLatin1String(c.expectedName));
    EXPECT_EQ(account->count(QStringLiteral("s_clients")), before + (c.made ? 1 : 0));
  }
}
