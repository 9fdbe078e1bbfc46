#pragma once

#include <QCoreApplication>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "core/fake_clock.h"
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
#include "support/temp_profile.h"
#include "support/watched_task.h"

// The print queue of a terminal wired the way the shell wires it, over the
// process's local database and whatever server the preferences point at.
struct PrintQueueWiring {
  std::shared_ptr<DevicesRepositoryImpl> devices = std::make_shared<DevicesRepositoryImpl>(
      std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
  std::shared_ptr<OrdersRepository> orders = std::make_shared<OrdersRepositoryImpl>(
      std::make_shared<OrdersLocalSourceImpl>(), std::make_shared<OrdersRemoteSourceImpl>());
  std::shared_ptr<GetLocalSettings> settings = std::make_shared<GetLocalSettings>(
      std::make_shared<LocalSettingsRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), nullptr));
  std::shared_ptr<GetLocalPrintQueueConfig> config = std::make_shared<GetLocalPrintQueueConfig>(settings);
  std::shared_ptr<GetRemotePrintQueue> remoteQueue =
      std::make_shared<GetRemotePrintQueue>(devices, config, [] { return RemoteDB::setEndpoint(); });

  // The queue's services of the terminal `deviceSn`: printer connections time
  // out on `requestClock`, the pauses between jobs run on `pauseClock`.
  PrintingQueue::Services services(const QString& deviceSn, std::shared_ptr<Clock> requestClock,
                                   std::shared_ptr<Clock> pauseClock) const {
    PrintingQueue::Services s;
    s.repository = devices;
    s.config = config;
    s.remoteQueue = remoteQueue;
    s.searchOrders = std::make_shared<SearchRemoteOrders>(orders);
    s.updateOrder = std::make_shared<UpdateRemoteOrder>(orders);
    s.sendEmail = std::make_shared<SendEmail>(orders);
    s.workplaceId = [] { return SharedDB::instance().read(QStringLiteral("wpid")); };
    s.deviceSn = deviceSn;
    s.printer.lan = {.clock = std::move(requestClock), .connectTimeoutMs = 5000, .printedDateTime = [] {
                       return QStringLiteral("15.01.2026 12:00:00");
                     }};
    s.clock = std::move(pauseClock);
    return s;
  }
};

// Runs the tasks side by side until all are done, moving `pauseClock` on
// whenever one of them sleeps on it; the time-outs of requests keep to the
// process clock.
inline void runAdvancing(std::vector<QCoro::Task<>> tasks, FakeClock& pauseClock) {
  std::deque<bool> done(tasks.size(), false);
  std::vector<QCoro::Task<>> watched;
  for (size_t i = 0; i < tasks.size(); ++i) watched.push_back(settingDoneAfter(std::move(tasks[i]), done[i]));
  const auto allDone = [&] { return std::all_of(done.begin(), done.end(), [](bool d) { return d; }); };
  for (int i = 0; i < 200000 && !allDone(); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (pauseClock.sleepers() > 0) pauseClock.advance(1000);
  }
  for (QCoro::Task<>& task : watched) run(std::move(task));
}
