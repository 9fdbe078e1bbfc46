#include "app/registry/service_registry.h"
#include "core/fake_clock.h"
#include "data/db/local_db.h"
#include "display/settings/hardware/hardware_settings_sheets.h"
#include "domain/usecases/sync/sync_table.h"
#include "hardware_settings_fixture.h"
#include "support/fake_network_printer.h"
#include "support/fake_print_bridge.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

using Editor = HardwarePrinterEditor;

// The printers tab and the printer editor over the back office's printers,
// pulled into the local database as a sync would.
class HardwarePrintersPageTest : public HardwarePageFixture {
 protected:
  void seedPrinter(Json fields) {
    Json row{{"id", "P1"},           {"name", "Bar"},       {"sysname", ""},    {"type", "lan"},
             {"ip", "10.0.0.9"},     {"mac", ""},           {"port", "9100"},   {"type_print", "text"},
             {"paper_size", "mm80"}, {"code_page", "7"},    {"font_size", "0"}, {"text_size", "45"},
             {"extra", ""},          {"mark_deleted", "0"}, {"idout", ""},      {"idlink", ""},
             {"guid", ""},           {"parentid", "0"},     {"isgroup", "0"},   {"last_dt_online", nullptr}};
    for (auto it = fields.begin(); it != fields.end(); ++it) row[it.key()] = *it;
    row["dtedit"] = BackOfficeAccount::now().toStdString();
    account->putRows(QStringLiteral("s_printers"), Json::array({row}));
  }
  // The demo venue's own printers and roles leave the account first.
  void SetUp() override {
    HardwarePageFixture::SetUp();
    Json gone = Json::array();
    for (Json row : account->rows(QStringLiteral("s_printers"), QStringLiteral("mark_deleted = '0'"))) {
      row["mark_deleted"] = "1";
      row["dtedit"] = BackOfficeAccount::now().toStdString();
      gone.push_back(row);
    }
    if (!gone.empty()) account->putRows(QStringLiteral("s_printers"), gone);
    for (Json row :
         account->rows(QStringLiteral("c_base_config"), QStringLiteral("key_name = 'printers.settings'"))) {
      row["key_name"] = "retired";
      row["dtedit"] = BackOfficeAccount::now().toStdString();
      account->putRows(QStringLiteral("c_base_config"), Json::array({row}));
    }
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("DELETE FROM c_base_config WHERE key_name = 'printers.settings'"), Json::array()));
    pullPrinters();
  }
  void pullPrinters() { run(sl<SyncTable>()->handle(QStringLiteral("s_printers"))); }
  Json printerRows(const QString& where) { return account->rows(QStringLiteral("s_printers"), where); }

  // The editor opened by the add button on the printers tab.
  Editor* addPrinter() {
    tabs->add(HardwareTabsEvent{0});
    controller->add();
    settle();
    return raisedSheet<Editor>("HardwarePrinterEditorSheet.qml");
  }
  // Lets the editor's fill rules run and the machine take what they sent.
  void built() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      settle();
    }
  }
  QString lastOnlineAgo(qint64 seconds) const {
    return clock->now().addSecs(-seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  }
};

