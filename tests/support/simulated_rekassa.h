#pragma once

#include <QString>

#include "support/simulated_back_office.h"

// The reKassa partner service on 127.0.0.1 (random port) under
// "/partner/api": it logs in one cash register by its number and password
// for one partner key, lists the user's cash registers, takes tickets and
// runs the X report and the shift close of the open shift (which need the
// cash-register password), and records every request.
class SimulatedRekassa {
 public:
  static constexpr const char* kRegisterId = "42";

  SimulatedRekassa(QString apiKey, QString serial = QStringLiteral("KKM-001"),
                   QString password = QStringLiteral("kkm-pass"), QString pin = QStringLiteral("2468"));

  bool start() { return server.start(); }
  QString baseUrl() const { return server.baseUrl() + QStringLiteral("/partner/api"); }

  // The last shift has no X report link, as after a Z report.
  void closeShift() { shiftOpen_ = false; }
  // The shift's links point at `host` ("http://127.0.0.1:<port>") instead.
  void linkReportsTo(const QString& host) { reportHost_ = host; }
  int logins() const { return logins_; }

  SimulatedBackOffice server;

 private:
  bool authorized(const RecordedRequest& request) const;
  ScriptedReply login(const RecordedRequest& request);
  ScriptedReply registers(const RecordedRequest& request) const;
  ScriptedReply ticket(const RecordedRequest& request);
  ScriptedReply shifts(const RecordedRequest& request) const;
  ScriptedReply report(const RecordedRequest& request, const char* kind) const;

  QString apiKey_;
  QString serial_;
  QString password_;
  QString pin_;
  QString token_;
  QString reportHost_;
  bool shiftOpen_ = true;
  int logins_ = 0;
  int tickets_ = 0;
};
