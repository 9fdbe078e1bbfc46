/*
 * Checks how a payment or report request picks its device, and whether it opens the terminal
 * screen at once, shows the device dialog first, or opens nothing. Each test links devices to
 * payment types in the local database, sends a request through the route, and reads what the
 * recording opener received. Where a dialog comes up, the test drives its pages and then looks at
 * the request it finally opens. The busy flag is static and so shared by all routes, which is why
 * the helper waits for it before each new request.
 */
#include <gtest/gtest.h>

#include "display/screen_window.h"
#include "display/terminal/terminal_screen_dialog.h"
#include "display/terminal/terminal_screen_route.h"
#include "domain/payment/terminal_fixture.h"

namespace {

using terminal_flow::TerminalScreenRoute;

// The shell's side of the entry: what was opened, and the dialog shown.
class RecordingOpener : public TerminalScreenOpener {
 public:
  QCoro::Task<> open(TerminalRouteArgs request) override {
    opened.push_back(std::move(request));
    co_return;
  }
  // The task ends as soon as the dialog is recorded, so the route's own task can finish while the
  // dialog is still open. The record also keeps the dialog alive for the test to drive.
  QCoro::Task<> showDeviceDialog(std::shared_ptr<TerminalScreenDialog> shown) override {
    dialog = std::move(shown);
    ++dialogs;
    co_return;
  }
  std::vector<TerminalRouteArgs> opened;
  std::shared_ptr<TerminalScreenDialog> dialog;
  int dialogs = 0;
};

class TerminalScreenRouteTest : public TerminalBlocTest {
 protected:
  // The dialog's start holds the opener that records it: the record is let
  // go, so that neither keeps the other after the case.
  void TearDown() override {
    opener->dialog.reset();
    TerminalBlocTest::TearDown();
  }
  // Lets the old dialog go first, for the same reason as TearDown, then starts with empty records:
  // openedDevice() accepts exactly one opened request.
  void renewOpener() {
    opener->dialog.reset();
    opener = std::make_shared<RecordingOpener>();
  }
  // The devices in the local table, each linked to the payment type given.
  void linkDevices(const std::vector<std::pair<SPaymentDevice, QString>>& links) {
    // A link needs both halves: the device's row in the table and an entry in the payment settings
    // pairing its id with the type. A device given with two types is added once for each, so its
    // row is sent twice with the same id.
    Rows rows;
    Json entries = Json::array();
    for (const auto& [d, type] : links) {
      rows.push_back(d.toJson());
      entries.push_back(Json{{"type_of_payment_id", json::utf8(type)}, {"payment_device_id", json::utf8(d.id)}});
    }
    run(LocalDB::instance().insertManyBatch(QStringLiteral("s_payment_devices"), rows));
    setting("payment.settings", json::dump(Json{{"paymentSettings", entries}}));
  }

  void handle(std::optional<TerminalPaymentInfo> payment, std::optional<TerminalReportInfo> report = std::nullopt,
              std::optional<SPaymentDevice> preset = std::nullopt) {
    // A request made while another is in progress is dropped, so the slot has to be free before
    // this one is sent.
    spinUntil([] { return !TerminalScreenRoute::busy(); });
    TerminalScreenRoute route({sl<GetPaymentDevices>(), opener}, std::move(payment), std::move(report), false,
                              std::move(preset));
    // The route is a local object and its task works on it, so the task is run to its end before
    // the function returns.
    run(route.handle());
  }

  static TerminalPaymentInfo card(const QString& type, std::optional<QString> data = std::nullopt) {
    TerminalPaymentInfo info;
    info.pricetypeid = type;
    info.amount = 12.5;
    info.paymentData = std::move(data);
    return info;
  }

  // The device id sits two levels down, under the provider and then an operation. Data with the
  // provider's block but no such id opens nothing.
  static QString storedOn(const char* deviceId) {
    return json::dump(Json{{"netevia", Json{{"sale", Json{{"paymentDeviceId", deviceId}}}}}});
  }

