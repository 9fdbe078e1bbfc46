#pragma once

#include <QString>

#include "support/simulated_back_office.h"

// The webKassa cash-register service on 127.0.0.1 (random port): it
// authorizes one cash-box user, takes checks and X and Z reports under a
// token it issued, and records every request with its headers and body.
class SimulatedWebkassa {
 public:
  SimulatedWebkassa(QString login = QStringLiteral("cashier@venue.kz"),
                    QString password = QStringLiteral("s3cret-pass"));

  bool start() { return server.start(); }
  QString baseUrl() const { return server.baseUrl(); }

  // The issued token stops working: the next check is refused with code 2.
  void expireToken() { token_.clear(); }
  int authorizations() const { return authorizations_; }
  const QString& currentToken() const { return token_; }

  SimulatedBackOffice server;

 private:
  ScriptedReply authorize(const RecordedRequest& request);
  ScriptedReply check(const RecordedRequest& request);
  ScriptedReply report(const RecordedRequest& request, const char* kind);

  QString login_;
  QString password_;
  QString token_;
  int authorizations_ = 0;
  int checks_ = 0;
};
