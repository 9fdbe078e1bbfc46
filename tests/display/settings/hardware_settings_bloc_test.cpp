#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include "core/bloc/bloc_base.h"
#include "data/db/local_db.h"
#include "hardware/settings/hardware_settings_bloc.h"
#include "support/order_settings_store.h"
#include "support/registered_terminal.h"

namespace {

using HwStatus = HardwareSettingsBlocStatus;

// The hardware settings machine over the simulated back office and the local
// database of the demo terminal (sales point 1, workplace 1).
class HardwareSettingsBlocTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    bloc = std::make_shared<HardwareSettingsBloc>(HardwareSettingsBlocRepositoryFactory::create());
    following = bloc->onState([this](const HardwareSettingsState& s) {
      statuses.push_back(s.status);
      if (s.error) errors << *s.error;
    });
  }
  void TearDown() override {
    following.cancel();
    bloc.reset();
    RegisteredTerminal::TearDown();
  }

  // Sends the events at once and waits until the machine has done with them.
  void send(std::vector<HardwareSettingsEvent> events) {
    statuses.clear();
    for (HardwareSettingsEvent& event : events) bloc->add(std::move(event));
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->busy(); }, 20'000));
    QCoreApplication::processEvents();
  }
  void send(HardwareSettingsEvent event) { send(std::vector<HardwareSettingsEvent>{std::move(event)}); }

  void seed(const char* id, const char* key, const char* value, const char* wp = "1") {
    seedSettingRow(*account, id, key, value, "1", wp);
  }
  // The back office's live value of a key of workplace 1, parsed; null
  // without a row.
  Json stored(const char* key) {
    const Json rows = account->rows(
        QStringLiteral("c_base_config"),
        QStringLiteral("key_name = '%1' AND mark_deleted = '0' AND wp_id = '1'").arg(QLatin1String(key)));
    if (rows.empty()) return Json();
    return Json::parse(json::utf8(json::text(rows[0], "key_value")));
  }

  std::shared_ptr<HardwareSettingsBloc> bloc;
  Subscription following;
  std::vector<HwStatus> statuses;
  QStringList errors;
};

TEST_F(HardwareSettingsBlocTest, AWorkplaceWithoutItsRowsLoadsEmptyAndTheNeteviaAndFiscalRowsAreRead) {
  send(HardwareSettingsLoadEvent{});
  ASSERT_EQ(statuses, (std::vector<HwStatus>{HwStatus::loading, HwStatus::completed}));
  {
    const HardwareSettingsState& s = bloc->state();
    EXPECT_FALSE(s.printersConfig || s.printersSettings || s.printQueueConfig || s.paymentConfig ||
                 s.fiscalConfig);
    EXPECT_FALSE(s.fiscalServices);
    EXPECT_EQ(s.paymentGMID, QString());
    EXPECT_EQ(s.paymentGTID, QString());
    EXPECT_EQ(s.paymentGMPW, QString());
    EXPECT_TRUE(s.printers.empty());
    ASSERT_TRUE(s.paymentDevices);
    EXPECT_TRUE(s.paymentDevices->list.empty());
    EXPECT_FALSE(s.error);
  }
  seed("n1", "terminal.netevia", R"({"GMID":"a"})");
  seed("f1", "fiscal.settings", R"({"afterPayment":"1"})");
  seed("o1", "fiscal.settings", R"({"services":{}})", "2");  // another workplace's
  send(HardwareSettingsLoadEvent{});
  EXPECT_EQ(bloc->state().paymentGMID, "a");
  EXPECT_EQ(bloc->state().paymentGTID, QString());
  ASSERT_TRUE(bloc->state().fiscalConfig);
  EXPECT_FALSE(bloc->state().fiscalServices);  // no "services" member

  run(LocalDB::instance().rawUpdate(
      QStringLiteral("UPDATE c_base_config SET key_value = '{\"services\":{}}' WHERE id = 'f1'"),
      Json::array()));
  send(HardwareSettingsLoadEvent{});
  ASSERT_TRUE(bloc->state().fiscalServices);
  EXPECT_TRUE(bloc->state().fiscalServices->empty());

  // A row deleted elsewhere disappears at the next load.
  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config WHERE id IN ('f1', 'n1')"),
                                    Json::array()));
  send(HardwareSettingsLoadEvent{});
  EXPECT_FALSE(bloc->state().fiscalConfig);
  EXPECT_FALSE(bloc->state().fiscalServices);
  EXPECT_EQ(bloc->state().paymentGMID, QString());
}