TEST_F(HardwarePrintersPageTest, RowsShowTheirRolesOnlineDotsAndLastOnline) {
  seedPrinter({{"id", "P1"}, {"name", "Bar"}, {"last_dt_online", lastOnlineAgo(300).toStdString()}});
  seedPrinter({{"id", "P2"},
               {"name", "Kitchen"},
               {"mac", "00:11:22:33"},
               {"last_dt_online", lastOnlineAgo(301).toStdString()}});
  seedPrinter({{"id", "P3"}, {"name", "Terrace <b>"}, {"paper_size", "mm58"}, {"type", "star"}, {"port", ""}});
  pullPrinters();
  seed(
      "s1", "printers.settings",
      R"({"bill_printers":[{"id":"P1"}],"kitchen_printers":[{"id":"P1"}],"cash_drawer_printers":[{"id":"P1"}]})");
  open();
  const auto& rows = controller->printerRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0].bill && rows[0].kitchen && rows[0].drawer);
  EXPECT_FALSE(rows[1].bill || rows[1].kitchen || rows[1].drawer);
  EXPECT_TRUE(rows[0].online);
  EXPECT_FALSE(rows[1].online);
  EXPECT_FALSE(rows[2].online);
  EXPECT_EQ(rows[2].lastOnline, "last online: not connected");
  EXPECT_EQ(rows[2].title, "Terrace <b> mm58 star");

  EXPECT_EQ(window->text(QStringLiteral("hardwarePrinterTitle2")), "Terrace <b> mm58 star");
  // Each row says where its printer is reached, port and all.
  EXPECT_EQ(window->text(QStringLiteral("hardwarePrinterIp0")), "10.0.0.9:9100");
  EXPECT_EQ(window->text(QStringLiteral("hardwarePrinterIp2")), "10.0.0.9");
  EXPECT_TRUE(window->shows(QStringLiteral("badgeBill")));
  EXPECT_FALSE(window->shows(QStringLiteral("hardwarePrinterMac0")));
  EXPECT_TRUE(window->shows(QStringLiteral("hardwarePrinterMac1")));
  EXPECT_NE(window->item(QStringLiteral("hardwarePrinterDot0"))->property("color").value<QColor>(),
            window->item(QStringLiteral("hardwarePrinterDot1"))->property("color").value<QColor>());
  EXPECT_FALSE(window->shows(QStringLiteral("hardwareNoPrinters")));
  // No print-queue row: the switch shows on.
  EXPECT_TRUE(controller->printServer());

  // The menu's role entries keep their suffixes in every language.
  EXPECT_EQ(controller->roleEntries(),
            (QStringList{"Make default bill", "Make default kitchen", "Make default cashDrawer"}));
  AppLocalizations::instance().load(QStringLiteral("ru"));
  for (const QString& entry : controller->roleEntries())
    EXPECT_TRUE(entry.endsWith(" bill") || entry.endsWith(" kitchen") || entry.endsWith(" cashDrawer"))
        << entry.toStdString();
}

TEST_F(HardwarePrintersPageTest, EveryWriteOfTheTabAsksTheSettingsPinAndNoSendsNothing) {
  seedPrinter({{"id", "P1"}, {"name", "Bar"}});
  pullPrinters();
  open();
  // Refused: nothing reaches the back office.
  pin->grant = false;
  controller->makeDefaultPrinter(0, 0);
  controller->setPrintServer(false);
  settleGuarded(2);
  EXPECT_TRUE(stored("printers.settings").is_null());
  EXPECT_TRUE(stored("print_queue_config").is_null());

  pin->grant = true;
  controller->makeDefaultPrinter(0, 1);
  settleGuarded(3);
  EXPECT_EQ(stored("printers.settings"), Json::parse(R"({"kitchen_printers":[{"id":"P1"}]})"));
  EXPECT_TRUE(controller->printerRows()[0].kitchen);
  controller->setPrintServer(false);
  settleGuarded(4);
  EXPECT_EQ(stored("print_queue_config"), Json::parse(R"({"this_wp_print_queue":"0"})"));
  EXPECT_FALSE(controller->printServer());

  // The delete question: "No" closes it and sends nothing; "Yes" asks the PIN.
  controller->askRemovePrinter(0);
  auto* question = raisedSheet<KitConfirmDialog>("KitConfirmOverlay.qml");
  ASSERT_TRUE(question);
  EXPECT_EQ(question->message(), "Are you sure you want to delete \"Bar\"?\nThis action is irreversible!");
  question->cancel();
  QCoreApplication::processEvents();
  EXPECT_EQ(pin->demanded.size(), 4u);
  controller->askRemovePrinter(0);
  raisedSheet<KitConfirmDialog>("KitConfirmOverlay.qml")->confirm();
  settleGuarded(5);
  EXPECT_TRUE(printerRows(QStringLiteral("id = 'P1' AND mark_deleted = '0'")).empty());
  EXPECT_TRUE(controller->printerRows().empty());
  EXPECT_TRUE(window->shows(QStringLiteral("hardwareNoPrinters")));
  for (const QString& right : pin->asked) EXPECT_EQ(right, "pos.interface.settings");
}

