#include "domain/settings/customer_screen_utils.h"

#include <exception>
#include <stdexcept>

#include "domain/settings/setting_access.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

const QString kCustomerScreenUtilsKey = QStringLiteral("interface.customer_screen");

// An empty or unreadable value reads as an empty object.
Json decode(const QString& value) {
  const Json decoded = json::parseOrNull(value);
  return decoded.is_object() ? decoded : Json::object();
}

// The "connections" object of a row's value; none when it is not a
// non-empty object.
std::optional<Json> connections(const Json& value) {
  auto it = value.find("connections");
  if (it == value.end() || !it->is_object() || it->empty()) return std::nullopt;
  return *it;
}

QString settingField(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return QString();
  return json::textForm(*it);
}

Json createdValue() {
  Json value = Json::object();
  value["connections"] = "";
  value["show_in_drawer"] = "0";
  return value;
}

Json pairing(const QString& posWpid, const QString& screenWpid) {
  Json c = Json::object();
  c["pos_wpid"] = json::utf8(posWpid);
  c["customer_screen_wpid"] = json::utf8(screenWpid);
  return c;
}

// Built outside the coroutines (braced lists there trip the compiler).
QStringList listOf(const char* item) {
  return QStringList(QString::fromLatin1(item));
}

}  // namespace

bool CustomerScreenUtils::mayRewritePairing(const QString& ownWpid, const QString& storedWpid,
                                            const QString& storedValue, const QString& newValue) {
  if (!ownWpid.isEmpty() && storedWpid == ownWpid) return true;
  const Json before = decode(storedValue);
  const Json after = decode(newValue);
  const auto pairingOf = [](const Json& value) { return value.contains("connections") ? value["connections"] : Json(); };
  if (pairingOf(before) == pairingOf(after)) return true;
  // Another workplace's pairing: only its own till may cut it, and only cut it.
  const std::optional<Json> paired = connections(before);
  return !ownWpid.isEmpty() && paired && settingField(*paired, "pos_wpid") == ownWpid && !connections(after);
}

QCoro::Task<> CustomerScreenUtils::send(QStringList data, QString status, Json details) {
  if (!socket_) throw std::runtime_error("SocketClient.sendMessageToSocket is not available");
  co_await socket_(std::move(data), std::move(status), std::move(details));
}

QCoro::Task<> CustomerScreenUtils::init() {
  co_await reread();
  if (!pairedCustomerScreen_.isEmpty()) {
    co_await send(listOf("check_status"), QStringLiteral("customer_screen_work_status"), Json::object());
  }
}

QCoro::Task<> CustomerScreenUtils::reread() {
  const QString wpid = SettingAccess::preference(QStringLiteral("wpid"));
  co_await SettingAccess::pullBaseConfig();
  const auto own = co_await SettingAccess::workplace(kCustomerScreenUtilsKey);
  const QStringList all = co_await SettingAccess::localSettings()->getAllLocalSettingsByName(QStringList());

  if (!own) {
    co_await SettingAccess::createSetting(kCustomerScreenUtilsKey, json::dump(createdValue()));
    co_await SettingAccess::pullWhenSignedIn();
    pairedPos_.clear();
    pairedCustomerScreen_.clear();
    showInDrawer_ = false;
    co_return;
  }

  const Json value = decode(own->keyValue);
  const std::optional<Json> mine = connections(value);
  pairedPos_ = mine && settingField(*mine, "customer_screen_wpid") == wpid ? settingField(*mine, "pos_wpid")
                                                                           : QString();

  QString screen;
  for (const QString& other : all) {
    const std::optional<Json> c = connections(decode(other));
    if (c && settingField(*c, "pos_wpid") == wpid) screen = settingField(*c, "customer_screen_wpid");
  }
  pairedCustomerScreen_ = screen;
  showInDrawer_ = settingField(value, "show_in_drawer") == QLatin1String("1");
}

QCoro::Task<> CustomerScreenUtils::connectWorkplaceToCustomerScreen(QString posWpid) {
  const auto own = co_await SettingAccess::workplace(kCustomerScreenUtilsKey);
  if (!own) throw std::runtime_error("Customer screen config not found");
  Json value = decode(own->keyValue);
  if (posWpid == QLatin1String("-1")) {
    value["connections"] = "";
  } else {
    value["connections"] = pairing(posWpid, SettingAccess::preference(QStringLiteral("wpid")));
  }
  CBaseConfig row = *own;
  row.keyName = kCustomerScreenUtilsKey;
  row.keyValue = json::dump(value);
  co_await SettingAccess::updateSetting(row);
  co_await SettingAccess::pullBaseConfig();
  // The pairing is stored by now: a till that cannot be told must not leave
  // this display (and its settings page) on the pairing it replaced.
  std::exception_ptr untold;
  try {
    co_await send(listOf("customer_screen_settings_updated"), QStringLiteral("customer_screen_update"),
                  Json::object());
  } catch (...) {
    untold = std::current_exception();
  }
  if (untold) {
    co_await reread();
    std::rethrow_exception(untold);
  }
  co_await init();
}