TEST_F(HardwareSettingsBlocTest, AnUnreadableRowFailsTheLoadAndTheNextStateCarriesNoError) {
  seed("f1", "fiscal.settings", "{not json");
  send(HardwareSettingsLoadEvent{});
  EXPECT_EQ(bloc->state().status, HwStatus::failure);
  ASSERT_TRUE(bloc->state().error);
  send(HardwareSettingsFiscalSerialChanged{QStringLiteral("S1")});
  EXPECT_EQ(bloc->state().status, HwStatus::completed);
  EXPECT_FALSE(bloc->state().error);
}

// Each case: the stored value before (none: no row), the events, and the
// stored value after.
TEST_F(HardwareSettingsBlocTest, EachFiscalChangeWritesTheBackOfficeAndTheReloadShowsIt) {
  using E = std::vector<HardwareSettingsEvent>;
  const QString web = QStringLiteral("webKassa");
  const QString re = QStringLiteral("reKassa");
  struct Case {
    const char* name;
    const char* before;  // nullptr: no row
    E events;
    const char* after;
  };
  const std::vector<Case> cases = {
      {"first add creates the services only", nullptr,
       E{HardwareSettingsFiscalTypeChanged{AppFiscalName::webKassa}, HardwareSettingsFiscalLoginChanged{"l"},
         HardwareSettingsFiscalPasswordChanged{"p"}, HardwareSettingsFiscalSerialChanged{"s"},
         HardwareSettingsFiscalAdd{}},
       R"({"services":{"webKassa":{"login":"l","password":"p","serial":"s","pin":""}}})"},
      {"a second account of a kind replaces the first",
       R"({"services":{"webKassa":{"login":"old","password":"o","serial":"1","pin":""}},"afterPayment":"1"})",
       E{HardwareSettingsFiscalTypeChanged{AppFiscalName::webKassa},
         HardwareSettingsFiscalLoginChanged{"new"}, HardwareSettingsFiscalPasswordChanged{"n"},
         HardwareSettingsFiscalSerialChanged{"2"}, HardwareSettingsFiscalAdd{}},
       R"({"services":{"webKassa":{"login":"new","password":"n","serial":"2","pin":""}},"afterPayment":"1"})"},
      {"an add without a kind stores nothing", R"({"default":""})", E{HardwareSettingsFiscalAdd{}},
       R"({"default":""})"},
      {"make default sets the key", R"({"services":{"webKassa":{}}})",
       E{HardwareSettingsFiscalMakeDefault{web}}, R"({"services":{"webKassa":{}},"default":"webKassa"})"},
      {"make default on the default clears it", R"({"services":{"webKassa":{}},"default":"webKassa"})",
       E{HardwareSettingsFiscalMakeDefault{web}}, R"({"services":{"webKassa":{}},"default":""})"},
      {"removing another service keeps the default",
       R"({"services":{"webKassa":{},"reKassa":{}},"default":"webKassa"})",
       E{HardwareSettingsFiscalRemove{re}}, R"({"services":{"webKassa":{}},"default":"webKassa"})"},
      {"removing the default clears it", R"({"services":{"webKassa":{}},"default":"webKassa"})",
       E{HardwareSettingsFiscalRemove{web}}, R"({"services":{},"default":""})"},
      {"the switch without a row creates afterPayment", nullptr,
       E{HardwareSettingsFiscalPaymentSwitchChanged{true}}, R"({"afterPayment":"1"})"},
      {"the switch changes only its member", R"({"services":{"reKassa":{}},"afterPayment":"1"})",
       E{HardwareSettingsFiscalPaymentSwitchChanged{false}},
       R"({"services":{"reKassa":{}},"afterPayment":"0"})"},
      {"an edit keeps the stored password and PIN unless new ones are typed",
       R"({"services":{"reKassa":{"login":"","password":"secret","serial":"1","pin":"4321"}}})",
       E{HardwareSettingsFiscalSelect{re}, HardwareSettingsFiscalSerialChanged{"2"},
         HardwareSettingsFiscalPinChanged{"9999"}, HardwareSettingsFiscalUpdate{}},
       R"({"services":{"reKassa":{"login":"","password":"secret","serial":"2","pin":"9999"}}})"},
      {"a change of kind while editing moves the entry",
       R"({"services":{"webKassa":{"login":"l","password":"p","serial":"1","pin":""}},"default":"webKassa"})",
       E{HardwareSettingsFiscalSelect{web}, HardwareSettingsFiscalTypeChanged{AppFiscalName::reKassa},
         HardwareSettingsFiscalUpdate{}},
       R"({"services":{"reKassa":{"login":"l","password":"p","serial":"1","pin":""}},"default":"reKassa"})"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on its own workplace-1 row: the previous one is retired.
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("DELETE FROM c_base_config WHERE key_name = 'fiscal.settings'"), Json::array()));
    for (const Json& row :
         account->rows(QStringLiteral("c_base_config"),
                       QStringLiteral("key_name = 'fiscal.settings' AND mark_deleted = '0'"))) {
      Json gone = row;
      gone["mark_deleted"] = "1";
      gone["key_name"] = "retired";
      account->putRows(QStringLiteral("c_base_config"), Json::array({gone}));
    }
    const QByteArray id = QByteArray("fc") + QByteArray::number(++n);
    if (c.before) seed(id.constData(), "fiscal.settings", c.before);
    send(HardwareSettingsLoadEvent{});
    send(HardwareSettingsClearAction{});
    send(c.events);
    EXPECT_EQ(bloc->state().status, HwStatus::completed) << errors.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(stored("fiscal.settings"), Json::parse(c.after));
    ASSERT_TRUE(bloc->state().fiscalConfig);
    EXPECT_EQ(Json::parse(json::utf8(bloc->state().fiscalConfig->keyValue)), Json::parse(c.after));
  }
}

