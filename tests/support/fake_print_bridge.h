#pragma once

#include <QStringList>

#include <vector>

#include "core/json/json.h"
#include "support/simulated_back_office.h"

// The local print bridge on 127.0.0.1 (random port): "/getPrinterList"
// names its printers, "/print" and "/openCashDrawer" are recorded and
// answered as told.
class FakePrintBridge {
 public:
  enum class Answer { printed, refused, withoutResult, late };

  FakePrintBridge();

  QString port() const { return QString::number(server.port()); }
  void setPrinters(QStringList names) { printers_ = std::move(names); }
  // `late` answers after `lateMs`, past the client's time-out in the tests.
  void setPrintAnswer(Answer answer, int lateMs = 2000) {
    answer_ = answer;
    lateMs_ = lateMs;
  }
  void setDrawerAnswer(bool opened) { drawerOpens_ = opened; }

  // The bodies of "/print" in the order they came.
  std::vector<Json> jobs() const;
  int drawerRequests() const { return int(server.requestsTo(QStringLiteral("/openCashDrawer")).size()); }

  SimulatedBackOffice server;

 private:
  QStringList printers_{QStringLiteral("Kitchen")};
  Answer answer_ = Answer::printed;
  int lateMs_ = 2000;
  bool drawerOpens_ = true;
};
