/*
 * Drives kitchen printing from seeded rows to printed bytes, and checks the ticket's JSON map
 * separately. The first group of tests puts orders and lines on the test account and item links in
 * the local database, then runs a ReceiptKitchen or the queue's timed release. Results are read
 * from the bytes the fake printer received, the bodies posted to "create" and "updateOrder", and
 * the printed column of the account's lines. The second group fills a KitchenReceiptData by hand
 * and compares toJson(). Both depend on the shared AppLocalizations, so a language has to be
 * loaded before ticket texts are taken.
 */
#include <gtest/gtest.h>

#include "../printer/golden_bytes.h"
#include "core/l10n/app_localizations.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "hardware/printer/printing_web_view.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/receipt_kitchen.h"
#include "printing_fixture.h"

namespace {

// A renderer that has a picture for every page.
class PictureWebView : public PrintingWebView {
 public:
  // The argument is ignored and the bytes are fixed, so the image test can compare the job's
  // print_data_img with the base64 of the same text.
  QCoro::Task<std::optional<QByteArray>> handle(QString) override { co_return QByteArray("PNGDATA"); }
};

// Fixed date, time, build, employee and device values keep the printed bytes equal from run to
// run, which the golden file comparison needs. The texts come from the language loaded at the time
// of the call, so AppLocalizations must be loaded first. It serves both as the ticketBase service
// of ReceiptKitchen and as the starting point of the data tests.
KitchenReceiptData ticketBase() {
  KitchenReceiptData data;
  data.printedDate = QStringLiteral("01/15/2026");
  data.printedTime = QStringLiteral("12:00 PM");
  data.lastBuild = QStringLiteral("1.0.0.20260115");
  data.employeeName = QStringLiteral("Ann Lee");
  data.deviceSn = QStringLiteral("SN-1");
  data.texts = KitchenTicketTexts::localized();
  return data;
}

// The tests follow a line through its printed column: 0 is a line not yet released, 1 is due for a
// ticket, 2 has had its ticket, and 4 is an unreleased line settled because the order has no
// kitchen printer.
class ReceiptKitchenTest : public PrintingFixture {
 protected:
  // The base set-up runs first, then the language is loaded, and then the printKitchen hook is
  // filled. The timed release tests call only the queue, so this hook is how a release there ends
  // in a real kitchen run.
  void SetUp() override {
    PrintingFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    printKitchen = [this](QString orderId, QStringList released) -> QCoro::Task<> {
      // The run is a local of the coroutine, so it stays alive in the coroutine's frame until
      // handle() has finished. Returning the task of a temporary instead would leave it working on
      // a destroyed object.
      ReceiptKitchen run = kitchen(orderId, released);
      co_await run.handle();
    };
  }