TEST_F(HardwareSettingsBlocTest, ASelectedServiceNeverPutsItsSecretsBackAndAnUpdateWithoutAKindIsRefused) {
  seed("f1", "fiscal.settings",
       R"({"services":{"reKassa":{"login":"x","password":"pw","serial":"7","pin":"12"},"none":{}}})");
  send(HardwareSettingsLoadEvent{});
  send(HardwareSettingsFiscalSelect{QStringLiteral("reKassa")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().fiscalEditedKey.has_value(); }, 5000));
  const HardwareSettingsState& s = bloc->state();
  EXPECT_EQ(s.fiscalType, AppFiscalName::reKassa);
  EXPECT_EQ(s.fiscalSerialNumber, "7");
  EXPECT_EQ(s.fiscalPassword, QString());
  EXPECT_EQ(s.fiscalPin, QString());
  EXPECT_TRUE(s.fiscalPasswordStored);
  EXPECT_TRUE(s.fiscalPinStored);

  // A stored key that is no known kind opens with no kind chosen, and saving
  // it so is refused rather than stored under "none".
  send(HardwareSettingsFiscalSelect{QStringLiteral("none")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().fiscalEditedKey == QStringLiteral("none"); }, 5000));
  EXPECT_EQ(bloc->state().fiscalType, AppFiscalName::none);
  const Json before = stored("fiscal.settings");
  server.clearRequests();
  send(HardwareSettingsFiscalUpdate{});
  EXPECT_EQ(bloc->state().status, HwStatus::failure);
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/update")).isEmpty());
  EXPECT_EQ(stored("fiscal.settings"), before);
}

