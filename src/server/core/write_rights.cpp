#include "server/core/write_rights.h"

#include <QHash>

#include "core/json/json.h"
#include "domain/rights/right_utils.h"
#include "server/core/bad_response.h"
#include "server/core/local_server_services.h"
#include "server/local_server_tokens.h"
#include "server/token/pin_vouchers.h"
#include "server/token/terminal_staff.h"

namespace {

using Operation = WriteRights::Operation;

enum Ops : unsigned { kCreate = 1, kUpdate = 2, kRemove = 4, kAllOps = 7, kCall = 8 };
enum Holders : unsigned { kEmployee = 1, kWorkplace = 2, kAnyHolder = 3 };

struct WriteRule {
  unsigned operations = 0;
  unsigned holders = 0;
  // None: the kind of token is enough.
  const ApplicationRightModel* right = nullptr;
};

unsigned writeRightsBit(Operation operation) {
  switch (operation) {
    case Operation::create:
      return kCreate;
    case Operation::update:
      return kUpdate;
    case Operation::remove:
      return kRemove;
    case Operation::call:
      return kCall;
  }
  return 0;
}

// Orders, customers, shifts and the time clock are the daily work of every
// terminal, a kiosk's under its workplace token among them; closed orders
// are guarded by their own check. Reference data (menu, taxes, payments,
// staff, devices, settings) changes only in its editor, behind that
// editor's right. Logs are only ever added.
//
// The calls that the server makes to the back office for a caller are rows
// of the same table, under their path: the lookups (barcode, application
// store, the assistant's answers) are open to every terminal; a kitchen
// display's notice to an order's workplace, messages (whose recipients the
// forwarding checks) and the card payments (only from the workplace whose
// payment settings name the device) are a terminal's daily work too;
// changing the account's applications needs the settings right and sending
// the venue's data to the assistant its right, both held by an employee.
const QHash<QString, WriteRule>& writeRules() {
  static const QHash<QString, WriteRule> rules = [] {
    QHash<QString, WriteRule> r;
    const WriteRule work{kAllOps, kAnyHolder, nullptr};
    for (const char* table :
         {"d_order", "t_order", "t_order_tax", "t_order_cookingtime", "t_order_price_type",
          "t_order_discount", "d_order_delivery", "s_clients", "s_addresses"}) {
      r.insert(QLatin1String(table), work);
    }
    for (const char* table : {"d_changes", "d_urv_transactions", "r_table_details", "print_queue"})
      r.insert(QLatin1String(table), WriteRule{kCreate | kUpdate, kAnyHolder, nullptr});
    for (const char* table : {"z_logs", "api_request"})
      r.insert(QLatin1String(table), WriteRule{kCreate, kAnyHolder, nullptr});
    const auto edited = [&r](std::initializer_list<const char*> tables, const ApplicationRightModel& right) {
      for (const char* table : tables) r.insert(QLatin1String(table), WriteRule{kAllOps, kEmployee, &right});
    };
    edited({"s_stop_list"}, ApplicationRights::posOrderStopList);
    edited({"s_items", "s_items_recommends", "s_shtrih", "s_pictures", "t_menu_items", "t_menu_schedule",
            "s_time_price", "t_time_price_items", "t_time_price_ap"},
           ApplicationRights::sItems);
    edited({"s_menu"}, ApplicationRights::sMenu);
    edited({"s_modifier", "s_modificator_s_items"}, ApplicationRights::sModifier);
    edited({"s_tips"}, ApplicationRights::sTips);
    edited({"s_types_of_payment"}, ApplicationRights::sTypesOfPayment);
    edited({"s_nds_type", "t_tax", "t_tax_relations", "t_tax_location"}, ApplicationRights::sNdsType);
    edited({"s_note"}, ApplicationRights::sNote);
    edited({"s_employee", "s_position", "t_employee_role", "t_employee_workplace", "t_employee_popup",
            "t_employee_interface"},
           ApplicationRights::sEmployee);
    edited({"s_role", "z_rights", "z_rights_category"}, ApplicationRights::sRole);
    edited({"t_workplace", "s_automated_point", "s_printers", "s_payment_devices", "t_items_printers",
            "s_objects", "s_location", "s_subdivision"},
           ApplicationRights::sAutomatedPoint);
    edited({"c_base_config"}, ApplicationRights::posInterfaceSettings);

    const auto called = [&r](std::initializer_list<const char*> routes, unsigned holders,
                             const ApplicationRightModel* right) {
      for (const char* route : routes) r.insert(QLatin1String(route), WriteRule{kCall, holders, right});
    };
    called({"/searchGDBI", "/appList", "/getApp", "/account/apps", "/AIChat"}, kAnyHolder, nullptr);
    called({"/push", "/sendSMS", "/sendEmail"}, kAnyHolder, nullptr);
    called({"/paymentGateway"}, kWorkplace, nullptr);
    called({"/account/apps/install", "/account/apps/delete"}, kEmployee, &ApplicationRights::posInterfaceSettings);
    called({"/AIDataUpload"}, kEmployee, &ApplicationRights::posInterfaceAiAssistant);
    return r;
  }();
  return rules;
}

[[noreturn]] void writeRefused(const QString& table) {
  throw BadResponseError{BadResponseType::badRequest, QStringLiteral("no right to change ") + table};
}

// Whether the holder of `token` is of a kind the rule names, with its right.
QCoro::Task<bool> ruleAllows(LocalDB& db, QString token, WriteRule rule) {
  const QString employee = co_await LocalServerTokens::employeeOf(db, token);
  if (!employee.isEmpty())
    co_return (rule.holders & kEmployee) && (!rule.right || co_await WriteRights::employeeHolds(employee, rule.right));
  if (!(rule.holders & kWorkplace)) co_return false;
  co_return !(co_await LocalServerTokens::workplaceOf(db, token)).isEmpty();
}

// The keys of the settings rows written: the sent key, and for a row the
// server holds, the stored one (a change may send only the value).
QCoro::Task<QStringList> writtenSettingKeys(LocalDB& db, Rows rows) {
  QStringList keys;
  for (const Row& row : rows) {
    if (!row.is_object()) continue;
    if (row.contains("key_name")) keys << json::textForm(row["key_name"]);
    if (!row.contains("id")) continue;
    Json args = Json::array();
    args.push_back(json::utf8(json::textForm(row["id"])));
    const Rows held =
        co_await db.rawQuery(QStringLiteral("SELECT key_name FROM c_base_config WHERE id = ?"), args);
    for (const Row& stored : held) keys << json::text(stored, "key_name");
  }
  co_return keys;
}

// A terminal writes the settings rows it lacks for its own workplace (its
// build, the defaults of a new feature): a workplace's token may create a
// key its workplace does not hold yet, never change or delete one, nor write
// another workplace's or the venue's.
QCoro::Task<bool> createsOwnMissingSettings(LocalDB& db, QString token, Operation operation, Rows rows) {
  if (operation != Operation::create || rows.empty()) co_return false;
  if (!(co_await LocalServerTokens::employeeOf(db, token)).isEmpty()) co_return false;
  const QString workplace = co_await LocalServerTokens::workplaceOf(db, token);
  if (workplace.isEmpty()) co_return false;
  for (const Row& row : rows) {
    if (!row.is_object() || !row.contains("id") || !row.contains("key_name") || !row.contains("wp_id"))
      co_return false;
    const QString key = json::textForm(row["key_name"]);
    if (key.isEmpty() || json::textForm(row["wp_id"]) != workplace) co_return false;
    Json args = Json::array();
    args.push_back(json::utf8(json::textForm(row["id"])));
    args.push_back(json::utf8(key));
    args.push_back(json::utf8(workplace));
    const Rows held = co_await db.rawQuery(
        QStringLiteral("SELECT 1 FROM c_base_config WHERE id = ? OR (key_name = ? AND wp_id = ?) LIMIT 1"), args);
    if (!held.empty()) co_return false;
  }
  co_return true;
}

}  // namespace

