#include "server/token/pin_check_handler.h"

#include <optional>
#include <stdexcept>

#include "core/json/json.h"
#include "data/db/local_db.h"
#include "domain/rights/pin_encoding.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/core/secret_columns.h"
#include "server/local_server_tokens.h"
#include "server/token/pin_sign_ins.h"
#include "server/token/pin_vouchers.h"
#include "server/token/sign_in_throttle.h"
#include "server/token/terminal_staff.h"

namespace {

// `settingsPassword`: the answer to a check of the settings password, when
// it was asked for.
LocalServerReply matchReply(const char* match, Json employee = Json(),
                            std::optional<bool> settingsPassword = std::nullopt) {
  Json reply = Json::object();
  reply["match"] = match;
  if (!employee.is_null()) reply["employee"] = std::move(employee);
  if (settingsPassword) reply["settingsPassword"] = *settingsPassword;
  return LocalServerReply::json(reply);
}

// The employee or workplace whose token asks: the route admits only tokens
// this server holds, and every holder's checks count apart.
QCoro::Task<QString> pinCheckHolderOf(LocalDB& db, QString token) {
  const QString employee = co_await LocalServerTokens::employeeOf(db, token);
  if (!employee.isEmpty()) co_return QStringLiteral("e:") + employee;
  co_return QStringLiteral("w:") + co_await LocalServerTokens::workplaceOf(db, token);
}

// The live employees of an encoded PIN, as every terminal's own check finds
// them.
QCoro::Task<Rows> liveEmployeesWithPin(LocalDB& db, QString encoded) {
  const bool marked =
      co_await CoreServerFunctions::checkFieldExistence(db, QStringLiteral("s_employee"), QStringLiteral("mark_deleted"));
  Json args = Json::array();
  args.push_back(json::utf8(encoded));
  co_return co_await db.rawQuery(
      QStringLiteral("SELECT * FROM s_employee WHERE password = ?") +
          (marked ? QStringLiteral(" AND CAST(mark_deleted AS TEXT) != '1'") : QString()) +
          QStringLiteral(" LIMIT 2"),
      args);
}

// Whether an encoded PIN is the account's settings password, as every
// terminal's own check reads it.
QCoro::Task<bool> isSettingsPassword(LocalDB& db, QString encoded) {
  Json args = Json::array();
  args.push_back(json::utf8(encoded));
  const Rows rows = co_await db.rawQuery(
      QStringLiteral("SELECT id FROM c_base_config WHERE key_name = 'settings_password' AND ap_id = '0' "
                     "AND wp_id = '0' AND mark_deleted = 0 AND key_value = ? LIMIT 1"),
      args);
  co_return !rows.empty();
}

}  // namespace

QCoro::Task<LocalServerReply> PinCheckHandler::handle(const LocalServerServices& services,
                                                      LocalServerRequest request) {
  Json body;
  try {
    body = CoreServerFunctions::decode(request.body);
  } catch (const Json::parse_error&) {
    // The decoder quotes what it last read, which may be the PIN.
    throw std::invalid_argument("the PIN body is not JSON");
  }
  if (!body.is_object() || !body.contains("pin") || !body["pin"].is_string())
    throw std::invalid_argument("pin must be a text");
  const auto asked = body.find("settingsPassword");
  if (asked != body.end() && !asked->is_boolean())
    throw std::invalid_argument("settingsPassword must be true or false");
  const bool settingsPassword = asked != body.end() && asked->get<bool>();
  LocalDB& db = services.db();
  SignInThrottle& throttle = services.throttle();
  const QString address = SignInThrottle::addressOf(request.peer);
  const QString holder = co_await pinCheckHolderOf(db, request.bearerToken());
  if (!throttle.allowsPin(address, holder)) co_return matchReply("wait");

  const QString encoded = PinEncoding::encodePin(json::qs(body["pin"].get<std::string>()));
  if (settingsPassword && co_await isSettingsPassword(db, encoded))
    co_return matchReply("none", Json(), true);
  const Rows rows = co_await liveEmployeesWithPin(db, encoded);
  if (rows.size() == 1) {
    const Row employee = SecretColumns::withoutSecrets(QStringLiteral("s_employee"),
                                                       CoreServerFunctions::dataQueryConvert(rows).front());
    if (services.pinSignIns) {
      const QString workplace = co_await LocalServerTokens::workplaceOf(db, request.bearerToken());
      if (!workplace.isEmpty()) services.pinSignIns->note(workplace, json::text(employee, "id"));
    }
    // The employee signed in on the terminal of this token: its writes may
    // name them from now on.
    co_await TerminalStaff::note(holder, json::text(employee, "id"));
    // A workplace's terminal checks the PIN of the employee about to act on
    // it: its next changes of paid orders are made in that employee's name.
    if (services.pinVouchers && holder.startsWith(QLatin1String("w:")))
      services.pinVouchers->vouch(holder.mid(2), json::text(employee, "id"));
    else if (services.pinVouchers && holder.startsWith(QLatin1String("e:")))
      services.pinVouchers->vouch(PinVouchers::employeeHolder(holder.mid(2)), json::text(employee, "id"));
    co_return matchReply("one", employee, settingsPassword ? std::optional<bool>(false) : std::nullopt);
  }
  throttle.pinFailed(address, holder);
  co_return matchReply(rows.empty() ? "none" : "several", Json(),
                       settingsPassword ? std::optional<bool>(false) : std::nullopt);
}