TEST_F(HardwareSettingsBlocTest, AnAddWithoutALocalRowMergesIntoTheRowTheBackOfficeHolds) {
  const Json row{{"id", "bo1"},
                 {"key_name", "fiscal.settings"},
                 {"key_value", R"({"afterPayment":"1"})"},
                 {"ap_id", "1"},
                 {"wp_id", "1"},
                 {"mark_deleted", "0"}};
  account->putRows(QStringLiteral("c_base_config"), Json::array({row}));
  send(HardwareSettingsLoadEvent{});
  EXPECT_FALSE(bloc->state().fiscalConfig);
  send(std::vector<HardwareSettingsEvent>{HardwareSettingsFiscalTypeChanged{AppFiscalName::webKassa},
                                          HardwareSettingsFiscalSerialChanged{"s"},
                                          HardwareSettingsFiscalAdd{}});
  EXPECT_EQ(
      stored("fiscal.settings"),
      Json::parse(
          R"({"afterPayment":"1","services":{"webKassa":{"login":"","password":"","serial":"s","pin":""}}})"));
}

TEST_F(HardwareSettingsBlocTest, ARefusedUpdateLeavesTheStoredValueAndTheStateAndShowsTheRefusalOnce) {
  seed("f1", "fiscal.settings", R"({"services":{"webKassa":{}}})");
  send(HardwareSettingsLoadEvent{});
  const HardwareSettingsState before = bloc->state();
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", "1"}, {"message", "Locked"}});
  errors.clear();
  server.clearRequests();
  send(HardwareSettingsFiscalMakeDefault{QStringLiteral("webKassa")});
  EXPECT_EQ(bloc->state().status, HwStatus::failure);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains(QStringLiteral("Locked"))) << errors[0].toStdString();
  // No pull after the refusal: the local row and the state stay as they were.
  int pulls = 0;
  for (const RecordedRequest& r : server.requestsTo(QStringLiteral("/api/v1.9/get"))) {
    if (r.json().value("table", Json()) == "c_base_config") ++pulls;
  }
  EXPECT_EQ(pulls, 0);
  EXPECT_EQ(bloc->state().fiscalConfig, before.fiscalConfig);
  EXPECT_EQ(stored("fiscal.settings"), Json::parse(R"({"services":{"webKassa":{}}})"));
}

TEST_F(HardwareSettingsBlocTest, TheClearActionResetsEveryEditValueButKeepsTheLoadedRows) {
  seed("p1", "printers.settings", R"({"bill_printers":[]})");
  seed("f1", "fiscal.settings", R"({"services":{"webKassa":{"login":"l","password":"p","serial":"1"}}})");
  send(HardwareSettingsLoadEvent{});
  send(std::vector<HardwareSettingsEvent>{HardwareSettingsFiscalSelect{QStringLiteral("webKassa")},
                                          HardwareSettingsFiscalPasswordChanged{"typed"}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().fiscalPassword == QStringLiteral("typed"); }, 5000));
  send(HardwareSettingsClearAction{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->state().fiscalEditedKey; }, 5000));
  const HardwareSettingsState& s = bloc->state();
  EXPECT_EQ(s.fiscalType, AppFiscalName::none);
  EXPECT_EQ(s.fiscalLogin, QString());
  EXPECT_EQ(s.fiscalPassword, QString());
  EXPECT_FALSE(s.fiscalPasswordStored);
  EXPECT_FALSE(s.paymentDeviceClientSecret);
  EXPECT_EQ(s.valorProfileType, "0");
  EXPECT_EQ(s.textCodeNumber, "7");
  EXPECT_TRUE(s.printersSettings);
  EXPECT_TRUE(s.fiscalServices);

  send(HardwareSettingsDisposeSearch{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == HwStatus::searchPrinters; }, 5000));
  EXPECT_FALSE(bloc->state().printerSearchType);
}

