#pragma once

#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <memory>

#include "core/errors/exception_utils.h"
#include "core/status/bottom_status_bar_stream.h"
#include "data/db/dio_client.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/repositories/devices_repository_impl.h"
#include "data/repositories/local_settings_repository_impl.h"
#include "data/repositories/orders_repository.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/local/orders_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "data/sources/remote/remote_db.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/get_local_print_queue_config.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "hardware/printing/get_remote_print_queue.h"
#include "hardware/printing/printing_queue.h"
#include "support/back_office_fixture.h"
#include "support/fake_network_printer.h"
#include "support/orders_back_office_fixture.h"
#include "support/print_queue_wiring.h"
#include "support/wait_bound.h"
#include "support/watched_task.h"

// A signed-in terminal of workplace 1 with a real local database, its
// server the simulated back office, and a fake network printer; the print
// queue wired the way the shell wires it.
class PrintingFixture : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    openLocalDb();
    createLocalSchema();
    ExceptionUtils::setSink(log);
    QObject::connect(&BottomStatusBarStream::instance(), &BottomStatusBarStream::statusAdded, &context,
                     [this](const BottomStatus& status) { shown << status.type.text; });
  }
  // The prints the test did not wait for end first, while the busy flag and
  // the back office they report their jobs to are still there. The flag
  // alone does not tell: the first print to end lowers it while a second
  // one still reports its job.
  void TearDown() override {
    waitUntilHolds([&] { return !busy.isPrinting() && RemoteDB::instance().requestsInFlight() == 0; });
    BackOfficeFixture::TearDown();
  }

  void queueConfig(const QString& json) {
    Json row{{"id", "900"},
             {"key_name", "print_queue_config"},
             {"key_value", json::utf8(json)},
             {"ap_id", "1"},
             {"wp_id", "1"},
             {"dtedit", "2026-01-01 10:00:00"},
             {"input_type", "text"},
             {"name", "print_queue_config"},
             {"mark_deleted", "0"}};
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("DELETE FROM c_base_config WHERE key_name='print_queue_config'")));
    run(LocalDB::instance().insertManyBatch("c_base_config", Rows{row}));
  }

  void setting(const QString& key, const QString& value) {
    Json row{{"id", json::utf8(QStringLiteral("9") + key)},
             {"key_name", json::utf8(key)},
             {"key_value", json::utf8(value)},
             {"ap_id", "1"},
             {"wp_id", "1"},
             {"dtedit", "2026-01-01 10:00:00"},
             {"input_type", "text"},
             {"name", json::utf8(key)},
             {"mark_deleted", "0"}};
    run(LocalDB::instance().insertManyBatch("c_base_config", Rows{row}));
  }

  // A live printer of this terminal on `port` (the fake printer's by default).
  SPrinter addPrinter(const QString& id, const QString& name, std::optional<quint16> port = std::nullopt,
                      const QString& type = QStringLiteral("lan"),
                      const QString& printType = QStringLiteral("text"),
                      const QString& codePage = QStringLiteral("7")) {
    const QString portText = QString::number(port.value_or(fake.port()));
    Json args = Json::array({json::utf8(id), json::utf8(name), json::utf8(type), json::utf8(portText),
                             json::utf8(printType), json::utf8(codePage)});
    run(LocalDB::instance().rawUpdate(
        QStringLiteral(
            "INSERT INTO s_printers (id, name, mark_deleted, type, ip, port, paper_size, code_page, "
            "font_size, text_size, type_print) VALUES (?1, ?2, '0', ?3, '127.0.0.1', ?4, 'mm80', ?6, "
            "'0', '', ?5)"),
        args));
    return *run(devices->getPrinterById(id));
  }

  // A job row as another terminal left it on the server.
  void serverJob(const QString& id, const QString& wp, const QString& isPrintServer, qint64 ageSeconds,
                 const QString& attempts = QStringLiteral("0"), const QString& drawer = QStringLiteral("0"),
                 const QString& printerId = QStringLiteral("7")) {
    const QString dt = clock->now().addSecs(-ageSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    account->putRows(QStringLiteral("print_queue"),
                     Json::array({Json{{"id", json::utf8(id)},
                                       {"dt", json::utf8(dt)},
                                       {"wp_id", json::utf8(wp)},
                                       {"is_print_server", json::utf8(isPrintServer)},
                                       {"attempt_count", json::utf8(attempts)},
                                       {"drawer_need_open", json::utf8(drawer)},
                                       {"mark_deleted", "0"},
                                       {"last_result", ""},
                                       {"document_type", "paymentReceipt"},
                                       {"print_data_text", "[Tea]"},
                                       {"printer_id", json::utf8(printerId)}}}));
  }

  Json serverRow(const QString& id) const {
    const Json rows = account->rows(QStringLiteral("print_queue"), QStringLiteral("id = '") + id + "'");
    return rows.empty() ? Json::object() : rows[0];
  }

  Json bodiesTo(const char* endpoint) const {
    Json bodies = Json::array();
    for (const auto& request : server.requestsTo(QStringLiteral("/api/v1.9/") + endpoint))
      bodies.push_back(request.json());
    return bodies;
  }

  PrintingQueue::Services queueServices() {
    PrintingQueue::Services s = wiring.services(QStringLiteral("SN-1"), clock, pauseClock);
    s.printKitchen = printKitchen;
    return s;
  }
  std::unique_ptr<PrintingQueue> queue() {
    return std::make_unique<PrintingQueue>(queueServices(), busy, BottomStatusBarStream::instance());
  }

  // Runs a drain, moving the clock of its pauses on while it waits; the
  // time-outs of requests keep to the process clock.
  void runAdvancing(QCoro::Task<> task) {
    std::vector<QCoro::Task<>> tasks;
    tasks.push_back(std::move(task));
    ::runAdvancing(std::move(tasks), *pauseClock);
  }

  // Waits until the fake printer has had `count` jobs and the busy flag is down.
  bool waitForPrints(int count) {
    const bool printed = fake.waitForClosedConnections(count);
    return QTest::qWaitFor([&] { return !busy.isPrinting(); }, 5000) && printed;
  }

  std::shared_ptr<FakeClock> pauseClock = std::make_shared<FakeClock>();
  QObject context;
  QStringList shown;
  PrintBusyFlag busy;
  FakeNetworkPrinter fake;
  std::shared_ptr<OrdersLogSink> log = std::make_shared<OrdersLogSink>();
  PrintQueueWiring wiring;
  std::shared_ptr<DevicesRepositoryImpl>& devices = wiring.devices;
  std::shared_ptr<OrdersRepository>& orders = wiring.orders;
  std::shared_ptr<GetLocalSettings>& settings = wiring.settings;
  std::shared_ptr<GetLocalPrintQueueConfig>& config = wiring.config;
  std::shared_ptr<GetRemotePrintQueue>& remoteQueue = wiring.remoteQueue;
  std::function<QCoro::Task<>(QString, QStringList)> printKitchen;
};