  // Builds a new ReceiptKitchen on the fixture's repositories at each call. The webView pointer is
  // copied here, so a test that swaps the renderer must do so before calling. An absent released
  // list picks the constructor without one; an empty list still counts as given and is passed on.
  ReceiptKitchen kitchen(const QString& orderId, std::optional<QStringList> released = std::nullopt) {
    ReceiptKitchen::Services s;
    s.getOrder = std::make_shared<GetRemoteOrder>(orders, devices);
    s.updateOrder = std::make_shared<UpdateRemoteOrder>(orders);
    auto printers = std::make_shared<GetLocalPrinters>(devices);
    s.defaultPrinters = std::make_shared<GetLocalDefaultPrinters>(printers, settings);
    s.itemPrinters = std::make_shared<GetLocalItemPrinters>(devices);
    s.printers = printers;
    s.templates = std::make_shared<Templates>(settings);
    s.webView = webView;
    s.queue = [this] { return queue(); };
    // The map is searched when the service is asked, not when it is built, so items added after
    // kitchen() are found too. An id that was never added answers nullopt, not an error.
    s.item = [this](QString id) -> QCoro::Task<std::optional<SItem>> {
      const auto it = items.find(id);
      co_return it == items.end() ? std::nullopt : std::optional<SItem>(it->second);
    };
    s.client = [](QString) -> QCoro::Task<std::optional<SClient>> { co_return std::nullopt; };
    // Only table 3 exists, which is the objectid that order() writes. Other ids, such as the 0 of
    // order 900 in the delay release test, find no table.
    s.table = [](QString id) -> QCoro::Task<std::optional<SObject>> {
      if (id != QLatin1String("3")) co_return std::nullopt;
      SObject table;
      table.id = id;
      table.name = QStringLiteral("T3");
      co_return table;
    };
    s.salesPoint = []() -> QCoro::Task<std::optional<SAutomatedPoint>> {
      SAutomatedPoint point;
      point.nameForPrint = QStringLiteral("Bistro");
      co_return point;
    };
    s.ticketBase = ticketBase;
    s.units = [this]() -> QCoro::Task<std::vector<SUnitMeasurement>> { co_return units; };
    // Employee 5 is the only one with a name, and it differs from the "Ann Lee" of ticketBase(). A
    // ticket that says "Bo Chen" therefore took the name from the sender of the line and not from
    // the base data.
    s.employeeName = [](QString id) -> QCoro::Task<std::optional<QString>> {
      if (id != QLatin1String("5")) co_return std::nullopt;
      co_return QStringLiteral("Bo Chen");
    };
    if (released) return ReceiptKitchen(std::move(s), orderId, *released);
    return ReceiptKitchen(std::move(s), orderId);
  }

  // The group becomes the parentid, through which an item can inherit the printer links of its
  // group. Rows are keyed by id, so a second call with the same id replaces the first.
  void item(const QString& id, const QString& group = QStringLiteral("0")) {
    SItem row;
    row.id = id;
    row.parentid = group;
    items[id] = row;
  }

  // The itemId may also be the id of a group, as in the link of 50 that item 13 inherits. A row
  // with active "0" is not the same as no row: it takes the printer away from the item even where
  // that printer is a default. The row goes straight to the local database, while order() and
  // line() write to the account.
  void link(const QString& id, const QString& itemId, const QString& printerId, const QString& active) {
    Json args = Json::array({json::utf8(id), json::utf8(itemId), json::utf8(printerId), json::utf8(active)});
    run(LocalDB::instance().rawUpdate(
        QStringLiteral(
            "INSERT INTO t_items_printers (id, s_items_id, s_printers_id, is_active, mark_deleted) "
            "VALUES (?1, ?2, ?3, ?4, '0')"),
        args));
  }

  // The order belongs to workplace 1 and has the number 17, which comes back as the
  // document_number of the print job. The table is 3, the one the table service knows.
  void order(const QString& id, const QString& guests = QStringLiteral("3")) {
    account->putRows(QStringLiteral("d_order"), Json::array({Json{{"id", json::utf8(id)},
                                                                  {"order_type", "1"},
                                                                  {"wpid", "1"},
                                                                  {"idout", "17"},
                                                                  {"guestcount", json::utf8(guests)},
                                                                  {"objectid", "3"},
                                                                  {"clientid", "0"},
                                                                  {"mark_deleted", "0"},
                                                                  {"closed", "0"},
                                                                  {"note", ""}}}));
  }