// Printers, with the back office's rows as evidence.
class HardwarePrintersTest : public HardwareSettingsBlocTest {
 protected:
  Json printerRows(const QString& where = QStringLiteral("mark_deleted = '0'")) {
    return account->rows(QStringLiteral("s_printers"), where);
  }
  void seedPrinter(const char* id, const char* name) {
    const Json row{{"id", id},         {"name", name},         {"sysname", ""},
                   {"type", "lan"},    {"ip", "10.0.0.9"},     {"mac", ""},
                   {"port", "9100"},   {"type_print", "text"}, {"paper_size", "mm80"},
                   {"code_page", "7"}, {"font_size", "0"},     {"text_size", "45"},
                   {"extra", ""},      {"mark_deleted", "0"},  {"idout", ""},
                   {"idlink", ""},     {"guid", ""},           {"parentid", "0"},
                   {"isgroup", "0"}};
    account->putRows(QStringLiteral("s_printers"), Json::array({row}));
  }
  SPrinter printer(const char* id) {
    SPrinter p;
    p.id = QString::fromLatin1(id);
    return p;
  }
  void fill(std::vector<HardwareSettingsEvent> events) {
    events.insert(events.begin(), HardwareSettingsClearAction{});
    send(std::move(events));
  }
};

TEST_F(HardwarePrintersTest, AnAddedPrinterIsStoredAsEditedWithItsExtraOnlyForUsbAndBluetooth) {
  struct Case {
    const char* name;
    AppPrinterType type;
    const char* extra;  // nullptr: empty text
  };
  const std::vector<Case> cases = {
      {"usb", AppPrinterType::uSB, R"({"technical_name":"usb","vendor_id":"0x1"})"},
      {"lan", AppPrinterType::lan, nullptr},
  };
  send(HardwareSettingsLoadEvent{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill({HardwareSettingsPrinterTypeChanged{c.type}, HardwareSettingsPrinterNameChanged{c.name, {}},
          HardwareSettingsPrinterAddressChanged{"127.0.0.1"}, HardwareSettingsPrinterPortChanged{"9100"},
          HardwareSettingsPrinterTextSizeChanged{"45"}, HardwareSettingsPrinterTextFontSizeChanged{"0"},
          HardwareSettingsPrinterVendorIdChanged{"0x1"}, HardwareSettingsPrinterProductIdChanged{""}});
    send(HardwareSettingsPrinterAdd{});
    const Json rows = printerRows(QStringLiteral("name = '%1'").arg(QLatin1String(c.name)));
    ASSERT_EQ(rows.size(), 1u);
    const Json& row = rows[0];
    EXPECT_EQ(json::text(row, "type"), printerTypeName(c.type));
    EXPECT_EQ(json::text(row, "port"), "9100");
    EXPECT_EQ(json::text(row, "text_size"), "45");
    EXPECT_EQ(json::text(row, "code_page"), "7");
    EXPECT_EQ(json::text(row, "paper_size"), "mm80");
    EXPECT_EQ(json::text(row, "type_print"), "text");
    if (c.extra) {
      EXPECT_EQ(Json::parse(json::utf8(json::text(row, "extra"))), Json::parse(c.extra));
    } else {
      EXPECT_EQ(json::text(row, "extra"), QString());
    }
    // The reload shows it.
    bool listed = false;
    for (const SPrinter& p : bloc->state().printers) listed = listed || p.name == QLatin1String(c.name);
    EXPECT_TRUE(listed);
  }
}

TEST_F(HardwarePrintersTest, ASaveWithoutANameOrRefusedByTheKindCheckOrTheBackOfficeStoresNothingAndFails) {
  std::optional<HardwareSettingsPrinterProblem> problem;
  HardwareSettingsBlocRepository repository = HardwareSettingsBlocRepositoryFactory::create();
  repository.checkCorrectSettings =
      [&](AppPrinterType, QString) -> QCoro::Task<std::optional<HardwareSettingsPrinterProblem>> {
    co_return std::optional<HardwareSettingsPrinterProblem>(problem);
  };
  following.cancel();
  bloc = std::make_shared<HardwareSettingsBloc>(repository);
  following = bloc->onState([this](const HardwareSettingsState& s) {
    statuses.push_back(s.status);
    if (s.error) errors << *s.error;
  });
  send(HardwareSettingsLoadEvent{});

  fill({HardwareSettingsPrinterNameChanged{"", {}}});
  send(HardwareSettingsPrinterAdd{});
  EXPECT_EQ(bloc->state().status, HwStatus::failure);
  EXPECT_EQ(bloc->state().error, "Printer name cannot be empty");

  problem = HardwareSettingsPrinterProblem{QStringLiteral("Incorrect printer type"), true};
  fill({HardwareSettingsPrinterNameChanged{"Star", {}}});
  send(HardwareSettingsPrinterAdd{});
  EXPECT_EQ(bloc->state().status, HwStatus::failure);
  EXPECT_EQ(bloc->state().error, "Incorrect printer type");

  server.reply(QStringLiteral("/api/v1.9/create"), Json{{"error", "1"}, {"message", "Locked"}});
  problem.reset();
  send(HardwareSettingsPrinterAdd{});
  EXPECT_EQ(bloc->state().status, HwStatus::failure);
  EXPECT_TRUE(std::find(statuses.begin(), statuses.end(), HwStatus::printerAdded) == statuses.end());
  server.removeHandler(QStringLiteral("/api/v1.9/create"));
  const QString star = QStringLiteral("name = 'Star' AND mark_deleted = '0'");
  EXPECT_TRUE(printerRows(star).empty());

  // A printer that does not answer is saved, with the warning.
  problem = HardwareSettingsPrinterProblem{QStringLiteral("Printer offline"), false};
  send(HardwareSettingsPrinterAdd{});
  EXPECT_EQ(printerRows(star).size(), 1u);
  EXPECT_TRUE(std::find(statuses.begin(), statuses.end(), HwStatus::printerAdded) != statuses.end());
  EXPECT_TRUE(errors.contains(QStringLiteral("Printer offline")));
}

TEST_F(HardwarePrintersTest, SelectReadsTheStoredKindPrintTypeAndPaperLeniently) {
  struct Case {
    const char* type;
    const char* typePrint;
    const char* paper;
    AppPrinterType kind;
    AppPrintType print;
    AppPrinterPaperSize size;
  };
  const std::vector<Case> cases = {
      {"LAN", "image", "mm58", AppPrinterType::lan, AppPrintType::image, AppPrinterPaperSize::mm58},
      {"nonsense", "", "", AppPrinterType::lan, AppPrintType::text, AppPrinterPaperSize::mm80},
      {"starMatrix", "text", "mm80", AppPrinterType::starMatrix, AppPrintType::text,
       AppPrinterPaperSize::mm80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SPrinter p = printer("P1");
    p.type = QString::fromLatin1(c.type);
    p.typePrint = QString::fromLatin1(c.typePrint);
    p.paperSize = QString::fromLatin1(c.paper);
    p.extra = QStringLiteral(R"({"vendor_id":"v"})");
    send(HardwareSettingsPrinterSelect{p});
    EXPECT_EQ(bloc->state().printerType, c.kind);
    EXPECT_EQ(bloc->state().printType, c.print);
    EXPECT_EQ(bloc->state().printerPaperSize, c.size);
    EXPECT_EQ(bloc->state().printerVendorId, "v");
  }
  send(HardwareSettingsPrinterTypeChanged{AppPrinterType::OstrevanPrinter});
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return bloc->state().printerType == AppPrinterType::OstrevanPrinter; }, 5000));
  EXPECT_EQ(bloc->state().printerPaperSize, AppPrinterPaperSize::mm58);
}