TEST_F(HardwarePrintersPageTest, AnEmptyEditorTakesTheKindsDefaultsAndAddsALanPrinterWithThem) {
  open();
  Editor* editor = addPrinter();
  ASSERT_TRUE(editor);
  built();
  const HardwareSettingsState& s = controller->state();
  EXPECT_EQ(editor->port(), "9100");
  EXPECT_EQ(editor->characters(), "45");
  EXPECT_EQ(editor->fontSize(), "0");
  EXPECT_EQ(editor->codePage(), "7");
  EXPECT_EQ(editor->address(), "");
  EXPECT_EQ(s.printerPort, "9100");
  EXPECT_EQ(s.textSize, "45");
  EXPECT_EQ(s.textFontSize, "0");
  EXPECT_EQ(editor->kinds(), (QStringList{"Lan", "Bluetooth", "USB", "Windows", "Star", "StarUsb",
                                          "StarCloud", "StarMatrix", "ValorPrinter", "Landi"}));

  // An empty address refuses the save and sends nothing.
  EXPECT_FALSE(run(editor->saveFlow()));
  EXPECT_EQ(editor->addressError(), "IP address cannot be empty");
  EXPECT_TRUE(pin->demanded.empty());
  // The sheet shows the editor's texts and messages.
  const auto shown = [&](const char* name, const char* property) {
    QQuickItem* item = window->raisedItem(QString::fromLatin1(name));
    return item ? item->property(property).toString() : QStringLiteral("<missing>");
  };
  EXPECT_EQ(shown("printerPort", "text"), "9100");
  EXPECT_EQ(shown("printerCharacters", "text"), "45");
  EXPECT_EQ(shown("printerAddress", "shownError"), "IP address cannot be empty");

  // Address and MAC take only hexadecimal digits, "." and ":".
  editor->setAddress(QStringLiteral("10.0.0.x"));
  EXPECT_EQ(editor->address(), "");
  editor->setAddress(QStringLiteral("10.0.0.7"));
  editor->setName(QStringLiteral("Bar"));
  built();
  EXPECT_TRUE(run(editor->saveFlow()));
  settle();
  EXPECT_FALSE(editor->isOpen());
  const Json rows = printerRows(QStringLiteral("name = 'Bar' AND mark_deleted = '0'"));
  ASSERT_EQ(rows.size(), 1u);
  const Json& row = rows[0];
  for (const auto& [column, value] : std::vector<std::pair<const char*, const char*>>{{"type", "lan"},
                                                                                      {"ip", "10.0.0.7"},
                                                                                      {"port", "9100"},
                                                                                      {"text_size", "45"},
                                                                                      {"font_size", "0"},
                                                                                      {"code_page", "7"},
                                                                                      {"paper_size", "mm80"},
                                                                                      {"type_print", "text"},
                                                                                      {"extra", ""}})
    EXPECT_EQ(json::text(row, column), value) << column;
  EXPECT_EQ(pin->asked, QStringList{"pos.interface.settings"});
}