  // Any count other than one gives a text that matches no expected value, so a missing or doubled
  // screen shows in the failure message. For example, no screen at all gives "<opened 0>".
  QString openedDevice() const {
    if (opener->opened.size() != 1) return QStringLiteral("<opened %1>").arg(opener->opened.size());
    const auto& device = opener->opened.front().paymentDevice;
    return device ? device->id : QStringLiteral("none");
  }

  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  SPaymentDevice bar = device(QStringLiteral("6"), AppTerminalTypeProvider::netevia, QStringLiteral("Bar"));
  SPaymentDevice hall = device(QStringLiteral("7"), AppTerminalTypeProvider::netevia, QStringLiteral("Hall"));
  SPaymentDevice demo = device(QStringLiteral("8"), AppTerminalTypeProvider::virtualTerminal, QStringLiteral("Demo"));
};

// What a payment request opens: "none" is the screen without a device,
// "dialog:N" the device dialog on page N, "" nothing at all.
TEST_F(TerminalScreenRouteTest, APaymentRequestOpensTheScreenOnTheDeviceItNeeds) {
  struct Case {
    const char* name;
    bool cash;
    QString type;
    std::optional<QString> data;
    const char* expected;
  };
  const std::vector<Case> cases = {
      // Neither the unreadable data nor the missing type matter: no lookup.
      {"cash never looks up a device", true, QString(), QStringLiteral("not json"), "none"},
      {"stored payment names its device", false, QStringLiteral("2"), storedOn("6"), "6"},
      {"empty data: the type's one device", false, QStringLiteral("3"), QStringLiteral("{}"), "7"},
      {"no data: the type's one device", false, QStringLiteral("3"), std::nullopt, "7"},
      {"stored device gone: the type's", false, QStringLiteral("3"), storedOn("99"), "7"},
      {"one virtual device: card type page", false, QStringLiteral("4"), std::nullopt, "dialog:1"},
      {"two devices: the device page", false, QStringLiteral("2"), std::nullopt, "dialog:0"},
      {"type without devices", false, QStringLiteral("5"), std::nullopt, "none"},
      {"provider block without an operation", false, QStringLiteral("2"),
       QStringLiteral(R"({"netevia":{"other":{}}})"), ""},
      {"data that is not an object", false, QStringLiteral("2"), QStringLiteral("[1]"), ""},
      {"no type and no stored device", false, QString(), std::nullopt, ""},
  };
  // Type 2 has two devices, type 3 has only hall, type 4 has only the virtual one and type 5 has
  // none. So type 3 opens on 7 without asking, type 2 has to ask for the device, and type 4 skips
  // to the card type page.
  linkDevices({{bar, QStringLiteral("2")}, {hall, QStringLiteral("2")}, {hall, QStringLiteral("3")},
               {demo, QStringLiteral("4")}});
  for (const Case& c : cases) {
    renewOpener();
    TerminalPaymentInfo info = card(c.type, c.data);
    info.isCash = c.cash;
    handle(info);
    QString outcome;
    // The dialog is looked at first because a request that shows it has opened no screen yet. If
    // neither happened the outcome stays null, and Qt compares a null string equal to the empty
    // one in the table.
    if (opener->dialog) {
      outcome = QStringLiteral("dialog:%1").arg(opener->dialog->page());
    } else if (!opener->opened.empty()) {
      outcome = openedDevice();
    }
    EXPECT_EQ(outcome, QString::fromLatin1(c.expected)) << c.name;
    // Errors free the slot too.
    spinUntil([] { return !TerminalScreenRoute::busy(); });
    // The flag outlives the route object, so a slot kept after a failed request would hold up the
    // cases that follow.
    EXPECT_FALSE(TerminalScreenRoute::busy()) << c.name;
  }
}

TEST_F(TerminalScreenRouteTest, AReportRequestOpensTheDialogOnlyForABatchCloseOfSeveralDevices) {
  struct Case {
    const char* name;
    TerminalReportType type;
    // The first so many of bar, hall and demo are linked, so 1 means bar alone and 3 brings in the
    // virtual device as well.
    int devices;
    bool preset;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"X report", TerminalReportType::reportX, 3, false, "none"},
      {"Z report", TerminalReportType::reportZ, 3, false, "none"},
      {"shift close", TerminalReportType::closeShift, 3, false, "none"},
      {"batch close of one device", TerminalReportType::closeBatch, 1, false, "6"},
      {"batch close without devices", TerminalReportType::closeBatch, 0, false, "none"},
      {"batch close of three", TerminalReportType::closeBatch, 3, false, "dialog"},
      {"batch close of three, device preset", TerminalReportType::closeBatch, 3, true, "7"},
  };
  for (const Case& c : cases) {
    // Linking only adds rows. Without this, the devices of the case before would count in this
    // one, and the case without devices would still have three.
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM s_payment_devices")));
    std::vector<std::pair<SPaymentDevice, QString>> links;
    const std::vector<SPaymentDevice> all = {bar, hall, demo};
    for (int i = 0; i < c.devices; ++i) links.push_back({all[static_cast<size_t>(i)], QStringLiteral("2")});
    linkDevices(links);
    renewOpener();
    TerminalReportInfo report;
    report.reportType = c.type;
    // The preset is hall, second in the list, so an answer of 7 can't come from simply taking the
    // first device.
    handle(std::nullopt, report, c.preset ? std::optional<SPaymentDevice>(hall) : std::nullopt);
    const QString outcome = opener->dialog ? QStringLiteral("dialog") : openedDevice();
    EXPECT_EQ(outcome, QString::fromLatin1(c.expected)) << c.name;
  }
}