  // The defaults describe a line that is due now: printed "1", no hold in print_priority, no void
  // in refuse_id, one portion, no course and seat 1. The order itself is not created here, so
  // order() has to be called with the same orderId.
  void line(const QString& id, const QString& orderId, const QString& itemId, const QString& name,
            const QString& printed = QStringLiteral("1"), const QString& course = QStringLiteral("0"),
            const QString& seat = QStringLiteral("1"), const QString& quantity = QStringLiteral("1"),
            const QString& parent = QStringLiteral("0")) {
    account->putRows(QStringLiteral("t_order"), Json::array({Json{{"id", json::utf8(id)},
                                                                  {"orderid", json::utf8(orderId)},
                                                                  {"parentid", json::utf8(parent)},
                                                                  {"itemid", json::utf8(itemId)},
                                                                  {"name", json::utf8(name)},
                                                                  {"quantity", json::utf8(quantity)},
                                                                  {"printed", json::utf8(printed)},
                                                                  {"print_priority", "0"},
                                                                  {"cooking_priority", json::utf8(course)},
                                                                  {"label", json::utf8(seat)},
                                                                  {"refuse_id", "0"},
                                                                  {"price", "5"},
                                                                  {"sum", "5"},
                                                                  {"salesum", "5"},
                                                                  {"dt", "2026-01-15 11:59:00"},
                                                                  {"mark_deleted", "0"}}}));
  }

  // Reads the account's row, so it shows what an update has brought to the server rather than what
  // a run holds in memory. The first match is taken unchecked, so the line must exist.
  QString printedState(const QString& lineId) const {
    return json::text(account->rows(QStringLiteral("t_order"), QStringLiteral("id = '") + lineId + "'")[0],
                      "printed");
  }
  // Gives one id per posted job in posting order, so a printer that was sent two jobs appears
  // twice.
  QStringList createdPrinterIds() const {
    QStringList ids;
    for (const Json& body : bodiesTo("create"))
      ids << json::qs(body["data"]["printer_id"].get<std::string>());
    return ids;
  }