TEST_F(HardwarePrintersPageTest, AChangeOfKindPrintTypeOrPaperRefillsTheSizeDefaults) {
  open();
  Editor* editor = addPrinter();
  ASSERT_TRUE(editor);
  built();
  const auto kind = [&](AppPrinterType type) {
    editor->chooseKind(editor->kinds().indexOf(HardwareSettingsRules::kindLabel(type)));
    built();
  };
  kind(AppPrinterType::starMatrix);
  EXPECT_EQ(editor->characters(), "21");
  EXPECT_EQ(editor->fontSize(), "4");
  EXPECT_EQ(editor->port(), "9100");
  EXPECT_EQ(editor->printTypes(), QStringList{"Text"});
  EXPECT_EQ(editor->fontSizeTitle(), "Font Size 0..5");

  kind(AppPrinterType::star);
  editor->setFontSize(QStringLiteral(" 40 "));
  editor->setCharacters(QStringLiteral(" 30 "));
  built();
  // The font size reaches the state trimmed, the characters as typed.
  EXPECT_EQ(controller->state().textFontSize, "40");
  EXPECT_EQ(controller->state().textSize, " 30 ");
  editor->choosePaper(1);
  built();
  EXPECT_EQ(editor->characters(), "20");
  EXPECT_EQ(editor->fontSize(), "34");
  EXPECT_EQ(editor->connection(), Editor::Connection::AddressMac);
  // A Star printer needs an address or a MAC, not both.
  editor->setMac(QStringLiteral("00:11:22:33:44:55"));
  editor->setName(QStringLiteral("Star"));
  built();
  EXPECT_TRUE(run(editor->saveFlow()));
  settle();

  editor = addPrinter();
  built();
  kind(AppPrinterType::ValorPrinter);
  EXPECT_FALSE(editor->showsCodePage());
  EXPECT_TRUE(editor->showsTextRow());
  EXPECT_EQ(editor->characters(), "64");
  EXPECT_EQ(editor->fontSize(), "23");
  EXPECT_EQ(editor->connection(), Editor::Connection::None);
  kind(AppPrinterType::lan);
  editor->choosePrintType(1);
  built();
  EXPECT_FALSE(editor->showsTextRow());
  EXPECT_FALSE(window->shows(QStringLiteral("printerTextRow")));
}

TEST_F(HardwarePrintersPageTest, AWindowsPrinterAsksThePrintBridgeForItsSystemNames) {
  FakePrintBridge bridge;
  ASSERT_TRUE(bridge.server.start());
  bridge.setPrinters({QStringLiteral("P1")});
  open();
  Editor* editor = addPrinter();
  ASSERT_TRUE(editor);
  built();
  editor->chooseKind(editor->kinds().indexOf(QStringLiteral("Windows")));
  built();
  EXPECT_EQ(editor->address(), "127.0.0.1");
  EXPECT_EQ(editor->port(), "36502");
  EXPECT_EQ(controller->state().printerAddress, "127.0.0.1");
  EXPECT_EQ(controller->state().printerPort, "36502");
  EXPECT_FALSE(editor->sysNameChoice());

  editor->setPort(bridge.port());
  built();
  editor->refreshSysNames();
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->sysNameChoice(); }, 12'000));
  EXPECT_EQ(editor->sysNames(), QStringList{"P1"});
  editor->chooseSysName(0);
  built();
  EXPECT_FALSE(editor->sysNameChoice());
  EXPECT_EQ(editor->sysName(), "P1");
}

TEST_F(HardwarePrintersPageTest, TestPrintsOnTheFakePrinterAndRefreshStampsItOnline) {
  FakeNetworkPrinter printer;
  seedPrinter({{"id", "P1"},
               {"name", "Bar"},
               {"ip", "127.0.0.1"},
               {"port", QString::number(printer.port()).toStdString()}});
  pullPrinters();
  seed("q1", "print_queue_config", R"({"this_wp_print_queue":"1"})");
  open();
  controller->testPrinter(0);
  settleGuarded(1);
  ASSERT_TRUE(printer.waitForClosedConnections(1, 15'000));
  EXPECT_FALSE(printer.received(0).isEmpty());
  EXPECT_EQ(pin->asked, QStringList{"pos.interface.settings"});

  server.clearRequests();
  controller->refreshPrinters();
  settle();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const Json rows = printerRows(QStringLiteral("id = 'P1'"));
        return !rows.empty() && !rows[0]["last_dt_online"].is_null();
      },
      15'000));
}

}  // namespace
