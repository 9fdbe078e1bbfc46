#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/gui/interface_state.h"
#include "app/gui/shell_root.h"
#include "app/gui/velmar_status_bar.h"
#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/startup/app_startup.h"
#include "app/startup/local_servers.h"
#include "app/state/bloc_utils.h"
#include "app/state/work_loop.h"
#include "core/errors/exception_utils.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/utils/employee_utils.h"
#include "data/db/dio_client.h"
#include "data/db/server_pinger.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/session_reset.h"
#include "display/auth/auth_screen_controller.h"
#include "display/laid_out_tap.h"
#include "display/auth/select_workplace_controller.h"
#include "display/settings/settings_screen_controller.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/order_list_routes.h"
#include "domain/navigation/order_routes.h"
#include "domain/navigation/table_service_routes.h"
#include "domain/navigation/work_routes.h"
#include "hardware/printer/print_busy_flag.h"
#include "platform/print_bridge/process_print_bridge_launcher.h"
#include "support/back_office_account.h"
#include "support/fake_network_printer.h"
#include "support/simulated_back_office.h"
#include "support/simulated_socket_endpoint.h"
#include "support/temp_profile.h"
#include "support/wait_bound.h"

namespace {

// Every host beyond this machine that a connection of the process is asked
// for: the sockets and the HTTP client ask the proxy choice before they look
// a name up or connect (loopback addresses go direct without asking).
class HostRecorder : public QNetworkProxyFactory {
 public:
  explicit HostRecorder(QStringList& hosts) : hosts_(hosts) {}
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    const QString host = query.peerHostName().isEmpty() ? query.url().host() : query.peerHostName();
    if (!host.isEmpty()) hosts_ << host;
    return {QNetworkProxy(QNetworkProxy::NoProxy)};
  }

 private:
  QStringList& hosts_;
};

// Every warning the QML engine reports (a binding on null, a missing
// property, a failed type) while it lives, the messages passed on as before.
class QmlWarningRecorder {
 public:
  QmlWarningRecorder() {
    current_ = this;
    previous_ = qInstallMessageHandler(&QmlWarningRecorder::handle);
  }
  ~QmlWarningRecorder() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  QStringList warnings;

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QLatin1String category(context.category ? context.category : "");
    // The engine names the file and line of the QML that warns.
    // A component that cannot be made says so without naming its file.
    const bool fromQml = category == QLatin1String("qml") || category == QLatin1String("js") ||
                         message.contains(QLatin1String(".qml:")) || message.startsWith(QLatin1String("QQmlComponent:"));
    if (current_ && type != QtDebugMsg && type != QtInfoMsg && fromQml) current_->warnings << message;
    if (current_ && current_->previous_) current_->previous_(type, context, message);
  }
  static inline QmlWarningRecorder* current_ = nullptr;
  QtMessageHandler previous_ = nullptr;
};