TEST_F(TerminalScreenRouteTest, ABatchCloseListsEachDeviceWithItsTotal) {
  linkDevices({{bar, QStringLiteral("2")}, {hall, QStringLiteral("2")}, {demo, QStringLiteral("3")}});
  TerminalReportInfo report;
  report.reportType = TerminalReportType::closeBatch;
  // Ids and totals come both as text and as numbers, and both forms must match: "6" finds bar with
  // 12.5, and 8 finds demo with "3". Hall has no entry, so its label is the bare name and not a
  // zero total.
  report.data = Json::array({Json{{"payment_device_id", "6"}, {"total", 12.5}},
                             Json{{"payment_device_id", 8}, {"total", "3"}}});
  handle(std::nullopt, report);
  ASSERT_TRUE(opener->dialog);
  // The labels keep the order in which the devices were linked, so index 2 below is demo.
  EXPECT_EQ(opener->dialog->deviceLabels(), QStringList({"Bar   12.50", "Hall", "Demo   3.00"}));
  // A report skips the card pages even on a virtual device.
  opener->dialog->chooseDevice(2);
  EXPECT_FALSE(opener->dialog->isOpen());
  spinUntil([&] { return !opener->opened.empty(); });
  // This must stop the test on a wrong count, because the next line reads the first request.
  ASSERT_EQ(openedDevice(), "8");
  EXPECT_TRUE(opener->opened.front().reportData.has_value());
}

TEST_F(TerminalScreenRouteTest, TwoFastRequestsOpenOneScreen) {
  // With a single real device for the type no dialog comes between, so each request let in gives
  // one opened screen.
  linkDevices({{hall, QStringLiteral("2")}});
  spinUntil([] { return !TerminalScreenRoute::busy(); });
  TerminalScreenRoute first({sl<GetPaymentDevices>(), opener}, card(QStringLiteral("2")));
  TerminalScreenRoute second({sl<GetPaymentDevices>(), opener}, card(QStringLiteral("2")));
  // Both calls are made before either task is waited for, so the second arrives while the first
  // still holds the slot.
  QCoro::Task<> a = first.handle();
  QCoro::Task<> b = second.handle();
  run(std::move(a));
  run(std::move(b));
  EXPECT_EQ(opener->opened.size(), 1u);
  // Once the screen is open the next request is admitted again.
  spinUntil([] { return !TerminalScreenRoute::busy(); });
  handle(card(QStringLiteral("2")));
  EXPECT_EQ(opener->opened.size(), 2u);
}

TEST_F(TerminalScreenRouteTest, AVirtualDeviceTakesCardTypeAndLastDigitsBeforeItPays) {
  linkDevices({{demo, QStringLiteral("4")}});
  handle(card(QStringLiteral("4")));
  ASSERT_TRUE(opener->dialog);
  TerminalScreenDialog& dialog = *opener->dialog;
  EXPECT_EQ(dialog.page(), TerminalScreenDialog::CardTypePage);
  EXPECT_EQ(dialog.cardTypes().first(), "Visa");
  EXPECT_EQ(dialog.cardTypes().last(), "Other");
  dialog.chooseCardType(QStringLiteral("Visa"));
  ASSERT_EQ(dialog.page(), TerminalScreenDialog::DigitsPage);
  // "12a4", "-123" and "1 34" have the right length, so a length check alone would let them in,
  // and "-123" would even pass as a number. Only four plain digits are accepted.
  for (const char* refused : {"", "12345", "12a4", "-123", "1 34"}) {
    EXPECT_FALSE(dialog.enterDigits(QString::fromLatin1(refused))) << refused;
  }
  // A refused entry must leave the user where they are, able to type again.
  EXPECT_EQ(dialog.page(), TerminalScreenDialog::DigitsPage);
  ASSERT_TRUE(dialog.enterDigits(QStringLiteral("1234")));
  EXPECT_EQ(dialog.page(), TerminalScreenDialog::ReviewPage);
  EXPECT_EQ(dialog.amountText(), "12.50");
  // Paying closes the dialog and opens the screen, with the card type and digits written onto the
  // device in the request.
  dialog.pay();
  spinUntil([&] { return !opener->opened.empty(); });
  ASSERT_EQ(opener->opened.size(), 1u);
  const TerminalRouteArgs& request = opener->opened.front();
  // Both parts are optional and are read without a check below, so the test stops here if one is
  // missing.
  ASSERT_TRUE(request.paymentDevice && request.paymentData);
  EXPECT_EQ(request.paymentDevice->id, "8");
  EXPECT_EQ(request.paymentDevice->virtualCardKind.value_or(QString()), "Visa");
  EXPECT_EQ(request.paymentDevice->virtualCardNumber.value_or(QString()), "1234");
  EXPECT_DOUBLE_EQ(request.paymentData->amount, 12.5);
  EXPECT_FALSE(dialog.isOpen());
}

