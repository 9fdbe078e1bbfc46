#include "server/core/write_rights.h"

#include <QHash>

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

QCoro::Task<> require(const LocalServerServices& services, QString token, QString table) {
  const ApplicationRightModel* right = rightFor(table);
  if (!right) co_return;
  LocalDB& db = services.db();
  const QString employee = co_await LocalServerTokens::employeeOf(db, token);
  bool allowed = false;
  if (!employee.isEmpty()) {
    allowed = co_await employeeHolds(employee, right);
  } else if (table.compare(QLatin1String("c_base_config"), Qt::CaseInsensitive) == 0) {
    // The version settings of a client terminal's synchronisation.
    const QString workplace = co_await LocalServerTokens::workplaceOf(db, token);
    allowed = !workplace.isEmpty();
  }
  if (!allowed) {
    throw BadResponseError{BadResponseType::badRequest,
                           QStringLiteral("no right to change ") + table};
  }
}

}  // namespace WriteRights