  std::map<QString, SItem> items;
  std::vector<SUnitMeasurement> units;
  // The default renderer yields no picture. Tests with text printers are not affected, and the
  // image test uses it for its failing half.
  std::shared_ptr<PrintingWebView> webView = std::make_shared<PrintingWebView>();
};

TEST_F(ReceiptKitchenTest, TicketOfALinkedItemPrintsAsTheGoldenFileAndMarksItsLines) {
  addPrinter("7", "Kitchen");
  item("11");
  link("1", "11", "7", "1");
  order("800");
  // Both lines are alike in item, course and seat but have ids of their own, so the run has to
  // mark each of the two rows even though they belong to one ticket.
  line("801", "800", "11", "Soup", "1", "2", "2");
  line("802", "800", "11", "Soup", "1", "2", "2");
  run(kitchen("800").handle());

  // Printing goes on after run() returns, so the bytes are waited for. The assertion has to stop
  // the test on a timeout, because the next line reads the first receipt.
  ASSERT_TRUE(waitForPrints(1));
  EXPECT_EQ(decimal(fake.received(0)), decimal(goldenBytes("kitchen_ticket.txt")));
  EXPECT_EQ(createdPrinterIds(), QStringList{"7"});
  EXPECT_EQ(bodiesTo("create")[0]["data"]["document_number"], "17");
  EXPECT_EQ(printedState("801"), "2");
  EXPECT_EQ(printedState("802"), "2");
  // The last update is the one that marks the lines. Its order part holds nothing but the id, so
  // no other field of the order is written by a print run, and both lines travel in the same
  // request.
  const Json update = bodiesTo("updateOrder").back();
  EXPECT_EQ(update["d_order"], (Json{{"id", "800"}}));
  EXPECT_EQ(update["t_order"].size(), 2u);
}

TEST_F(ReceiptKitchenTest, InactiveLinkTakesADefaultPrinterAwayForThatItemOnly) {
  addPrinter("7", "Grill");
  addPrinter("8", "Bar");
  setting(QStringLiteral("printers.settings"), R"({"kitchen_printers":[{"id":"7"}]})");
  item("11");
  item("12");
  item("13", "50");  // its group sends it to the bar as well
  // Printer 7 is the default. Item 11 loses it through the inactive link and gains 8, item 12 has
  // no link and stays on 7, and item 13 keeps 7 and adds 8 through group 50. That makes Beer on 8,
  // Soup on 7 and Fries on both.
  link("1", "11", "7", "0");
  link("2", "11", "8", "1");
  link("3", "50", "8", "1");
  order("800");
  line("801", "800", "11", "Beer");
  line("802", "800", "12", "Soup");
  line("803", "800", "13", "Fries");
  run(kitchen("800").handle());

  // Printers come in the order of their first lines: the bar's beer first.
  EXPECT_EQ(createdPrinterIds(), (QStringList{"8", "7"}));
  ASSERT_TRUE(waitForPrints(2));
  // The two printers may finish in either order, so the receipts are joined and counted together:
  // Beer once in both, Fries twice.
  const QString bar = QString::fromLatin1(fake.received(0)) + QString::fromLatin1(fake.received(1));
  EXPECT_EQ(bar.count("Beer"), 1);
  EXPECT_EQ(bar.count("Fries"), 2);
  for (const char* id : {"801", "802", "803"}) EXPECT_EQ(printedState(id), "2") << id;
}

TEST_F(ReceiptKitchenTest, RefusedJobLeavesItsLinesDueWhileTheOtherPrintersLinesAreMarked) {
  addPrinter("7", "Grill");
  addPrinter("8", "Bar");
  setting(QStringLiteral("printers.settings"), R"({"kitchen_printers":[{"id":"7"}]})");
  item("11");
  item("12");
  item("13");
  link("1", "11", "7", "0");
  link("2", "11", "8", "1");
  link("3", "13", "8", "1");
  order("800");
  line("801", "800", "11", "Beer");   // bar only
  line("802", "800", "12", "Soup");   // grill only
  line("803", "800", "13", "Fries");  // grill and bar
  // The job for printer 8 is answered with an error, and other jobs still go to the account's own
  // handler. Without that second path the grill's job would fail as well and the test could not
  // tell the lines apart.
  server.on("/api/v1.9/create", [this](const RecordedRequest& request) {
    if (request.json()["data"]["printer_id"] == "8") return ScriptedReply::ofJson(Json{{"error", "500"}});
    return *account->handle(request);
  });
  run(kitchen("800").handle());

  // A line is marked when every printer it goes to has taken its job. The bar refuses, so 801
  // stays at 1; the grill accepts, so 802 moves to 2; 803 needs both and stays at 1.
  EXPECT_EQ(printedState("801"), "1");
  EXPECT_EQ(printedState("802"), "2");
  // Its bar ticket is lost, so it goes out again with the next run.
  EXPECT_EQ(printedState("803"), "1");
}

// No printer, item or link is set up, so there is nowhere to send a ticket. The unreleased line
// goes from 0 to 4, while the line already due keeps its 1 and no job is posted.
TEST_F(ReceiptKitchenTest, OrderWithoutAnyKitchenPrinterSettlesItsUnreleasedLines) {
  order("800");
  line("801", "800", "11", "Soup", "0");
  line("802", "800", "12", "Tea", "1");
  run(kitchen("800").handle());
  EXPECT_TRUE(bodiesTo("create").empty());
  EXPECT_EQ(printedState("801"), "4");
  EXPECT_EQ(printedState("802"), "1");
}

TEST_F(ReceiptKitchenTest, ImagePrinterGetsAPictureJobAndItsLinesAreMarked) {
  addPrinter("7", "Screen", std::nullopt, QStringLiteral("lan"), QStringLiteral("image"));
  item("11");
  link("1", "11", "7", "1");
  order("800");
  line("801", "800", "11", "Soup");
  // The renderer is set before kitchen() is called, since the services take a copy of the pointer.
  // The same order is needed for the swap back further down.
  webView = std::make_shared<PictureWebView>();
  run(kitchen("800").handle());
  ASSERT_EQ(bodiesTo("create").size(), 1u);
  EXPECT_EQ(bodiesTo("create")[0]["data"]["print_data_img"], QByteArray("PNGDATA").toBase64().toStdString());
  EXPECT_EQ(printedState("801"), "2");

  // Without a picture the ticket is kept as a failed job, never printed blank.
  line("802", "800", "11", "Tea");
  webView = std::make_shared<PrintingWebView>();
  run(kitchen("800").handle());
  // The first job is still in the list, so the failed one is the last. Its line is marked as
  // printed all the same: the ticket lives on as a stored job with its error, and a further run
  // does not make a second one.
  const Json failed = bodiesTo("create").back()["data"];
  EXPECT_EQ(failed["last_result"], "data image is empty");
  EXPECT_EQ(failed["attempt_count"], "5");
  EXPECT_EQ(printedState("802"), "2");
}

TEST_F(ReceiptKitchenTest, DelayedLineIsReleasedAndPrintedOnTheNextTicket) {
  addPrinter("7", "Kitchen");
  item("11");
  link("1", "11", "7", "1");
  order("800");
  line("801", "800", "11", "Soup");
  // The hold is 5 minutes and the line is dated 6 minutes before the fixture's clock, so the hold
  // has run out by one minute. The time is taken from that clock because the release is measured
  // against it.
  const QString sixMinutesAgo = clock->now().addSecs(-6 * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  account->putRows(QStringLiteral("t_order"), Json::array({Json{{"id", "801"},
                                                                {"orderid", "800"},
                                                                {"parentid", "0"},
                                                                {"itemid", "11"},
                                                                {"name", "Soup"},
                                                                {"quantity", "1"},
                                                                {"printed", "1"},
                                                                {"print_priority", "5"},
                                                                {"refuse_id", "0"},
                                                                {"cooking_priority", "0"},
                                                                {"dt", json::utf8(sixMinutesAgo)},
                                                                {"mark_deleted", "0"}}}));
  run(queue()->printOrderPriority());
  // The release is the first update: it turns the hold of 5 into -1, the value that prints as
  // FIRE, and sets the line due. The kitchen run that follows sends a later update with printed 2,
  // so front() and the final state differ.
  const Json released = bodiesTo("updateOrder").front()["t_order"][0];
  EXPECT_EQ(released["print_priority"], "-1");
  EXPECT_EQ(released["printed"], "1");
  ASSERT_TRUE(waitForPrints(1));
  EXPECT_TRUE(fake.received(0).contains("FIRE"));
  EXPECT_TRUE(fake.received(0).contains("Soup"));
  EXPECT_EQ(printedState("801"), "2");
}

// The timer's release is no one's action at this terminal: it prints the
// lines whose delay ran out and nothing else of the order, names the one
// who sent them, and leaves voided lines and other workplaces' orders alone.
TEST_F(ReceiptKitchenTest, DelayReleasePrintsOnlyTheHeldLinesUnderTheirSender) {
  addPrinter("7", "Kitchen");
  for (const char* id : {"11", "12", "13"}) item(id);
  link("1", "11", "7", "1");
  link("2", "12", "7", "1");
  link("3", "13", "7", "1");
  order("800");
  account->putRows(QStringLiteral("d_order"), Json::array({Json{{"id", "900"},
                                                                {"order_type", "1"},
                                                                {"wpid", "2"},
                                                                {"idout", "18"},
                                                                {"objectid", "0"},
                                                                {"clientid", "0"},
                                                                {"mark_deleted", "0"},
                                                                {"closed", "0"}}}));
  const QString sixMinutesAgo = clock->now().addSecs(-6 * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // Unlike line(), this sets the hold, the void reference and the sender. All rows share one time
  // 6 minutes back, so each hold of 5 has run out and what sets the lines apart is their state and
  // order.
  const auto put = [&](const char* id, const char* orderId, const char* itemId, const char* name,
                       const char* quantity, const char* printed, const char* delay, const char* voids) {
    account->putRows(QStringLiteral("t_order"), Json::array({Json{{"id", id},
                                                                  {"orderid", orderId},
                                                                  {"parentid", "0"},
                                                                  {"itemid", itemId},
                                                                  {"name", name},
                                                                  {"quantity", quantity},
                                                                  {"printed", printed},
                                                                  {"print_priority", delay},
                                                                  {"refuse_id", voids},
                                                                  {"employeeid", "5"},
                                                                  {"cooking_priority", "0"},
                                                                  {"label", "1"},
                                                                  {"dt", json::utf8(sixMinutesAgo)},
                                                                  {"mark_deleted", "0"}}}));
  };
  put("801", "800", "11", "Steak", "1", "2", "5", "0");    // held 5 minutes, its ticket out
  put("802", "800", "12", "Soup", "1", "1", "0", "0");     // due with another send
  put("803", "800", "13", "Salmon", "2", "2", "5", "0");   // held, then voided in full
  // The void points at 803 through refuse_id and carries the opposite quantity: 2 and -2 leave
  // nothing to cook.
  put("804", "800", "13", "Salmon", "-2", "2", "5", "803");
  put("901", "900", "11", "Steak", "1", "2", "5", "0");    // another workplace's

  run(queue()->printOrderPriority());

  ASSERT_TRUE(waitForPrints(1));
  const QString ticket = QString::fromLatin1(fake.received(0));
  EXPECT_TRUE(ticket.contains(QLatin1String("FIRE"))) << ticket.toStdString();
  EXPECT_TRUE(ticket.contains(QLatin1String("Steak")));
  EXPECT_TRUE(ticket.contains(QLatin1String("Bo Chen")));
  for (const char* absent : {"Ann Lee", "Soup", "Salmon", "VOID"})
    EXPECT_FALSE(ticket.contains(QLatin1String(absent))) << absent;
  EXPECT_EQ(bodiesTo("create").size(), 1u);
  // Looks the row up afresh at each call, so the checks below see the account as it is after the
  // release.
  const auto row = [&](const char* id) {
    return account->rows(QStringLiteral("t_order"), QStringLiteral("id = '") + id + "'")[0];
  };
  EXPECT_EQ(json::text(row("801"), "printed"), "2");
  EXPECT_EQ(json::text(row("802"), "printed"), "1");
  // The voided pair loses its hold without getting a ticket. Clearing print_priority to 0 is what
  // keeps the timer from picking these lines up at each later pass, while printed stays as it was.
  for (const char* id : {"803", "804"}) {
    EXPECT_EQ(json::text(row(id), "print_priority"), "0") << id;
    EXPECT_EQ(json::text(row(id), "printed"), "2") << id;
  }
  EXPECT_EQ(json::text(row("901"), "print_priority"), "5");

  // Nothing is left to release: a minute later nothing more prints.
  run(queue()->printOrderPriority());
  // The count covers both passes, so 1 means that the second pass added no job.
  EXPECT_EQ(bodiesTo("create").size(), 1u);
}

class KitchenReceiptDataTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
  // Lines from this helper share item, name and price and differ by id alone, so by default they
  // qualify for merging. The sums follow the quantity at 5 each, which makes a negative quantity
  // give negative sums, as on a void.
  static TOrder line(const QString& id, double quantity = 1, const QString& seat = QStringLiteral("1"),
                     const QString& course = QStringLiteral("0")) {
    TOrder l;
    l.id = id;
    l.itemid = QStringLiteral("11");
    l.name = QStringLiteral("Soup");
    l.quantity = quantity;
    l.sum = 5 * quantity;
    l.salesum = 5 * quantity;
    l.label = seat;
    l.cooking_priority = course;
    l.printed = 1;
    return l;
  }
  // Lists the entries in ticket order. Modifiers are entries of their own after their item, with
  // four leading spaces, so they show up in the list as well.
  static QStringList names(const Json& data) {
    QStringList list;
    for (const Json& entry : data["content"]["items"]) list << json::qs(entry["name"].get<std::string>());
    return list;
  }
};

// The ticket reads its captions and the order type's name from the message
// table of the language it prints in, never the stored key of the type.
TEST_F(KitchenReceiptDataTest, CaptionsAndOrderTypeAreInThePrintingLanguage) {
  struct Case {
    const char* language;
    DOrderType type;
    const char* note;
    const char* nameColumn;
    const char* priceColumn;
  };
  const Case cases[] = {
      {"en", DOrderType::tableService, "#rDine in#b", "Name", "Price"},
      {"en", DOrderType::pickUp, "#rPick up Ann 555#b", "Name", "Price"},
      {"ru", DOrderType::tableService, "#rВ зале#b", "Название", "Цена"},
      {"es", DOrderType::togo, "#rPara llevar#b", "Nombre", "Precio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The language must be loaded before localized() is called, since the captions are taken from
    // it at that point. The note "Ann;555" shows up for the pick-up order alone, with its
    // semicolon turned into a space.
    AppLocalizations::instance().load(QString::fromLatin1(c.language));
    KitchenReceiptData data;
    data.texts = KitchenTicketTexts::localized();
    data.order.order_type = c.type;
    data.order.note = QStringLiteral("Ann;555");
    data.lines = {line("1")};
    const Json json = data.toJson();
    EXPECT_EQ(json["content"]["note"], c.note);
    EXPECT_EQ(json["labels"]["nameTableRow"], c.nameColumn);
    EXPECT_EQ(json["labels"]["priceTableRow"], c.priceColumn);
  }
  // The instance is shared by the whole test program, so English is put back for whatever runs
  // next.
  AppLocalizations::instance().load(QStringLiteral("en"));
}

TEST_F(KitchenReceiptDataTest, EqualLinesMergeOnlyWithGroupingOn) {
  KitchenReceiptData data = ticketBase();
  data.lines = {line("1"), line("2")};
  EXPECT_EQ(names(data.toJson()), QStringList{"2 X Soup"});
  data.options.groupItemsKitchen = false;
  // With grouping off a single portion still carries its count, "1 X Soup". With grouping on, a
  // quantity of 1 prints as the bare name, as the modifier check below shows.
  EXPECT_EQ(names(data.toJson()), (QStringList{"1 X Soup", "1 X Soup"}));
  // Different modifiers keep lines apart.
  data.options.groupItemsKitchen = true;
  TOrder withModifier = line("3");
  TOrder modifier = line("4");
  modifier.itemid = QStringLiteral("90");
  modifier.name = QStringLiteral("Croutons");
  withModifier.modifiers = {modifier};
  data.lines = {line("1"), withModifier};
  EXPECT_EQ(names(data.toJson()), (QStringList{"Soup", "Soup", "    Croutons"}));
}

// A ticket says how much as the line holds it: a part of a portion keeps its
// decimals, a weighed item its unit, grouped or one entry per portion.
TEST_F(KitchenReceiptDataTest, QuantitiesPrintAsOrderedWithTheUnitOfAWeighedItem) {
  struct Case {
    double quantity;
    const char* unit;
    bool grouped;
    QStringList names;
  };
  // Without grouping only a whole count is split: 2 gives two entries of 1, while 2.5 stays one
  // entry. An item with a unit is a weight, not a count, so it is not split and prints its unit in
  // place of the X, even at 1 kg.
  const Case cases[] = {
      {2.5, "", true, {"2.5 X Soup"}},
      {2.5, "", false, {"2.5 X Soup"}},
      {2, "", false, {"1 X Soup", "1 X Soup"}},
      {0.25, "kg", true, {"0.25 kg Soup"}},
      {0.25, "kg", false, {"0.25 kg Soup"}},
      {1, "kg", true, {"1 kg Soup"}},
      {-0.5, "kg", false, {"-0.5 kg Soup"}},
  };
  for (const Case& c : cases) {
    KitchenReceiptData data = ticketBase();
    data.options.groupItemsKitchen = c.grouped;
    // Units are looked up by item id, and 11 is the item that line() uses. A case without a unit
    // adds no entry at all.
    if (*c.unit) data.units[QStringLiteral("11")] = QString::fromLatin1(c.unit);
    data.lines = {line("1", c.quantity)};
    EXPECT_EQ(names(data.toJson()), c.names) << c.quantity << c.unit << c.grouped;
  }
}

// A hold of some minutes reads as words of the printing language.
TEST_F(KitchenReceiptDataTest, TimedHoldReadsInThePrintingLanguage) {
  const std::pair<const char*, const char*> cases[] = {{"en", "#rHOLD 10 MIN#b "},
                                                       {"es", "#rEN ESPERA 10 MIN#b "}};
  for (const auto& [language, label] : cases) {
    AppLocalizations::instance().load(QString::fromLatin1(language));
    KitchenReceiptData data = ticketBase();
    data.texts = KitchenTicketTexts::localized();
    TOrder held = line("1");
    // A positive print_priority is a hold in minutes, so 10 reads as "HOLD 10 MIN"; -1 would read
    // as FIRE.
    held.print_priority = 10;
    data.lines = {held};
    EXPECT_EQ(data.toJson()["content"]["items"][0]["printPriority"], label) << language;
  }
  AppLocalizations::instance().load(QStringLiteral("en"));
}

TEST_F(KitchenReceiptDataTest, HeadingsNumbersAndVoidMarks) {
  struct Case {
    qint64 guests;
    QString seat;
    QString course;
    std::optional<QString> idout;
    QString group1;
    QString group2;
    QString idoutText;
  } cases[] = {
      {3, "2", "2", QString("17"), "#r##### COURSE 2 ######b", "Seat #2", "#17"},
      {3, "center", "0", std::nullopt, "", "Center", "#000"},
      {1, "2", "x", QString(""), "", "", "#000"},
  };
  for (const Case& c : cases) {
    KitchenReceiptData data = ticketBase();
    data.order.guestcount = c.guests;
    data.order.idout = c.idout;
    data.lines = {line("1", 1, c.seat, c.course)};
    const Json json = data.toJson();
    const Json& entry = json["content"]["items"][0];
    EXPECT_EQ(json::qs(entry["group1"].get<std::string>()), c.group1) << c.seat.toStdString();
    EXPECT_EQ(json::qs(entry["group2"].get<std::string>()), c.group2) << c.seat.toStdString();
    EXPECT_EQ(json::qs(json["content"]["idout"].get<std::string>()), c.idoutText);
  }

  KitchenReceiptData data = ticketBase();
  TOrder fired = line("2");
  fired.print_priority = -1;
  TOrder voided = line("1", -2);
  // Separate item ids keep the three soups from merging, so each mark can be read from an entry of
  // its own.
  voided.itemid = QStringLiteral("12");
  TOrder laterFired = fired;
  laterFired.id = QStringLiteral("3");
  laterFired.itemid = QStringLiteral("13");
  // The order of the lines matters here. The first fired line comes before the void and gets its
  // FIRE label; the void of -2 turns the ticket into a void ticket, and the equally fired line
  // after it is treated differently.
  data.lines = {fired, voided, laterFired, line("4", 0)};
  const Json json = data.toJson();
  const Json& items = json["content"]["items"];
  ASSERT_EQ(items.size(), 3u);  // the line of quantity 0 is left out
  EXPECT_EQ(items[0]["printPriority"], "#rFIRE#b ");
  EXPECT_EQ(items[1]["name"], "-2 X Soup");
  EXPECT_EQ(items[1]["void"], "#rVOID#b ");
  EXPECT_EQ(items[2]["printPriority"], "");  // no label once the ticket is a void ticket
  EXPECT_TRUE(json["content"]["isVoidReceipt"].get<bool>());
}

}  // namespace