TEST_F(TerminalScreenRouteTest, BackOnTheDialogGoesOnePageBackOrCloses) {
  // One device: the card type page is the first, Back closes.
  linkDevices({{demo, QStringLiteral("4")}, {bar, QStringLiteral("2")}, {demo, QStringLiteral("2")}});
  handle(card(QStringLiteral("4")));
  ASSERT_TRUE(opener->dialog);
  opener->dialog->back();
  EXPECT_FALSE(opener->dialog->isOpen());

  // Two devices: each page back in turn, then the dialog closes; a leading
  // zero is kept.
  renewOpener();
  handle(card(QStringLiteral("2")));
  ASSERT_TRUE(opener->dialog);
  TerminalScreenDialog& dialog = *opener->dialog;
  // Index 1 is the virtual device, which is what brings up the card type and digits pages.
  dialog.chooseDevice(1);
  dialog.chooseCardType(QStringLiteral("Mir"));
  ASSERT_TRUE(dialog.enterDigits(QStringLiteral("0042")));
  // The dialog stands on the review page, so four steps back give digits (2), card type (1),
  // device (0) and then closed, noted as -1.
  std::vector<int> pages;
  for (int i = 0; i < 4; ++i) {
    dialog.back();
    pages.push_back(dialog.isOpen() ? dialog.page() : -1);
  }
  EXPECT_EQ(pages, (std::vector<int>{2, 1, 0, -1}));
  // Going all the way back gives up the request: nothing may be opened from the choices made on
  // the way.
  EXPECT_TRUE(opener->opened.empty());

  // A real device among several opens the screen at once.
  renewOpener();
  handle(card(QStringLiteral("2")));
  ASSERT_TRUE(opener->dialog);
  opener->dialog->chooseDevice(0);
  spinUntil([&] { return !opener->opened.empty(); });
  EXPECT_EQ(openedDevice(), "6");
}

TEST_F(TerminalScreenRouteTest, TheDeviceDialogIsDrivenByTaps) {
  linkDevices({{demo, QStringLiteral("4")}});
  handle(card(QStringLiteral("4")));
  ASSERT_TRUE(opener->dialog);
  // The page gets the same dialog object the test holds, so a tap in the window can be checked on
  // the object directly.
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Terminal/TerminalScreenDeviceDialog.qml", QStringLiteral("dialog"),
                      opener->dialog.get());
  ASSERT_TRUE(window.loaded());
  EXPECT_EQ(window.text("dialogHeading"), "Select payment card type");
  // Row 0 is Visa because the dialog lists it first.
  QQuickItem* visa = window.row("dialogChoices", 0);
  ASSERT_TRUE(visa);
  window.tapItem(visa);
  ASSERT_EQ(opener->dialog->page(), TerminalScreenDialog::DigitsPage);
  QQuickItem* digits = window.item("digitsField");
  ASSERT_TRUE(digits);
  // Key presses go to the item that has the focus, so the field must take it before the typing
  // starts.
  digits->forceActiveFocus();
  for (const char key : std::string("12345")) QTest::keyClick(&window.view(), key);
  // The field keeps four digits.
  EXPECT_EQ(digits->property("text").toString(), "1234");
  ASSERT_TRUE(window.tap("digitsDone"));
  EXPECT_EQ(window.text("reviewAmount"), "12.50");
  ASSERT_TRUE(window.tap("payButton"));
  // The tap only starts the opening, so the request is waited for before it is read.
  spinUntil([&] { return !opener->opened.empty(); });
  ASSERT_EQ(opener->opened.size(), 1u);
  const auto& device = opener->opened.front().paymentDevice;
  ASSERT_TRUE(device);
  EXPECT_EQ(device->virtualCardKind.value_or(QString()), "Visa");
  EXPECT_EQ(device->virtualCardNumber.value_or(QString()), "1234");
  EXPECT_FALSE(window.shown("dialogHeading"));
}

}  // namespace
