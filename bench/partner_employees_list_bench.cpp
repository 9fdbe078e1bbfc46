// The partner's employee list with 1,000 employees, over the simulated back
// office on loopback: from the list page's start (its reload: the GET, the
// strict read of every employee, the rows) to its first drawn frame with
// the first tiles. Run it from the build tree:
//   bench/partner_employees_list_bench
// The goal: under 200 ms (median of five).
#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "core/l10n/app_localizations.h"
#include "data/repositories/partner_portal_employees_repository.h"
#include "data/sources/remote/remote_db.h"
#include "display/partner_portal/employees/employees_flow_controller.h"
#include "display/screen_window.h"
#include "support/back_office_fixture.h"

namespace {

constexpr int kEmployees = 1000;
constexpr int kRuns = 5;

class PartnerEmployeesListBenchmark : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    setPref(QStringLiteral("authentication.partner.token"), account->issuePartnerToken());
    Json employees = Json::array();
    for (int i = 0; i < kEmployees; ++i) {
      Json employee = Json::object();
      employee["user_id"] = 1000 + i;
      employee["partner_id"] = 1;
      employee["email"] = json::utf8(QStringLiteral("employee.%1@demo.velmar.test").arg(i));
      employee["phone"] = json::utf8(QStringLiteral("+1 555 %1 %2").arg(100 + i % 900).arg(1000 + i));
      employee["role_id"] = 1 + i % 3;
      employees.push_back(employee);
    }
    account->partnerPortal()["employees"] = employees;
  }
};

double medianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

TEST_F(PartnerEmployeesListBenchmark, AThousandEmployeesReadAndFirstDrawn) {
  auto repository = std::make_shared<PartnerEmployeesRepositoryImpl>(
      std::make_shared<PartnerEmployeesRemoteSource>(&RemoteDB::shared));
  std::vector<double> ms;
  for (int i = 0; i < kRuns + 1; ++i) {
    PartnerEmployeesFlowController::Services services;
    services.catalogue = std::make_shared<PartnerEmployeeCatalogBloc>(repository);
    PartnerEmployeesFlowController flow(std::move(services));
    QElapsedTimer timer;
    timer.start();
    // The page reloads when it starts.
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/PartnerPortal/employees/PartnerEmployeesCatalog.qml",
                        QStringLiteral("flow"), &flow, QSize(1024, 800));
    ASSERT_TRUE(window.loaded());
    // Spun by hand: a timed wait would add its polling period to the figure.
    while (flow.list()->rows()->rowCount() < kEmployees) QCoreApplication::processEvents();
    // A frame drawn: the list lays out its first tiles for it.
    window.view().grabWindow();
    // The first run also compiles the page's QML: not counted.
    if (i > 0) ms.push_back(timer.nsecsElapsed() / 1e6);
    ASSERT_NE(window.item(QStringLiteral("employeeRow1000")), nullptr);
  }
  const double median = medianOf(ms);
  std::printf("1,000 partner employees read and first drawn: %.1f ms (goal under 200 ms)\n", median);
  EXPECT_LT(median, 200.0);
}

}  // namespace