TEST_F(HardwarePrintersTest, RolesToggleAndARemovalRewritesAllThreeRolesBeforeTheDelete) {
  seedPrinter("P1", "Bar");
  seedPrinter("P2", "Kitchen");
  send(HardwareSettingsLoadEvent{});
  send(HardwareSettingsPrinterMakeDefault{printer("P1"), QStringLiteral("bill_printers")});
  EXPECT_EQ(stored("printers.settings"), Json::parse(R"({"bill_printers":[{"id":"P1"}]})"));
  send(HardwareSettingsPrinterMakeDefault{printer("P2"), QStringLiteral("kitchen_printers")});
  send(HardwareSettingsPrinterMakeDefault{printer("P1"), QStringLiteral("kitchen_printers")});
  send(HardwareSettingsPrinterMakeDefault{printer("P1"), QStringLiteral("bill_printers")});
  EXPECT_EQ(stored("printers.settings"),
            Json::parse(R"({"bill_printers":[],"kitchen_printers":[{"id":"P2"},{"id":"P1"}]})"));

  // A refused rewrite of the roles leaves the printer in place.
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", "1"}, {"message", "Locked"}});
  send(HardwareSettingsPrinterRemove{printer("P1")});
  EXPECT_EQ(bloc->state().status, HwStatus::failure);
  EXPECT_EQ(printerRows(QStringLiteral("id = 'P1' AND mark_deleted = '0'")).size(), 1u);
  server.removeHandler(QStringLiteral("/api/v1.9/update"));

  send(HardwareSettingsPrinterRemove{printer("P1")});
  EXPECT_EQ(bloc->state().status, HwStatus::completed);
  EXPECT_EQ(
      stored("printers.settings"),
      Json::parse(R"({"bill_printers":[],"kitchen_printers":[{"id":"P2"}],"cash_drawer_printers":[]})"));
  EXPECT_TRUE(printerRows(QStringLiteral("id = 'P1' AND mark_deleted = '0'")).empty());
  QStringList shown;
  for (const SPrinter& p : bloc->state().printers) shown << p.id;
  EXPECT_TRUE(shown.contains(QStringLiteral("P2")));
  EXPECT_FALSE(shown.contains(QStringLiteral("P1")));
}