namespace WriteRights {

bool onlyStampsPrinterOnline(const QString& table, const Rows& rows) {
  if (table != QLatin1String("s_printers") || rows.empty()) return false;
  for (const Row& row : rows) {
    if (!row.is_object() || !row.contains("id") || !row.contains("last_dt_online")) return false;
    for (auto it = row.begin(); it != row.end(); ++it) {
      if (it.key() != "id" && it.key() != "last_dt_online" && it.key() != "dtedit") return false;
    }
  }
  return true;
}

QCoro::Task<bool> employeeHolds(QString employeeId, const ApplicationRightModel* right) {
  if (employeeId.isEmpty() || !right) co_return false;
  RightRefs wanted;
  wanted.push_back(right);
  const std::vector<ApplicationRightModel> held = co_await RightUtils::getEmployeeRights(employeeId, wanted);
  for (const ApplicationRightModel& model : held) {
    if (model.rightname == right->rightname && model.edit) co_return true;
  }
  co_return false;
}

bool redirectsTerminal(const QString& keyName) {
  const QString key = keyName.trimmed().toLower();
  if (key.contains(QLatin1String("endpoint"))) return true;
  for (const char* word : {"url", "host", "port", "address"}) {
    const QLatin1String end(word);
    if (key == end) return true;
    for (const char* joint : {".", "_"}) {
      if (key.endsWith(QString::fromLatin1(joint) + end)) return true;
    }
  }
  return false;
}

QCoro::Task<> require(const LocalServerServices& services, QString token, QString table, Operation operation,
                      Rows rows) {
  const QString name = table.toLower();
  if (operation == Operation::update && onlyStampsPrinterOnline(name, rows)) {
    LocalDB& db = services.db();
    if ((co_await LocalServerTokens::employeeOf(db, token)).isEmpty() &&
        (co_await LocalServerTokens::workplaceOf(db, token)).isEmpty())
      writeRefused(table);
    co_return;
  }
  const auto found = writeRules().constFind(name);
  if (found == writeRules().constEnd() || !(found->operations & writeRightsBit(operation)))
    writeRefused(table);
  const WriteRule rule = *found;
  LocalDB& db = services.db();
  const bool ownMissingSettings =
      name == QLatin1String("c_base_config") && co_await createsOwnMissingSettings(db, token, operation, rows);
  if (!ownMissingSettings && !co_await ruleAllows(db, token, rule)) writeRefused(table);
  if (name == QLatin1String("c_base_config")) {
    for (const QString& key : co_await writtenSettingKeys(db, std::move(rows))) {
      if (redirectsTerminal(key)) {
        throw BadResponseError{
            BadResponseType::badRequest,
            QStringLiteral("the setting ") + key + QStringLiteral(" comes only from the back office")};
      }
    }
  }
}

QCoro::Task<> requireCall(const LocalServerServices& services, QString token, QString route) {
  const auto found = writeRules().constFind(route);
  const bool listed = route.startsWith(QLatin1Char('/')) && found != writeRules().constEnd() &&
                      (found->operations & kCall);
  if (!listed || !co_await ruleAllows(services.db(), token, *found)) {
    throw BadResponseError{BadResponseType::badRequest, QStringLiteral("no right to call ") + route};
  }
}

QCoro::Task<bool> mayChangePrices(const LocalServerServices& services, QString token) {
  const ApplicationRightModel* right = &ApplicationRights::posOrderAllowChangePriceItem;
  const QString own = co_await LocalServerTokens::employeeOf(services.db(), token);
  if (!own.isEmpty() && co_await employeeHolds(own, right)) co_return true;
  if (!services.pinVouchers) co_return false;
  const QString holder = own.isEmpty() ? co_await LocalServerTokens::workplaceOf(services.db(), token)
                                       : PinVouchers::employeeHolder(own);
  const QString vouched = holder.isEmpty() ? QString() : services.pinVouchers->employeeFor(holder);
  co_return !vouched.isEmpty() && co_await employeeHolds(vouched, right);
}

QCoro::Task<> requireDeliveryRight(const LocalServerServices& services, QString token, QString table) {
  const ApplicationRightModel* right = &ApplicationRights::posInterfaceDelivery;
  LocalDB& db = services.db();
  const QString own = co_await LocalServerTokens::employeeOf(db, token);
  if (!own.isEmpty() && co_await employeeHolds(own, right)) co_return;
  const QString workplace = own.isEmpty() ? co_await LocalServerTokens::workplaceOf(db, token) : QString();
  const QString holder = !own.isEmpty()      ? TerminalStaff::employeeHolder(own)
                         : !workplace.isEmpty() ? TerminalStaff::workplaceHolder(workplace)
                                                : QString();
  const QStringList staff = holder.isEmpty() ? QStringList() : TerminalStaff::of(holder);
  if (staff.isEmpty() || !co_await employeeHolds(staff.last(), right)) writeRefused(table);
}

}  // namespace WriteRights
