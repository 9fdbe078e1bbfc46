#include "server/core/write_rights.h"

#include <QHash>

#include "core/json/json.h"
#include "data/db/local_db.h"
#include "domain/rights/right_utils.h"
#include "server/core/bad_response.h"
#include "server/core/local_server_services.h"
#include "server/local_server_tokens.h"

namespace {

const QHash<QString, const ApplicationRightModel*>& writeRightsByTable() {
  static const QHash<QString, const ApplicationRightModel*> rights = {
      {QStringLiteral("s_employee"), &ApplicationRights::sEmployee},
      {QStringLiteral("s_position"), &ApplicationRights::sEmployee},
      {QStringLiteral("t_employee_role"), &ApplicationRights::sEmployee},
      {QStringLiteral("t_employee_workplace"), &ApplicationRights::sEmployee},
      {QStringLiteral("s_role"), &ApplicationRights::sRole},
      {QStringLiteral("z_rights"), &ApplicationRights::sRole},
      {QStringLiteral("z_rights_category"), &ApplicationRights::sRole},
      {QStringLiteral("t_workplace"), &ApplicationRights::sAutomatedPoint},
      {QStringLiteral("s_automated_point"), &ApplicationRights::sAutomatedPoint},
      {QStringLiteral("c_base_config"), &ApplicationRights::posInterfaceSettings},
      {QStringLiteral("s_structure"), &ApplicationRights::posInterfaceSettings},
  };
  return rights;
}

}  // namespace

namespace WriteRights {

const ApplicationRightModel* rightFor(const QString& table) {
  return writeRightsByTable().value(table.toLower(), nullptr);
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

QCoro::Task<bool> onlyNewSettings(LocalDB& db, Rows rows) {
  if (rows.empty()) co_return false;
  for (const Row& row : rows) {
    if (!row.is_object()) co_return false;
    Json args = Json::array();
    args.push_back(json::utf8(json::textForm(row.value("id", Json()))));
    args.push_back(json::utf8(json::textForm(row.value("key_name", Json()))));
    args.push_back(json::utf8(json::textForm(row.value("ap_id", Json("0")))));
    args.push_back(json::utf8(json::textForm(row.value("wp_id", Json("0")))));
    const Rows held = co_await db.rawQuery(
        QStringLiteral("SELECT 1 FROM c_base_config WHERE id = ? OR (key_name = ? AND coalesce(ap_id, '0') = ? "
                       "AND coalesce(wp_id, '0') = ?) LIMIT 1"),
        args);
    if (!held.empty()) co_return false;
  }
  co_return true;
}

QCoro::Task<> require(const LocalServerServices& services, QString token, QString table, const Rows* created) {
  const ApplicationRightModel* right = rightFor(table);
  if (!right) co_return;
  LocalDB& db = services.db();
  const QString employee = co_await LocalServerTokens::employeeOf(db, token);
  bool allowed = co_await employeeHolds(employee, right);
  if (!allowed && created && table.compare(QLatin1String("c_base_config"), Qt::CaseInsensitive) == 0) {
    allowed = co_await onlyNewSettings(db, *created);
  }
  if (!allowed) {
    throw BadResponseError{BadResponseType::badRequest, QStringLiteral("no right to change ") + table};
  }
}

}  // namespace WriteRights