TEST_F(HardwarePrintersTest, ThePrintServerSwitchWritesItsOneKey) {
  send(HardwareSettingsLoadEvent{});
  send(HardwareSettingsPrinterServerSwitchChanged{true});
  EXPECT_EQ(stored("print_queue_config"), Json::parse(R"({"this_wp_print_queue":"1"})"));
  ASSERT_TRUE(bloc->state().printQueueConfig);

  run(LocalDB::instance().rawUpdate(
      QStringLiteral("DELETE FROM c_base_config WHERE key_name = 'print_queue_config'"), Json::array()));
  for (const Json& row :
       account->rows(QStringLiteral("c_base_config"), QStringLiteral("key_name = 'print_queue_config'"))) {
    Json gone = row;
    gone["key_name"] = "retired";
    account->putRows(QStringLiteral("c_base_config"), Json::array({gone}));
  }
  seed("q1", "print_queue_config", R"({"timer":"5","this_wp_print_queue":"1"})");
  send(HardwareSettingsLoadEvent{});
  // The other keys stay, also after the add button's clear.
  send(HardwareSettingsClearAction{});
  send(HardwareSettingsPrinterServerSwitchChanged{false});
  EXPECT_EQ(stored("print_queue_config"), Json::parse(R"({"timer":"5","this_wp_print_queue":"0"})"));
}

}  // namespace
