#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/api_request_log.h"

class DioClient;
class GetLocalFiscalization;

// The preferences the fiscal clients read ("login", "cashid", "slipid") and
// the webKassa token they keep ("webkassaToken", "webkassaTokenExp").
struct FiscalPreferences {
  std::function<std::optional<QString>(const QString&)> read;
  std::function<QCoro::Task<>(QString, QString)> write;
};

// What reKassa's client keeps for the life of the process, for the account
// it was obtained for.
struct RekassaState {
  QString accountPart;
  QString token;
  QDateTime tokenTime;  // invalid while there is no token
  std::optional<QString> registerId;
  std::optional<Json> role;

  void clear() { *this = RekassaState{}; }
};

// What the fiscal clients need from the rest of the terminal. reKassa goes
// through the back-office client; webKassa through a plain client of its own.
struct FiscalContext {
  std::shared_ptr<GetLocalFiscalization> fiscalization;
  std::shared_ptr<DioClient> backOffice;
  std::shared_ptr<DioClient> webkassaHttp;
  ApiRequestLog log;
  FiscalPreferences preferences;
  std::shared_ptr<RekassaState> rekassaState = std::make_shared<RekassaState>();
};