// The waiter's whole road on the terminal as it ships: its own start-up,
// registry and screens, offscreen, against the simulated back office of the
// demo venue, whose kitchen and receipt printers are fake network printers
// on the loopback address. The road is driven the way an operator drives
// it: taps on the named controls, and the page's controller where a field
// takes typed text.
class MainRoadTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    ServiceRegistry::instance().resetForTests();
    LocalServers::configure({0, 0, QHostAddress::LocalHost, {}});
    RemoteDB::resetForTests();
    SessionReset::instance().resetForTests();
    EmployeeUtils::instance().reset();
    BottomStatusBarStream::instance().resetForTests();
    ASSERT_TRUE(server.start());
    account = &server.serveAccount();
    pointPrinterAt(QStringLiteral("1"), kitchen.port());
    pointPrinterAt(QStringLiteral("2"), receipt.port());
    // The device finds the back office as its venue server.
    run(SharedDB::instance().init());
    run(SharedDB::instance().write(QStringLiteral("host"), QStringLiteral("127.0.0.1")));
    run(SharedDB::instance().write(QStringLiteral("port"), QString::number(server.port())));
    run(SharedDB::instance().write(QStringLiteral("hostDBType"), QStringLiteral("sqlite")));
    restart();
  }
  void TearDown() override {
    if (root) waitForTheRoadsWorkToEnd();
    root.reset();
    // The device's machines (the interface state among them) start afresh
    // for the next road, which may be another edition's.
    BlocUtils::resetForTests();
    LocalServers::stop();
    LocalServers::configure({});
    RemoteDB::resetForTests();
    SessionReset::instance().resetForTests();
    BottomStatusBarStream::instance().resetForTests();
    ExceptionUtils::setSink(nullptr);
    EmployeeUtils::instance().reset();
    ServiceRegistry::instance().resetForTests();
    TempProfile::TearDown();
  }

  // The road ends its own work before the terminal goes: a print still
  // stamping its printer or a pull still under way would run on against the
  // registry and the back-office client that the road's end lets go.
  void waitForTheRoadsWorkToEnd() {
    const auto working = [] {
      ServiceRegistry& registry = ServiceRegistry::instance();
      if (registry.isRegistered<PrintBusyFlag>() && sl<PrintBusyFlag>()->isPrinting()) return true;
      return WorkLoop::instance().isPrinting() || RemoteDB::instance().requestsInFlight() > 0;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !working(); }, 30'000)) << "the road's work is still under way";
  }

  // The venue's printer row `id` names the fake printer's port on this machine.
  void pointPrinterAt(const QString& id, quint16 port) {
    Json row = account->rows(QStringLiteral("s_printers"), QStringLiteral("id = '") + id + "'").at(0);
    row["ip"] = "127.0.0.1";
    row["port"] = json::utf8(QString::number(port));
    account->putRows(QStringLiteral("s_printers"), Json::array({row}));
  }

  void start() {
    root = std::make_unique<ShellRoot>();
    run(AppStartup::run(AppStartup::terminalSteps(
        []() { return configureDependencies(); },
        std::make_shared<ProcessPrintBridgeLauncher>(noBridge.path()), [this] { root->show(); })));
    window = qobject_cast<QQuickWindow*>(root->window());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }

  QString route() const { return root->router().navigator().currentName(); }
  bool waitForRoute(const char* name, int ms = 15'000) {
    return QTest::qWaitFor([&] { return route() == QLatin1String(name) && root->screenController(); }, ms);
  }
  template <typename T>
  T* page() const {
    return qobject_cast<T*>(root->screenController());
  }

  static QQuickItem* under(QQuickItem* parent, const QString& name) {
    for (QQuickItem* child : parent->childItems()) {
      if (child->objectName() == name && child->isVisible()) return child;
      if (QQuickItem* found = under(child, name)) return found;
    }
    return nullptr;
  }
  QQuickItem* item(const QString& name) const { return under(window->contentItem(), name); }
  // While the side drawer slides away after a choice, its modal layer still
  // takes the presses meant for the page below, as it does for a user who
  // taps too soon.
  void waitForSideDrawerAway(std::source_location where = std::source_location::current()) {
    QObject* drawer = window->findChild<QObject*>(QStringLiteral("sideDrawer"));
    if (!drawer) return;
    waitUntilHolds([&] { return !drawer->property("visible").toBool(); }, where);
  }
  bool inSideDrawer(QQuickItem* target) const {
    QObject* drawer = window->findChild<QObject*>(QStringLiteral("sideDrawer"));
    QQuickItem* content = drawer ? drawer->property("contentItem").value<QQuickItem*>() : nullptr;
    for (QQuickItem* at = target; at && content; at = at->parentItem())
      if (at == content) return true;
    return false;
  }
  // Waits until the control is on screen with a size, then taps its middle.
  bool tap(const QString& name, int ms = 10'000) {
    QQuickItem* target = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
          target = item(name);
          return target && target->width() > 0 && target->height() > 0 && target->isEnabled() &&
                 !target->property("disabled").toBool();
        },
        ms);
    if (!shown) {
      ADD_FAILURE() << "no control " << name.toStdString() << " on " << route().toStdString();
      return false;
    }
    if (!inSideDrawer(target)) waitForSideDrawerAway();
    // Let animations that bring it in come to rest: a drawer sliding in
    // holds its buttons outside the window at first, and a click there is
    // lost.
    const QPointer<QQuickItem> held(target);
    QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    (void)QTest::qWaitFor(
        [&] {
          QTest::qWait(16);
          if (!held) return true;
          const QPointF now = held->mapToScene(QPointF(held->width() / 2, held->height() / 2));
          const bool settled = now == centre && window->contentItem()->contains(now);
          centre = now;
          return settled;
        },
        2'000);
    if (!held) {
      ADD_FAILURE() << "control " << name.toStdString() << " went away on " << route().toStdString();
      return false;
    }
    if (!tapLaidOut(window, held)) {
      ADD_FAILURE() << "control " << name.toStdString() << " went away on " << route().toStdString();
      return false;
    }
    QCoreApplication::processEvents();
    return true;
  }

  // A menu tile by the name it shows.
  bool tapTile(const QString& name) { return tapNamed(QStringLiteral("orderMenuTileName"), name); }
  // The control whose text item `textName` reads `text`, found in the
  // visual tree; waits for it, then taps it.
  bool tapNamed(const QString& textName, const QString& text, int ms = 10'000) {
    QQuickItem* target = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
          target = withText(window->contentItem(), textName, text);
          return target && target->width() > 0;
        },
        ms);
    if (!shown) {
      ADD_FAILURE() << "no " << textName.toStdString() << " \"" << text.toStdString() << "\" on "
                    << route().toStdString();
      return false;
    }
    if (!tapLaidOut(window, target)) {
      ADD_FAILURE() << textName.toStdString() << " \"" << text.toStdString() << "\" went away on "
                    << route().toStdString();
      return false;
    }
    QCoreApplication::processEvents();
    return true;
  }
  static QQuickItem* withText(QQuickItem* parent, const QString& name, const QString& text) {
    for (QQuickItem* child : parent->childItems()) {
      if (child->objectName() == name && child->isVisible() && child->property("text").toString() == text)
        return child;
      if (QQuickItem* found = withText(child, name, text)) return found;
    }
    return nullptr;
  }
  // The floor plan's table that shows `name`, and everything it shows.
  QQuickItem* planTable(const QString& name) const {
    for (int i = 0; i < 64; ++i) {
      QQuickItem* table = item(QStringLiteral("tablesAreaTable") + QString::number(i));
      if (table && table->property("name").toString() == name) return table;
    }
    return nullptr;
  }
  QString tableText(const QString& name) const {
    QQuickItem* table = planTable(name);
    return table ? table->property("areaGuests").toString() + QLatin1Char(' ') +
                       table->property("employeeName").toString()
                 : QStringLiteral("<no table>");
  }
  // A table's order page, from the floor: a table that asks for its guests
  // is given two.
  bool openTableOrder(const QString& name) {
    if (!tapTable(name)) return false;
    if (QTest::qWaitFor([&] { return route() == QLatin1String("TableGuestsRoute"); }, 5'000) &&
        !(tap(QStringLiteral("calculatorCell_digit2")) && tap(QStringLiteral("pin_log_in"))))
      return false;
    return waitForRoute("OrderRoute");
  }
  bool tapTable(const QString& name) {
    QQuickItem* table = nullptr;
    if (!QTest::qWaitFor([&] { return (table = planTable(name)) && table->width() > 0; }, 10'000)) {
      ADD_FAILURE() << "no table " << name.toStdString();
      return false;
    }
    waitForSideDrawerAway();
    if (!(table = planTable(name))) {
      ADD_FAILURE() << "no table " << name.toStdString();
      return false;
    }
    if (!tapLaidOut(window, table)) {
      ADD_FAILURE() << "table " << name.toStdString() << " went away";
      return false;
    }
    QCoreApplication::processEvents();
    return true;
  }

  // The demo's workplaces in the edition of `code`, as the demo's
  // VELMAR_DEMO_EDITION makes them.
  void useEdition(const char* code) {
    Json rows = Json::array();
    for (const Json& workplace : account->rows(QStringLiteral("t_workplace"))) {
      const std::string wp = workplace.value("id", std::string("0"));
      rows.push_back({{"id", "9" + wp + "0"},
                      {"key_name", "app.mode_interface"},
                      {"name", "app.mode_interface"},
                      {"key_value", code},
                      {"ap_id", workplace.value("apid", std::string("0"))},
                      {"wp_id", wp},
                      {"input_type", ""},
                      {"dtedit", BackOfficeAccount::now().toStdString()},
                      {"mark_deleted", "0"}});
    }
    account->putRows(QStringLiteral("c_base_config"), rows);
  }
  // Signs the demo terminal in and the manager with her PIN, opening the
  // day's shift; the PIN is typed once the workplace's edition is drawn.
  void signInTheManager(bool quenda) {
    start();
    signInOnTheRunningTerminal(quenda);
  }
  // From the account's sign-in page of the terminal that runs: the demo
  // login, then the manager's PIN, which opens the day's shift when none is.
  void signInOnTheRunningTerminal(bool quenda, bool opensShift = true) {
    ASSERT_TRUE(waitForRoute("AuthRoute")) << route().toStdString();
    // The start-up may show the sign-in page again as it settles: the login
    // is typed into the page that stays.
    AuthScreenController* signIn = nullptr;
    for (int i = 0; i < 10 && signIn != page<AuthScreenController>(); ++i) {
      signIn = page<AuthScreenController>();
      QTest::qWait(500);
    }
    ASSERT_NE(signIn, nullptr);
    ASSERT_EQ(signIn, page<AuthScreenController>());
    signIn->setLogin(QStringLiteral("demo.bistro"));
    signIn->setPassword(QStringLiteral("demo"));
    ASSERT_TRUE(tap(QStringLiteral("signInButton")));
    // The demo login names its workplace; a login without one asks for it.
    // After another road in the same run the sign-in can take a while.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return route() == QLatin1String("SelectWorkplaceRoute") || route() == QLatin1String("AuthPinRoute");
        },
        60'000))
        << route().toStdString();
    if (route() == QLatin1String("SelectWorkplaceRoute")) {
      ASSERT_TRUE(waitForRoute("SelectWorkplaceRoute"));
      page<SelectWorkplaceController>()->choose(0);
      page<SelectWorkplaceController>()->logIn();
    }
    ASSERT_TRUE(waitForRoute("AuthPinRoute", 60'000)) << route().toStdString();
    // The second edition's PIN screen has a keypad of its own.
    const QString one = quenda ? QStringLiteral("quendaDigit_1") : QStringLiteral("pinPadKey_number1");
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(tap(one, 60'000));
    ASSERT_TRUE(tap(quenda ? QStringLiteral("quendaDigit_OK") : QStringLiteral("pinPadKey_custom")));
    // Only the day's first sign-in finds the shift closed.
    if (opensShift) ASSERT_TRUE(tap(QStringLiteral("kitConfirmAccept")));
  }
  // The Quenda floor plan's table that shows `name`.
  QQuickItem* quendaTable(const QString& name) const {
    for (int i = 0; i < 64; ++i) {
      QQuickItem* table = item(QStringLiteral("planTable") + QString::number(i));
      if (table && table->property("name").toString() == name) return table;
    }
    return nullptr;
  }
  // What the plan shows of a table: its guests (its seats while free), and
  // the time and the waiter of its order.
  QString quendaTableText(const QString& name) const {
    QQuickItem* table = quendaTable(name);
    return table ? table->property("planGuests").toString() + QLatin1Char('|') +
                       table->property("planTime").toString() + QLatin1Char('|') +
                       table->property("employeeName").toString()
                 : QStringLiteral("<no table>");
  }
  bool quendaTableFree(const QString& name) const {
    return quendaTableText(name).endsWith(QLatin1String("||"));
  }
  bool tapQuendaTable(const QString& name) {
    QQuickItem* table = nullptr;
    if (!QTest::qWaitFor([&] { return (table = quendaTable(name)) && table->width() > 0; }, 10'000)) {
      ADD_FAILURE() << "no table " << name.toStdString();
      return false;
    }
    if (!tapLaidOut(window, table)) {
      ADD_FAILURE() << "table " << name.toStdString() << " went away";
      return false;
    }
    QCoreApplication::processEvents();
    return true;
  }

  // The printed bytes with the date and time texts, which change from run
  // to run, written as fixed marks.
  static QByteArray stable(QByteArray bytes) {
    QString text = QString::fromLatin1(bytes);
    // The venue's formats: "MM/dd/yyyy" and "hh:mm a", some with seconds.
    static const QRegularExpression stamp(QStringLiteral(R"(\d\d/\d\d/\d{4} \d\d:\d\d(:\d\d)? [AP]M)"));
    for (QRegularExpressionMatchIterator it = stamp.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      text.replace(match.capturedStart(), match.capturedLength() - 3,
                   QStringLiteral("MM/dd/yyyy hh:mm:ss").left(match.capturedLength() - 3));
      text.replace(match.capturedEnd() - 2, 2, QStringLiteral("am"));
    }
    return text.toLatin1();
  }
  static QByteArray golden(const QString& name) {
    QFile file(QStringLiteral(":/support/fixtures/escpos/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden file");
  }

  // Each edition's main screens, opened one after another on the signed-in
  // terminal, load without a single warning of the QML engine: a warning is
  // a binding that fails on what the user sees.
  void expectEachEditionsScreensToLoadWithoutAQmlWarning() {
    QmlWarningRecorder console;
    {
      // The recorder hears what the engine reports of a failing binding.
      QQmlEngine engine;
      QQmlComponent probe(&engine);
      probe.setData("import QtQuick\nItem { width: parent.width }", QUrl(QStringLiteral("qrc:/probe.qml")));
      std::unique_ptr<QObject> made(probe.create());
      ASSERT_FALSE(console.warnings.isEmpty());
      console.warnings.clear();
    }
    Navigator& navigator = root->router().navigator();
    OrderRouteArgs order;
    order.navigateTo = NavigateTo::order;
    order.dOrderType = DOrderType::quickOrder;
    order.numberOfGuests = 1;
    const std::vector<std::pair<const char*, PageRouteInfo>> pages = {
        {"TablesRoute", routeTo(TablesRouteArgs{})},
        {"OrderListRoute", routeTo(OrderListRouteArgs{})},
        {"OrderRoute", routeTo(order)},
        {"VantorMenuEmployeeRoute", routeTo(VantorMenuEmployeeRouteArgs::withParts(false, false))},
        {"SettingsRoute", routeTo(SettingsRouteArgs{})},
        {"AiChatRoute", routeTo(AiChatPage{})},
        {"IAreaConstructorRoute", routeTo(IAreaConstructorPage{})},
    };
    for (AppInterface edition :
         {AppInterface::velmarpos, AppInterface::quenda, AppInterface::tovel, AppInterface::yorv}) {
      InterfaceState::instance().setEdition(edition);
      for (const auto& [name, pageRoute] : pages) {
        SCOPED_TRACE(std::string(name) + " of edition " + std::to_string(static_cast<int>(edition)));
        ASSERT_TRUE(run(navigator.openStack({pageRoute})));
        ASSERT_TRUE(waitForRoute(name)) << route().toStdString();
        // The screen's first loads and bindings settle.
        QTest::qWait(200);
        EXPECT_TRUE(console.warnings.isEmpty()) << console.warnings.join(u'\n').toStdString();
        console.warnings.clear();
      }
    }
    InterfaceState::instance().setEdition(AppInterface::velmarpos);
  }

  SimulatedBackOffice server;
  BackOfficeAccount* account = nullptr;
  FakeNetworkPrinter kitchen;
  FakeNetworkPrinter receipt;
  QTemporaryDir noBridge;
  std::unique_ptr<ShellRoot> root;
  QQuickWindow* window = nullptr;
};

// The demo as scripts/run starts it: the back office as the venue server, its
// WebSocket channel named by the account's setting. Along the whole road the
// process asks for no host beyond this machine, its socket channel stays up,
// and the connection badge measures the back office it talks to.
TEST_F(MainRoadTest, AWaiterServesATablePaysCashPrintsTheReceiptAndTheTableIsFreeAgain) {
  ASSERT_TRUE(server.openDemoChannel(0));
  QStringList hosts;
  QNetworkProxyFactory::setApplicationProxyFactory(new HostRecorder(hosts));
  struct Restore {
    ~Restore() { QNetworkProxyFactory::setApplicationProxyFactory(nullptr); }
  } restore;
  start();
  ASSERT_TRUE(waitForRoute("AuthRoute")) << route().toStdString();
  // The start-up's own notice (no print bridge here) is a window of its own.
  auto* signIn = page<AuthScreenController>();
  ASSERT_NE(signIn, nullptr);
  signIn->setLogin(QStringLiteral("demo.bistro"));
  signIn->setPassword(QStringLiteral("demo"));
  ASSERT_TRUE(tap(QStringLiteral("signInButton")));

  // The demo login names its workplace; a login without one asks for it.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return route() == QLatin1String("SelectWorkplaceRoute") || route() == QLatin1String("AuthPinRoute");
      },
      30'000))
      << route().toStdString();
  if (route() == QLatin1String("SelectWorkplaceRoute")) {
    ASSERT_TRUE(waitForRoute("SelectWorkplaceRoute"));
    page<SelectWorkplaceController>()->choose(0);
    page<SelectWorkplaceController>()->logIn();
  }
  ASSERT_TRUE(waitForRoute("AuthPinRoute", 60'000)) << route().toStdString();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(tap(QStringLiteral("pinPadKey_number1"), 60'000));
  ASSERT_TRUE(tap(QStringLiteral("pinPadKey_custom")));
  // The first sign-in of the day opens the shift; the manager, who holds the
  // clock right, clocks in before her work, and the drawer opens.
  ASSERT_TRUE(tap(QStringLiteral("kitConfirmAccept")));
  ASSERT_TRUE(waitForRoute("ClockTimeRoute")) << route().toStdString();
  ASSERT_TRUE(tap(QStringLiteral("clockTimeClock")));
  ASSERT_TRUE(tap(QStringLiteral("table_service_button")));

  ASSERT_TRUE(waitForRoute("TablesRoute")) << route().toStdString();
  ASSERT_TRUE(openTableOrder(QStringLiteral("T1"))) << route().toStdString();
  ASSERT_TRUE(tapTile(QStringLiteral("Main menu")));
  ASSERT_TRUE(tapTile(QStringLiteral("Mains")));
  // The steak's doneness is required, and the venue's default, Medium, is
  // chosen as the selector opens: Apply takes it at once.
  ASSERT_TRUE(tapTile(QStringLiteral("Ribeye steak")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("orderModifyApply")) != nullptr; }, 5'000));
  EXPECT_FALSE(item(QStringLiteral("orderModifyApply"))->property("disabled").toBool());
  ASSERT_TRUE(tap(QStringLiteral("orderModifyApply")));
  ASSERT_TRUE(tapTile(QStringLiteral("Margherita pizza")));
  ASSERT_TRUE(tap(QStringLiteral("orderSend")));

  // The kitchen has its ticket, and the waiter is back on the tables.
  ASSERT_TRUE(kitchen.waitForJobs(1, 20'000));
  const QByteArray ticket = kitchen.job(0);
  EXPECT_TRUE(ticket.contains("Ribeye steak")) << ticket.toStdString();
  EXPECT_TRUE(ticket.contains("Medium"));
  EXPECT_TRUE(ticket.contains("Margherita pizza"));
  EXPECT_FALSE(ticket.contains("null")) << ticket.toStdString();
  // The back office numbered the day's first order.
  EXPECT_TRUE(ticket.contains("#1 T1")) << ticket.toStdString();
  ASSERT_TRUE(waitForRoute("TablesRoute")) << route().toStdString();
  const Json jobs =
      account->rows(QStringLiteral("print_queue"), QStringLiteral("document_type = 'kitchenReceipt'"));
  ASSERT_EQ(jobs.size(), 1u) << jobs.dump();
  EXPECT_EQ(jobs[0]["printer_id"], "1");

  ASSERT_TRUE(tapTable(QStringLiteral("T1")));
  ASSERT_TRUE(waitForRoute("OrderRoute")) << route().toStdString();
  ASSERT_TRUE(tap(QStringLiteral("orderPay")));
  ASSERT_TRUE(waitForRoute("OrderCheckoutRoute")) << route().toStdString();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QQuickItem* cash = item(QStringLiteral("velmarWideCash"));
        return cash && cash->isEnabled() &&
               cash->property("subtitle").toString().contains(QStringLiteral("35.00"));
      },
      10'000));
  // Cash with nothing typed pays the whole amount due.
  ASSERT_TRUE(tap(QStringLiteral("velmarWideCash")));
  ASSERT_TRUE(waitForRoute("ReceiptOptionsRoute", 20'000)) << route().toStdString();
  ASSERT_TRUE(tap(QStringLiteral("printReceiptButton")));

  ASSERT_TRUE(receipt.waitForJobs(1, 20'000));
  const QByteArray printed = stable(receipt.job(0));
  const QByteArray expected = golden(QStringLiteral("road_receipt.bin"));
  if (printed != expected) {
    QFile out(QDir::temp().filePath(QStringLiteral("road_receipt.bin.actual")));
    if (out.open(QIODevice::WriteOnly)) out.write(printed);
  }
  EXPECT_EQ(printed, expected)
      << "printed bytes left in "
      << QDir::temp().filePath(QStringLiteral("road_receipt.bin.actual")).toStdString();

  // Where the screens lead after the receipt: the table service, the table free.
  ASSERT_TRUE(waitForRoute("TablesRoute", 20'000)) << route().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tableText(QStringLiteral("T1")).contains(QStringLiteral("0/4")); },
                              10'000))
      << tableText(QStringLiteral("T1")).toStdString();

  const Json orders = account->rows(QStringLiteral("d_order"));
  ASSERT_EQ(orders.size(), 1u) << orders.dump();
  EXPECT_EQ(orders[0]["closed"], "1");
  EXPECT_EQ(orders[0]["objectid"], "101");
  const std::string orderId = orders[0]["id"].get<std::string>();
  const Json payments = account->rows(QStringLiteral("t_order_price_type"));
  ASSERT_EQ(payments.size(), 1u) << payments.dump();
  EXPECT_EQ(payments[0]["orderid"], orderId);
  EXPECT_EQ(payments[0]["pricetypeid"], "1");
  EXPECT_DOUBLE_EQ(QString::fromStdString(payments[0]["sum"].get<std::string>()).toDouble(), 35);
  const Json receipts =
      account->rows(QStringLiteral("print_queue"), QStringLiteral("document_type = 'paymentReceipt'"));
  ASSERT_EQ(receipts.size(), 1u) << receipts.dump();
  EXPECT_EQ(receipts[0]["printer_id"], "2");

  EXPECT_GT(server.socketEndpoint().openClients(), 0);
  EXPECT_EQ(ServerPinger::instance().host(), QStringLiteral("127.0.0.1"));
  // A healthy demo: the badge has measured the back office's round trip,
  // and the status bar shows neither a slow connection nor a broken socket.
  VelmarStatusBar* bar = root->statusBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->pingText() != QLatin1String(" ms"); }, 10'000));
  EXPECT_LT(bar->pingText().section(QLatin1Char(' '), 0, 0).toInt(), ServerPinger::kDefaultThresholdMs)
      << bar->pingText().toStdString();
  EXPECT_TRUE(bar->badges().isEmpty()) << bar->badges().join(QStringLiteral(", ")).toStdString();
  EXPECT_EQ(item(QStringLiteral("statusBarBadges")), nullptr);
  // The recorder is the one the sockets ask.
  QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(QStringLiteral("probe.invalid"), 443));
  ASSERT_EQ(hosts.count(QStringLiteral("probe.invalid")), 1);
  hosts.removeAll(QStringLiteral("probe.invalid"));
  QStringList beyond;
  for (const QString& host : hosts) {
    if (host != QLatin1String("127.0.0.1") && host != QLatin1String("localhost") &&
        host != QLatin1String("::1"))
      beyond << host;
  }
  EXPECT_TRUE(beyond.isEmpty()) << beyond.join(QStringLiteral(", ")).toStdString();

  // With the day's closed order in the lists, every edition's screens.
  expectEachEditionsScreensToLoadWithoutAQmlWarning();
}

// The second edition's floor plan follows the order as it goes: after Send
// the table shows the order at once, a tap on it opens that order again
// (no party size, no second order), and once it is paid the table is free
// again, all without waiting for a later refresh.
TEST_F(MainRoadTest, TheQuendaFloorPlanFollowsAnOrderFromSendToPayment) {
  ASSERT_TRUE(server.openDemoChannel(0));
  useEdition("1");
  signInTheManager(true);
  ASSERT_TRUE(waitForRoute("TablesRoute", 30'000)) << route().toStdString();
  // The plan takes orders once the manager has clocked in.
  ASSERT_TRUE(tap(QStringLiteral("quendaClock")));
  ASSERT_TRUE(tap(QStringLiteral("clockedInWelcomeOk")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return quendaTableFree(QStringLiteral("T1")); }, 10'000))
      << quendaTableText(QStringLiteral("T1")).toStdString();

  ASSERT_TRUE(tapQuendaTable(QStringLiteral("T1")));
  ASSERT_TRUE(waitForRoute("TableGuestsRoute")) << route().toStdString();
  // The party size starts at one: a typed digit takes its place.
  ASSERT_TRUE(tap(QStringLiteral("quendaDigit_2")));
  ASSERT_TRUE(tap(QStringLiteral("quendaDigit_OK")));
  ASSERT_TRUE(waitForRoute("OrderRoute")) << route().toStdString();
  // The second edition's album page: the menu's categories above, its tiles
  // beside the order column.
  ASSERT_TRUE(tapNamed(QStringLiteral("quendaTopLabel"), QStringLiteral("Mains")));
  ASSERT_TRUE(tapNamed(QStringLiteral("quendaMenuTileName"), QStringLiteral("Margherita pizza")));
  ASSERT_TRUE(tap(QStringLiteral("quendaSend")));

  // Back on the plan, the table holds the manager's order for two.
  ASSERT_TRUE(waitForRoute("TablesRoute", 20'000)) << route().toStdString();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return quendaTableText(QStringLiteral("T1")).endsWith(QLatin1String("|Anna Berg")); }, 10'000))
      << quendaTableText(QStringLiteral("T1")).toStdString();
  EXPECT_TRUE(quendaTableText(QStringLiteral("T1")).startsWith(QLatin1String("2|")))
      << quendaTableText(QStringLiteral("T1")).toStdString();
  Json orders = account->rows(QStringLiteral("d_order"));
  ASSERT_EQ(orders.size(), 1u) << orders.dump();

  // A tap on the busy table opens its order: no party size, no new order.
  ASSERT_TRUE(tapQuendaTable(QStringLiteral("T1")));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return route() == QLatin1String("OrderRoute") || route() == QLatin1String("TableGuestsRoute"); },
      10'000));
  ASSERT_EQ(route(), QStringLiteral("OrderRoute"));
  ASSERT_TRUE(tap(QStringLiteral("quendaProcessPayment")));
  ASSERT_TRUE(waitForRoute("OrderCheckoutRoute")) << route().toStdString();
  ASSERT_TRUE(tap(QStringLiteral("quendaRightCash")));
  // The cash keypad offers the amount due; OK pays it.
  ASSERT_TRUE(tapNamed(QStringLiteral("keyLabel"), QStringLiteral("OK")));
  ASSERT_TRUE(waitForRoute("ReceiptOptionsRoute", 20'000)) << route().toStdString();
  ASSERT_TRUE(tap(QStringLiteral("noReceiptButton")));

  ASSERT_TRUE(waitForRoute("TablesRoute", 20'000)) << route().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return quendaTableFree(QStringLiteral("T1")); }, 10'000))
      << quendaTableText(QStringLiteral("T1")).toStdString();
  orders = account->rows(QStringLiteral("d_order"));
  ASSERT_EQ(orders.size(), 1u) << orders.dump();
  EXPECT_EQ(orders[0]["closed"], "1");
  EXPECT_EQ(orders[0]["objectid"], "101");
}

// Log Out in the account settings leaves the terminal as a fresh one: signed
// in again without a restart, it synchronises the account anew, its PIN pad
// takes the manager's PIN, and she serves a table as after the first
// sign-in. Twice over, so that the second session leaves nothing behind
// either.
TEST_F(MainRoadTest, AfterLogOutTheRunningTerminalSignsInAgainAndServesATable) {
  ASSERT_TRUE(server.openDemoChannel(0));
  signInTheManager(false);
  ASSERT_TRUE(waitForRoute("ClockTimeRoute")) << route().toStdString();
  ASSERT_TRUE(tap(QStringLiteral("clockTimeClock")));
  ASSERT_TRUE(tap(QStringLiteral("table_service_button")));
  for (int session = 1; session <= 2; ++session) {
    SCOPED_TRACE("after log-out " + std::to_string(session));
    ASSERT_TRUE(waitForRoute("TablesRoute")) << route().toStdString();
    ASSERT_TRUE(tap(QStringLiteral("tablesDrawerButton")));
    // The entry lies below the drawer's fold: the user scrolls to it.
    QQuickItem* entry = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (entry = item(QStringLiteral("settings"))) != nullptr; }, 10'000));
    QQuickItem* scroll = item(QStringLiteral("drawer_scroll"));
    ASSERT_NE(scroll, nullptr);
    const qreal below = entry->mapToItem(scroll, QPointF(0, entry->height())).y() - scroll->height();
    if (below > 0) scroll->setProperty("contentY", scroll->property("contentY").toReal() + below + 8);
    ASSERT_TRUE(tap(QStringLiteral("settings")));
    ASSERT_TRUE(waitForRoute("SettingsRoute")) << route().toStdString();
    auto* settings = page<SettingsScreenController>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !settings->pageLoading(); }, 10'000));
    QAbstractItemModel* sections = settings->sections();
    int accountSection = -1;
    for (int row = 0; row < sections->rowCount() && accountSection < 0; ++row) {
      for (int role : sections->roleNames().keys()) {
        if (sections->data(sections->index(row, 0), role).toString() == QLatin1String("Account")) accountSection = row;
      }
    }
    ASSERT_GE(accountSection, 0);
    settings->chooseSection(accountSection);
    ASSERT_TRUE(tap(QStringLiteral("settingsSignOut")));

    signInOnTheRunningTerminal(false, false);
    // The pad took the PIN: the manager, still clocked in, is signed in and
    // finds her tables again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return route() == QLatin1String("TablesRoute") || item(QStringLiteral("table_service_button")); },
        30'000))
        << route().toStdString();
    if (route() != QLatin1String("TablesRoute")) ASSERT_TRUE(tap(QStringLiteral("table_service_button")));
    ASSERT_TRUE(waitForRoute("TablesRoute")) << route().toStdString();
    const QString table = QStringLiteral("T") + QString::number(session);
    ASSERT_TRUE(openTableOrder(table)) << route().toStdString();
    ASSERT_TRUE(tapTile(QStringLiteral("Main menu")));
    ASSERT_TRUE(tapTile(QStringLiteral("Mains")));
    ASSERT_TRUE(tapTile(QStringLiteral("Margherita pizza")));
    ASSERT_TRUE(tap(QStringLiteral("orderSend")));
    ASSERT_TRUE(kitchen.waitForJobs(session, 20'000));
    const QByteArray ticket = kitchen.job(session - 1);
    EXPECT_TRUE(ticket.contains("Margherita pizza")) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains(" " + table.toLatin1())) << ticket.toStdString();
  }
  ASSERT_TRUE(waitForRoute("TablesRoute", 20'000)) << route().toStdString();
  const Json orders = account->rows(QStringLiteral("d_order"));
  EXPECT_EQ(orders.size(), 2u) << orders.dump();
}

}  // namespace
