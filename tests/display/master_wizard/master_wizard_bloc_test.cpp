/*
 * Drives the master wizard bloc through its steps against a simulated back office and checks its
 * states, the requests sent and the rows stored. The fixture builds the bloc over the registered
 * services and records states, logged errors and message lines. Most set-up tests call fillSteps,
 * which walks from the owner to the details step and then forgets the recorded requests and
 * states, and afterwards submit, so later checks see the submission alone. Each send waits until
 * the bloc is idle, which lets assertions follow it directly.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/l10n/app_localizations.h"
#include "data/db/shared_db.h"
#include "display/master_wizard/master_wizard_bloc.h"
#include "domain/rights/pin_encoding.h"
#include "domain/usecases/auth/auth.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/usecases/venue/workplaces.h"
#include "domain/usecases/wizard/make_registration.h"
#include "support/back_office_fixture.h"
#include "display/master_wizard/registered_wizard_services.h"

namespace {

using Kind = MasterWizardStatus::Kind;

const QString kPassword = QStringLiteral("Secret-pass-9");
// The leak check searches logged lines for these digits, so other test data must not contain them.
// That check spells the digits out, so a new PIN has to be changed there as well.
const QString kPin = QStringLiteral("4321");

// What reaches the error log, as "Class/method: message".
class WizardLogSink : public ExceptionUtils::Sink {
 public:
  QStringList entries;
  // A QCoro task starts running when it is called, so the entry is in the list before the caller
  // awaits anything.
  QCoro::Task<> record(RuntimeException error, QString, LogOptions) override {
    entries << error.className() + QLatin1Char('/') + error.methodName() + QStringLiteral(": ") +
                   error.message();
    co_return;
  }
  void statusError(const QString&) override {}
};

// Every message the process logs while a test runs.
QStringList& loggedLines() {
  // Held outside the fixture because a Qt message handler is a plain function pointer and cannot
  // capture the test object. SetUp empties it, so lines of an earlier test don't count.
  static QStringList lines;
  return lines;
}
void keepLoggedLine(QtMsgType, const QMessageLogContext&, const QString& message) {
  loggedLines() << message;
}

// A new terminal before any sign-in, its wizard over the application's own
// services against the simulated back office.
class MasterWizardTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    ServiceRegistry::instance().resetForTests();
    run(configureDependencies());
    // Set after configureDependencies, so that this sink is the one in place whatever was set
    // before it.
    ExceptionUtils::setSink(log);
    loggedLines().clear();
    previousHandler = qInstallMessageHandler(keepLoggedLine);
    bloc = std::make_unique<MasterWizardBloc>(services());
    subscription = bloc->onState([this](const MasterWizardState& state) { states.push_back(state); });
  }
  void TearDown() override {
    // Work still in flight is finished while the services and the server exist. The bloc then goes
    // before the registry is reset and the base fixture is torn down. It can be null here when
    // SetUp stopped early.
    if (bloc) settle();
    qInstallMessageHandler(previousHandler);
    bloc.reset();
    ServiceRegistry::instance().resetForTests();
    BackOfficeFixture::TearDown();
  }

  static MasterWizardServices services() { return registeredWizardServices(); }

  void send(MasterWizardEvent event) {
    bloc->add(std::move(event));
    settle();
  }
  void settle() {
    // An ASSERT leaves just the function it stands in. After 20 seconds without idle the test is
    // marked failed, yet send and its caller carry on.
    ASSERT_TRUE(QTest::qWaitFor([this] { return bloc->isIdle(); }, 20'000));
  }
  const MasterWizardState& state() const { return bloc->state(); }
  Kind kind() const { return state().status.kind(); }

  // The owner, credentials, business and details steps of a business in
  // Austin with two rooms, three tips and a price increase.
  void fillSteps(std::optional<qint64> partner = std::nullopt) {
    send(MasterWizardLoad{partner});
    send(MasterWizardPreregistartion{QStringLiteral("Ana"), QStringLiteral("Lopez"), kUnitedStates,
                                     QStringLiteral("+15125550100"), QStringLiteral("ana@bistro.test")});
    // A failed step returns from fillSteps but not from the test that called it, so the error text
    // is printed here, where the cause is known.
    ASSERT_EQ(kind(), Kind::preregistrationCompleted) << state().error.value_or(QString()).toStdString();
    send(MasterWizardRegistration{QStringLiteral("ana.bistro"), kPassword, true});
    ASSERT_EQ(kind(), Kind::registrationCompleted) << state().error.value_or(QString()).toStdString();
    send(MasterWizardCreateBusiness{
        QStringLiteral("Ana's"), QStringLiteral("+15125550101"), QStringLiteral("12 Main St"), QString(),
        RegionUnit{QStringLiteral("Texas"), 44}, CityUnit{QStringLiteral("Austin"), 4401},
        QStringLiteral("78701"), QStringLiteral("America/Chicago"), kUnitedStates, QStringLiteral("MID-7"),
        true});
    // Later counts come from these values. Hall with 3 tables and Terrace with 0 make two
    // s_location rows and three s_objects rows. The tips 15, 18 and 20 make three presets, and the
    // increase of 3 becomes the increase_price_percent setting.
    send(MasterWizardCreateBusinessDetails{8.25,
                                           QStringLiteral("3"),
                                           QString(),
                                           15,
                                           18,
                                           20,
                                           true,
                                           false,
                                           {{QStringLiteral("Hall"), 3}, {QStringLiteral("Terrace"), 0}},
                                           true});
    ASSERT_EQ(kind(), Kind::createBusinessDetailsCompleted);
    server.clearRequests();
    states.clear();
  }
  void submit() {
    send(MasterWizardSubmit{QStringLiteral("Ana"), QStringLiteral("Lopez"), QStringLiteral("+15125550100"),
                            QStringLiteral("ana@bistro.test"), kPin, true});
  }

  // The account the wizard's sign-up opened.
  BackOfficeAccount* business() const {
    // Without a sign-up the test is marked failed and the venue's account is returned, so callers
    // that use the pointer at once don't dereference null.
    BackOfficeAccount* made = server.signedUpAs(QStringLiteral("ana.bistro"));
    EXPECT_NE(made, nullptr);
    return made ? made : account;
  }

  // The table of each "/create" sent, in order.
  QStringList createdTables() const {
    QStringList tables;
    for (const RecordedRequest& request : server.requestsTo(QStringLiteral("/api/v1.9/create"))) {
      tables << json::textForm(request.json()["table"]);
    }
    return tables;
  }
  // Reads the data of the requests, not the stored rows. The result is empty when no create for
  // the table was sent, so a caller that takes front() relies on at least one.
  std::vector<Json> createdRows(const QString& table) const {
    std::vector<Json> rows;
    for (const RecordedRequest& request : server.requestsTo(QStringLiteral("/api/v1.9/create"))) {
      const Json body = request.json();
      if (json::textForm(body["table"]) == table) rows.push_back(body["data"]);
    }
    return rows;
  }
  QStringList progressLines() const {
    QStringList lines;
    // The first state still shows the last line of the step before.
    for (size_t i = 1; i < states.size(); ++i) {
      // A line repeated by neighbouring states is kept once: after the skipped first state,
      // "Registration", "Registration", "Authentication" gives two lines. A line that comes back
      // later, after another one, would be listed again.
      const MasterWizardState& s = states[i];
      if (s.loadingLog && (lines.isEmpty() || lines.last() != *s.loadingLog)) lines << *s.loadingLog;
    }
    return lines;
  }

  std::shared_ptr<WizardLogSink> log = std::make_shared<WizardLogSink>();
  QtMessageHandler previousHandler = nullptr;
  std::unique_ptr<MasterWizardBloc> bloc;
  std::vector<MasterWizardState> states;
  Subscription subscription;
};

TEST(MasterWizardStateTest, CopiesTellAClearedFieldFromAKeptOne) {
  MasterWizardState state;
  state.region = RegionUnit{QStringLiteral("Texas"), 44};
  state.city = CityUnit{QStringLiteral("Austin"), 4401};
  state.tax = 8.25;
  // A field left out of the patch keeps its value, while kClearField empties it. Region and city
  // are emptied below and the tax of 8.25, not named there, stays.
  const MasterWizardState kept = state.copyWith({});
  EXPECT_EQ(kept, state);
  const MasterWizardState cleared = state.copyWith({.region = kClearField, .city = kClearField});
  EXPECT_FALSE(cleared.region.has_value());
  EXPECT_FALSE(cleared.city.has_value());
  EXPECT_EQ(cleared.tax, 8.25);

  // A new status of the same kind is a change.
  const MasterWizardState loading = state.copyWith({.status = MasterWizardStatus::make(Kind::loading)});
  // Two calls of make with the same kind give statuses that compare unequal, so a second loading
  // state still counts as a change. A plain copy carries its status along and stays equal.
  EXPECT_NE(loading, state.copyWith({.status = MasterWizardStatus::make(Kind::loading)}));
  EXPECT_EQ(loading, loading.copyWith({}));

  const MasterWizardState rooms =
      state.copyWith({.roomWithTables = std::vector<RoomWithTables>{{"Hall", 3}, {"Bar", 1}}});
  EXPECT_EQ(rooms, state.copyWith({.roomWithTables = std::vector<RoomWithTables>{{"Hall", 3}, {"Bar", 1}}}));
  // The order of the rooms is part of equality: Hall then Bar differs from Bar then Hall.
  EXPECT_NE(rooms, state.copyWith({.roomWithTables = std::vector<RoomWithTables>{{"Bar", 1}, {"Hall", 3}}}));
}

TEST(MasterWizardStateTest, TipPresetsAreNamedByTheirShortestPercentage) {
  // Whole numbers keep one decimal, so 15 gives "15.0 %", and other values show no more digits
  // than they need: 7.25 stays "7.25 %" and 0.1 shows no binary rounding tail.
  const std::pair<double, const char*> cases[] = {
      {15, "15.0 %"}, {12.5, "12.5 %"}, {0.1, "0.1 %"}, {100, "100.0 %"}, {7.25, "7.25 %"}};
  for (const auto& [percent, name] : cases)
    EXPECT_EQ(MasterWizardBloc::tipPresetName(percent), QLatin1String(name));
}

TEST(MasterWizardStateTest, TextFormsNeverShowThePasswordOrThePin) {
  MasterWizardState state;
  state.login = QStringLiteral("ana.bistro");
  state.password = kPassword;
  state.employeePinCode = kPin;
  const QString text = state.toString();
  EXPECT_TRUE(text.contains(QLatin1String("login: ana.bistro"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QLatin1String("password: ***")));
  EXPECT_TRUE(text.contains(QLatin1String("employeePinCode: ***")));
  EXPECT_FALSE(text.contains(kPassword));
  EXPECT_FALSE(text.contains(kPin));
  EXPECT_EQ(
      MasterWizardEvent(MasterWizardRegistration{QStringLiteral("ana.bistro"), kPassword, false}).toString(),
      "MasterWizardRegistration(login: ana.bistro, password: ***, next: false)");
  // The PIN must stay out of the event's text as well as the state's, since either form may end up
  // in a message.
  EXPECT_FALSE(MasterWizardEvent(MasterWizardSubmit{{}, {}, {}, {}, kPin, true}).toString().contains(kPin));
}

TEST_F(MasterWizardTest, TheOwnerStepPreregistersAndPresetsTheLaterSteps) {
  send(MasterWizardLoad{7});
  EXPECT_EQ(kind(), Kind::completed);
  EXPECT_EQ(state().partnerId, 7);
  // Uses add rather than send, so that the second event arrives while the first is in flight. With
  // send the bloc would be idle again in between and the second would no longer be an overlapping
  // one.
  bloc->add(MasterWizardPreregistartion{QStringLiteral("Ana"), QStringLiteral("Lopez"), kUnitedStates,
                                        QStringLiteral("+15125550100"), QStringLiteral("ana@bistro.test")});
  // Dropped: the first is still waiting for the back office.
  bloc->add(MasterWizardPreregistartion{QStringLiteral("Bo"), QStringLiteral("Li"), std::nullopt, {}, {}});
  settle();
  ASSERT_EQ(kind(), Kind::preregistrationCompleted);
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/preregistration")).size(), 1);
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/preregistration")).last().json()["name"],
            "Ana Lopez");
  EXPECT_EQ(state().hashkey, "hk-1");
  EXPECT_EQ(state().businessCountry, kUnitedStates);
  EXPECT_EQ(state().employeeFirstName, "Ana");
  EXPECT_EQ(state().employeeEmail, "ana@bistro.test");
  // The loading state is replaced by the time the bloc is idle, so it is looked for among the
  // recorded states and not in the current one.
  EXPECT_TRUE(std::any_of(states.begin(), states.end(), [](const MasterWizardState& s) {
    return s.status.kind() == Kind::loading && s.loadingLog == "Preregistration";
  }));

  // A reply without a key is a failure.
  server.reply(QStringLiteral("/api/v1.9/preregistration"), Json::object());
  send(MasterWizardPreregistartion{QStringLiteral("Ana"), QStringLiteral("Lopez"), kUnitedStates, {}, {}});
  EXPECT_EQ(kind(), Kind::error);
  // The key of the earlier success survives the failed attempt; a failure doesn't clear what the
  // step stored before.
  EXPECT_EQ(state().hashkey, "hk-1");
  EXPECT_TRUE(
      log->entries.join(QLatin1Char('\n')).contains(QLatin1String("MasterWizardBloc/_preregistation")));
}

TEST_F(MasterWizardTest, TheCredentialsStepChecksTheLogin) {
  // With next false the step keeps the credentials and goes back, without asking the back office
  // whether the login is free.
  send(MasterWizardRegistration{QStringLiteral("first.try"), kPassword, false});
  EXPECT_EQ(kind(), Kind::pop);
  EXPECT_EQ(state().login, "first.try");
  EXPECT_TRUE(server.requests().isEmpty());

  // A login the back office holds is taken; the earlier one stays.
  send(MasterWizardRegistration{QStringLiteral("demo.bistro"), QStringLiteral("other"), true});
  EXPECT_EQ(kind(), Kind::error);
  EXPECT_EQ(state().error, "Login is not available. Try another one");
  EXPECT_EQ(state().login, "first.try");
  EXPECT_EQ(state().password, kPassword);
  // A taken login is an answer for the user and goes into the state's error; it must not reach the
  // error log.
  EXPECT_TRUE(log->entries.isEmpty());

  send(MasterWizardRegistration{QStringLiteral("ana.bistro"), kPassword, true});
  EXPECT_EQ(kind(), Kind::registrationCompleted);
  EXPECT_EQ(state().login, "ana.bistro");
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/account/check-username")).last().json()["username"],
            "ana.bistro");
}

// A business stored without a time zone, going back, then its details.
void storeBusinessAndDetails(const std::function<void(MasterWizardEvent)>& send) {
  // Fields not set here keep their defaults, among them the time zone, which the caller expects to
  // be empty text.
  MasterWizardCreateBusiness business;
  business.businessName = QStringLiteral("Ana's");
  business.region = RegionUnit{QStringLiteral("Texas"), 44};
  business.city = CityUnit{QStringLiteral("Austin"), 4401};
  business.businessCountry = kUnitedStates;
  business.next = false;
  send(business);
  MasterWizardCreateBusinessDetails details;
  details.tax = 8.25;
  details.increasePrice = QStringLiteral("3");
  details.cashDiscount = QStringLiteral("2");
  details.firstTipHint = 15;
  details.secondTipHint = 18;
  details.thirdTipHint = 20;
  details.askTips = details.askSignature = true;
  details.roomWithTables = {{QStringLiteral("Hall"), 3}};
  send(details);
}

TEST_F(MasterWizardTest, ClearEventsForgetTheirFieldsOnly) {
  const auto sendEvent = [this](MasterWizardEvent event) { send(std::move(event)); };
  storeBusinessAndDetails(sendEvent);
  // The details event adds one state, so the last but one belongs to the business event, which was
  // sent with next false and therefore ends in pop.
  EXPECT_EQ(states.at(states.size() - 2).status.kind(), Kind::pop);
  EXPECT_EQ(state().timeZone, "");
  const MasterWizardState filled = state();
  struct Case {
    MasterWizardEvent event;
    // Each function edits a copy of the filled state, and the whole states are compared
    // afterwards, so a clear event that touched one more field would fail its case.
    std::function<void(MasterWizardState&)> expected;  // what changes in the filled state
  };
  const Case cases[] = {
      {MasterWizardClearTax{}, [](MasterWizardState& s) { s.tax.reset(); }},
      {MasterWizardClearCashDiscount{},
       [](MasterWizardState& s) { s.cashDiscount = s.increasePrice = QString(); }},
      {MasterWizardClearTipHints{},
       [](MasterWizardState& s) {
         // All three hints and the asking for tips go, while askSignature, set to true above, has
         // to stay.
         s.firstTipHint.reset();
         s.secondTipHint.reset();
         s.thirdTipHint.reset();
         s.askTips = false;
       }},
      {MasterWizardClearRoomsWithTables{}, [](MasterWizardState& s) { s.roomWithTables.clear(); }},
      {MasterWizardUpdateRegiones{},
       [](MasterWizardState& s) {
         // The city goes along with the region it was chosen for.
         s.region.reset();
         s.city.reset();
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from a new, refilled bloc, so one clear cannot hide another. The recorded
    // states come from the first bloc, where SetUp subscribed, so the loop reads the current state
    // instead.
    bloc = std::make_unique<MasterWizardBloc>(services());
    storeBusinessAndDetails(sendEvent);
    send(c.event);
    EXPECT_EQ(kind(), Kind::completed) << c.event.toString().toStdString();
    // The status is taken from the actual state because two statuses of the same kind compare
    // unequal; everything else must match the filled state after the edit.
    MasterWizardState expected = filled.copyWith({.status = state().status});
    c.expected(expected);
    EXPECT_EQ(state(), expected) << c.event.toString().toStdString();
  }
}

TEST_F(MasterWizardTest, TheSetUpRegistersSignsInAndCreatesTheFirstRecords) {
  fillSteps();
  submit();
  ASSERT_EQ(kind(), Kind::submitted) << state().error.value_or(QString()).toStdString();
  // Each stage shows one line however many records it makes: two rooms with three tables give one,
  // and so do the five tips.
  EXPECT_EQ(progressLines(),
            (QStringList{"Registration", "Authentication", "Create an automated point", "Create a work place",
                         "Create rooms and tables", "Create an employee", "Assign an employee role",
                         "Connect the employee with the corresponding work place", "Create tips",
                         "Create a tax", "Create item", "Set increase price percent up"}));
  const Json registration = server.requestsTo(QStringLiteral("/api/v1.9/registration")).last().json();
  QStringList keys;
  for (const auto& [key, value] : registration.items()) keys << QString::fromStdString(key);
  // The order of the keys is compared too. There is no partnerid, because fillSteps was given no
  // partner here; with partner 42 the request carries it as the text "42".
  EXPECT_EQ(keys,
            (QStringList{"hashkey", "cityId", "login", "password", "timezone", "lang", "account_info"}));
  EXPECT_EQ(registration["cityId"], 4401);
  EXPECT_EQ(registration["account_info"], "MID-7");

  const QStringList tables = createdTables();
  // A room is followed by its tables: the first s_location is Hall with its three s_objects, the
  // second is Terrace, which has none. Just this beginning is compared, as the tips, the tax and
  // the item come later.
  const QStringList expectedOrder = {"s_automated_point", "s_addresses",         "t_workplace",
                                     "s_location",        "s_objects",           "s_objects",
                                     "s_objects",         "s_location",          "s_employee",
                                     "t_employee_role",   "t_employee_workplace"};
  ASSERT_GE(tables.size(), expectedOrder.size());
  EXPECT_EQ(tables.mid(0, expectedOrder.size()), expectedOrder);

  const Json point = createdRows(QStringLiteral("s_automated_point")).front();
  // Put together from the address, city, region and postal code given in the business step.
  EXPECT_EQ(point["address"], "12 Main St, Austin, Texas 78701");
  EXPECT_EQ(point["timezone"], "America/Chicago");
  EXPECT_EQ(point["cityid"], 4401);
  EXPECT_TRUE(point.contains("cashid"));
  EXPECT_TRUE(point.contains("slipid"));
  const std::vector<Json> hallTables = createdRows(QStringLiteral("s_objects"));
  const Json hall = createdRows(QStringLiteral("s_location")).front();
  // Stops the test before the loop indexes rows 0 to 2.
  ASSERT_EQ(hallTables.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    // Table names count from 1, so k = 0 is "Table #1".
    EXPECT_EQ(hallTables[k]["name"], QStringLiteral("Table #%1").arg(k + 1).toStdString());
    EXPECT_EQ(hallTables[k]["capacity"], 2);
    // The tables carry the id of their room's row, which is why a room has to be made before its
    // tables.
    EXPECT_EQ(hallTables[k]["locationid"], hall["id"]);
  }
  const Json workplace = createdRows(QStringLiteral("t_workplace")).front();
  EXPECT_EQ(workplace["name"], "POS #1");
  // The workplace gets the encoded account password, while the employee's row below gets the
  // encoded PIN.
  EXPECT_EQ(workplace["password"], PinEncoding::encodePin(kPassword).toStdString());
  EXPECT_EQ(createdRows(QStringLiteral("s_employee")).front()["password"],
            PinEncoding::encodePin(kPin).toStdString());

  QStringList tipNames;
  QStringList tipPlaces;
  for (const Json& tip : createdRows(QStringLiteral("s_tips"))) {
    tipNames << json::textForm(tip["name"]);
    tipPlaces << json::textForm(tip["sortnumber"]);
    // The Tips list and the receipts read live presets only.
    EXPECT_EQ(json::textForm(tip["mark_deleted"]), QStringLiteral("0"));
  }
  // The three percentages come first, in the order given, then the two fixed choices. Their sort
  // numbers run on from 1 to 5 without a gap.
  EXPECT_EQ(tipNames, (QStringList{"15.0 %", "18.0 %", "20.0 %", "No tips", "Custom tips"}));
  EXPECT_EQ(tipPlaces, (QStringList{"1", "2", "3", "4", "5"}));
  // Read from the new business's stored rows and not from the requests, so settings the back
  // office adds by itself show up too.
  const Json settings = business()->rows(QStringLiteral("c_base_config"),
                                         QStringLiteral("ap_id = '%1'").arg(json::textForm(point["id"])));
  QStringList written;
  for (const Json& row : settings)
    written << json::textForm(row["key_name"]) + QLatin1Char('=') + json::textForm(row["key_value"]);
  // Sorted because the query asks for no row order; the expected list is therefore alphabetical.
  written.sort();
  // Beside what the wizard wrote, the new sales point holds its region's
  // formats, which the back office gives it.
  EXPECT_EQ(written, (QStringList{"currency.symbol=$", "dateFormat=MM/dd/yyyy", "increase_price_percent=3",
                                  "phone_format=+1 ### ### ####", "timeFormat=hh:mm a", "tip_ask=1", "tip_use=1"}));
  EXPECT_EQ(createdRows(QStringLiteral("s_nds_type")).front()["name"], "Sales Tax");

  // Nothing logged holds the password or the PIN.
  for (const QString& line : loggedLines()) {
    // Covers the whole run from SetUp on, the credentials step included, because fillSteps clears
    // requests and states but not the logged lines.
    EXPECT_FALSE(line.contains(kPassword)) << line.toStdString();
    EXPECT_FALSE(line.contains(QLatin1String("4321"))) << line.toStdString();
  }
  for (const QString& entry : log->entries) EXPECT_FALSE(entry.contains(kPassword)) << entry.toStdString();
}

// The rows of every table of an account, by table.
std::map<QString, int> rowCounts(const BackOfficeAccount& account) {
  // Table names are taken from the schema's own statements: "CREATE TABLE s_tips (" yields s_tips,
  // with or without IF NOT EXISTS and in either letter case. The name must be unquoted to match,
  // and statements of another kind are passed over.
  static const QRegularExpression created(QStringLiteral("^CREATE TABLE (?:IF NOT EXISTS )?([A-Za-z_0-9]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
  std::map<QString, int> counts;
  for (const Json& statement : account.schema()) {
    const auto match = created.match(json::textForm(statement["request"]));
    if (match.hasMatch()) counts[match.captured(1)] = account.count(match.captured(1));
  }
  return counts;
}

TEST_F(MasterWizardTest, ASignUpMakesABusinessOfItsOwnAndLeavesTheVenueAsItWas) {
  // Taken before any step runs, so a row added to the venue by an early step would show as well as
  // one added by the submission.
  const std::map<QString, int> before = rowCounts(*account);
  // Makes sure that the counts compared below are not those of an empty venue; at() also throws if
  // the schema has no such table.
  ASSERT_GT(before.at(QStringLiteral("s_automated_point")), 0);
  fillSteps();
  submit();
  ASSERT_EQ(kind(), Kind::submitted) << state().error.value_or(QString()).toStdString();

  EXPECT_EQ(rowCounts(*account), before);
  EXPECT_FALSE(account->holdsLogin(QStringLiteral("ana.bistro")));
  BackOfficeAccount* made = business();
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(server.signedUp().size(), 1u);
  // What the wizard made is the new business's; it starts with the venue's
  // reference lists and nothing of its sales.
  const struct {
    const char* table;
    int rows;
  } expected[] = {{"s_automated_point", 1}, {"t_workplace", 1}, {"s_employee", 1},      {"t_employee_role", 1},
                  {"s_location", 2},        {"s_objects", 3},   {"s_nds_type", 1},      {"s_items", 1},
                  {"s_tips", 5},            {"d_order", 0},     {"t_order", 0},         {"s_modifier", 0},
                  {"s_role", before.at(QStringLiteral("s_role"))},
                  {"s_types_of_payment", before.at(QStringLiteral("s_types_of_payment"))}};
  // Rooms, tables and tips follow from fillSteps: 2 rooms, 3 tables, and 3 percentages plus 2
  // fixed tips. Roles and payment types must match the venue's counts taken at the start.
  for (const auto& c : expected) EXPECT_EQ(made->count(QString::fromLatin1(c.table)), c.rows) << c.table;

  // The terminal ends signed in to the new business's own workplace.
  const QString accid = json::textForm(made->entry()["logins"][0]["accid"]);
  EXPECT_NE(accid, QStringLiteral("1"));
  EXPECT_EQ(pref(QStringLiteral("accid")), accid);
  EXPECT_EQ(pref(QStringLiteral("wpid")), json::textForm(made->rows(QStringLiteral("t_workplace"))[0]["id"]));
  // The stored token has to belong to the new business alone, so it is tried against both
  // accounts.
  EXPECT_TRUE(made->isValidToken(pref(QStringLiteral("token"))));
  EXPECT_FALSE(account->isValidToken(pref(QStringLiteral("token"))));
  // The venue's login still signs in to the venue.
  RecordedRequest venueSignIn;
  venueSignIn.method = QStringLiteral("POST");
  venueSignIn.path = QStringLiteral("/api/v1.9/getToken");
  venueSignIn.body = R"({"login":"demo.bistro","password":"demo"})";
  EXPECT_EQ(server.accountFor(venueSignIn), account);
  // The account is found by its login: this body has another password than the sign-up used and
  // still leads to the new business.
  venueSignIn.body = R"({"login":"ana.bistro","password":"x"})";
  EXPECT_EQ(server.accountFor(venueSignIn), made);
}

TEST_F(MasterWizardTest, ASetUpTriedAgainGoesOnWhereItStopped) {
  fillSteps();
  server.reply(QStringLiteral("/api/v1.9/getWorkplaceToken"), Json{{"token", ""}, {"error", "x"}});
  // The employee's row fails first.
  server.on(QStringLiteral("/api/v1.9/create"), [this](const RecordedRequest& request) {
    // The reply is chosen by table, so the submission gets as far as the employee and stops there
    // with a 500.
    if (request.json()["table"] == "s_employee") return ScriptedReply::ofJson(Json{{"message", "down"}}, 500);
    // Other creates go on to the account the request belongs to, so the sales point, workplace,
    // rooms and tables are really stored before the failure and there is something to resume from.
    return *server.accountFor(request)->handle(request);
  });
  submit();
  ASSERT_EQ(kind(), Kind::error);
  EXPECT_TRUE(log->entries.join(QLatin1Char('\n')).contains(QLatin1String("MasterWizardBloc/_submit")));
  // Counted now, because the recorded requests are cleared before the second submission.
  const int pointsBefore = int(createdRows(QStringLiteral("s_automated_point")).size());

  server.removeHandler(QStringLiteral("/api/v1.9/create"));
  server.removeHandler(QStringLiteral("/api/v1.9/getWorkplaceToken"));
  server.clearRequests();
  submit();
  ASSERT_EQ(kind(), Kind::submitted) << state().error.value_or(QString()).toStdString();
  EXPECT_EQ(pointsBefore, 1);
  // Neither the registration nor the sign-in nor a record made before is sent again.
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/registration")).isEmpty());
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/getToken")).isEmpty());
  // The second run begins with the record that failed and goes on from there. The sales point,
  // which came earlier, is not sent twice.
  EXPECT_EQ(createdTables().mid(0, 3),
            (QStringList{"s_employee", "t_employee_role", "t_employee_workplace"}));
  EXPECT_TRUE(createdRows(QStringLiteral("s_automated_point")).empty());
  EXPECT_TRUE(createdRows(QStringLiteral("s_objects")).empty());
}

TEST_F(MasterWizardTest, APartnersSetUpNeverKeepsTheMerchantsSignIn) {
  // The preferences a sign-in could leave on the terminal. An ordinary set-up does keep its token,
  // accid and wpid, as the sign-up test shows, so the partner's case differs on purpose.
  const QStringList keys = {"token", "accid", "apid", "wpid", "country", "phone", "email", "lang", "login"};
  fillSteps(42);
  server.reply(QStringLiteral("/api/v1.9/getWorkplaceToken"), Json{{"token", ""}, {"error", "x"}});
  submit();
  ASSERT_EQ(kind(), Kind::error);
  // The refusal's own text is shown to the user after "error: " and, like a taken login, is not
  // logged.
  EXPECT_EQ(state().error, "error: x");
  EXPECT_TRUE(log->entries.isEmpty());
  // Checked after the failure and again after the success below, since a set-up that stops half
  // way must clear its sign-in too.
  for (const QString& key : keys) EXPECT_FALSE(hasPref(key)) << key.toStdString();
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/registration")).last().json()["partnerid"], "42");

  server.removeHandler(QStringLiteral("/api/v1.9/getWorkplaceToken"));
  submit();
  ASSERT_EQ(kind(), Kind::submitted) << state().error.value_or(QString()).toStdString();
  for (const QString& key : keys) EXPECT_FALSE(hasPref(key)) << key.toStdString();
}

TEST_F(MasterWizardTest, OptionalRecordsFollowWhatTheStepsGathered) {
  fillSteps();
  // One payment type; two tips only; a cash discount without an increase.
  account->removeRows(QStringLiteral("s_types_of_payment"),
                      QStringLiteral("id <> (SELECT MIN(id) FROM s_types_of_payment)"));
  // Replaces the details fillSteps gave: no tax, an empty increase, a discount of 2, tips 12.5 and
  // 18 with the third missing, and no rooms.
  send(MasterWizardCreateBusinessDetails{
      std::nullopt, QString(), QStringLiteral("2"), 12.5, 18, std::nullopt, true, false, {}, true});
  server.clearRequests();
  submit();
  ASSERT_EQ(kind(), Kind::submitted) << state().error.value_or(QString()).toStdString();
  const Json point = createdRows(QStringLiteral("s_automated_point")).front();
  EXPECT_TRUE(point.contains("cashid"));
  // With a single payment type the sales point gets cashid but no slipid; the full set-up has
  // both.
  EXPECT_FALSE(point.contains("slipid"));
  // Two of three hints are not enough: neither the percentages nor the fixed "No tips" and "Custom
  // tips" are made.
  EXPECT_TRUE(createdRows(QStringLiteral("s_tips")).empty());
  EXPECT_TRUE(createdRows(QStringLiteral("s_location")).empty());
  EXPECT_TRUE(createdRows(QStringLiteral("s_nds_type")).empty());
  const Json settings = business()->rows(QStringLiteral("c_base_config"),
                                         QStringLiteral("ap_id = '%1'").arg(json::textForm(point["id"])));
  QStringList written;
  for (const Json& row : settings) written << json::textForm(row["key_name"]);
  written.sort();
  // Asking for tips is still stored as tip_ask, but without presets there is no tip_use. The
  // discount is written and the empty increase leaves no key; the other four are the region's
  // formats.
  EXPECT_EQ(written, (QStringList{"cash_discount_percent", "currency.symbol", "dateFormat", "phone_format",
                                  "timeFormat", "tip_ask"}));
}

}  // namespace
