#include "hardware/fiscal/fiscal_functions.h"

#include <cmath>

namespace FiscalFunctions {

Json convertToBillCoins(double amount) {
  double bills = std::floor(amount);
  qint64 coins = std::llround((amount - bills) * 100);
  if (coins >= 100) {
    bills += 1;
    coins -= 100;
  }
  return Json{{"bills", json::utf8(QString::number(static_cast<qint64>(bills)))}, {"coins", coins}};
}

QString billsCoinsToString(const Json& money) {
  const double bills = json::toDouble(json::text(money, "bills"));
  const double coins = json::toDouble(json::text(money, "coins"));
  return json::doubleText(bills + coins / 100);
}

Json addPaymentData(const QString& serviceName, TFiscalOperation operation, std::optional<Json>& paymentData,
                    Json answer) {
  const std::string service = json::utf8(serviceName);
  const std::string name = json::utf8(fiscalOperationName(operation));
  if (!paymentData || !paymentData->is_object()) {
    Json map = Json::object();
    map["fiscal"][service][name] = std::move(answer);
    return map;
  }
  Json& fiscal = (*paymentData)["fiscal"];
  if (!fiscal.is_object()) fiscal = Json::object();
  if (!fiscal[service].is_object()) fiscal[service] = Json::object();
  fiscal[service][name] = std::move(answer);
  return *paymentData;
}

QString accountPart(const std::optional<QString>& login) {
  if (!login) return QString();
  const qsizetype dot = login->lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? *login : login->mid(dot + 1);
}

QString entryText(const Json& entry, const char* key) {
  return json::textForm(entry.value(key, Json("")));
}

}  // namespace FiscalFunctions
