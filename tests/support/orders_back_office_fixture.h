#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>

#include <memory>
#include <source_location>
#include <vector>

#include "core/checks/system_data_checker.h"
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "data/models/order_aggregate.h"
#include "domain/checks/math_order_checker.h"
#include "support/back_office_fixture.h"
#include "support/back_office_orders.h"
#include "support/wait_bound.h"

// Every error report, as "class/method: message".
class OrdersLogSink : public ExceptionUtils::Sink {
 public:
  QCoro::Task<> record(RuntimeException error, QString, LogOptions options) override {
    entries << error.className() + QLatin1Char('/') + error.methodName() + QStringLiteral(": ") + error.message();
    details.push_back(options);
    co_return;
  }
  void statusError(const QString&) override {}

  QStringList entries;
  std::vector<LogOptions> details;
};

// A signed-in terminal whose server is the simulated back office with its
// order endpoints; error reports and order-math checks are recorded.
class OrdersBackOfficeTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    ExceptionUtils::setSink(log);
    SystemDataChecker::instance().resetForTests();
    SystemDataChecker::instance().setMathChecker([this](const MathOrderCheck& check) { mathChecks.push_back(check); });
    MathOrderChecks::install([this](MathOrderRecords records) { orderChecks.push_back(std::move(records)); });
  }
  void TearDown() override {
    SystemDataChecker::instance().resetForTests();
    MathOrderChecks::install({});
    BackOfficeAccount::setClockOffset(0);
    BackOfficeFixture::TearDown();
  }

  BackOfficeOrders& orders() { return account->orders(); }

  // Waits until `done` holds. A wait that runs out fails the case where it
  // waited, not at whatever the case reads next.
  template <typename T>
  void spinUntil(const T& done, std::source_location where = std::source_location::current()) {
    waitUntilHolds(done, where);
  }

  // A header of a new order at the demo sales point.
  static DOrder newHeader(const QString& id, DOrderType kind = DOrderType::tableService) {
    DOrder header = DOrder::empty();
    header.id = id;
    header.idautomated_point = QStringLiteral("1");
    header.wpid = QStringLiteral("1");
    header.employeeid = QStringLiteral("1");
    header.changeid = QStringLiteral("1");
    header.objectid = QStringLiteral("3");
    header.order_type = kind;
    header.totalsum = 12.5;
    header.subtotal = 12.5;
    return header;
  }

  static TOrder newLine(const QString& id, const QString& orderId, const QString& name = QStringLiteral("Soup")) {
    TOrder line;
    line.id = id;
    line.orderid = orderId;
    line.name = name;
    line.itemid = QStringLiteral("11");
    line.price = 12.5;
    line.sum = 12.5;
    line.salesum = 12.5;
    line.dt = QStringLiteral("now()");
    return line;
  }

  std::shared_ptr<OrdersLogSink> log = std::make_shared<OrdersLogSink>();
  std::vector<MathOrderCheck> mathChecks;
  // The order engine's checks of the order it holds.
  std::vector<MathOrderRecords> orderChecks;
};
