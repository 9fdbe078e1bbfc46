#include "domain/checks/check_references.h"

#include "core/errors/exception_utils.h"

CheckReferences::CheckReferences(LocalQuery query) : query_(std::move(query)) {}

QString CheckReferences::modifiersWithoutItemQuery() {
  // A child's "modifier_id" is the item it stands for; 0 (or nothing, read as
  // a number) links none.
  return QStringLiteral(
      "SELECT m.id AS id, m.name AS name, g.id AS group_id, g.name AS group_name "
      "FROM s_modifier g "
      "JOIN s_modificator_s_items l ON l.modifier_id = g.id AND l.mark_deleted = '0' "
      "JOIN s_items i ON i.id = l.itemid "
      "JOIN s_modifier m ON m.parentid = g.id AND m.mark_deleted = '0' "
      "LEFT JOIN s_pictures p ON p.items_id = m.id AND p.status = '1' AND p.mark_deleted = '0' "
      "WHERE g.mark_deleted = '0' AND m.isgroup = '0' AND CAST(m.modifier_id AS INTEGER) = 0 "
      "GROUP BY m.id "
      "ORDER BY g.name");
}

QCoro::Task<> CheckReferences::checkModifiers() {
  std::exception_ptr error;
  size_t found = 0;
  try {
    found = (co_await query_(modifiersWithoutItemQuery())).size();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("CheckReferences"),
                                        QStringLiteral("check modifiers"));
    co_return;
  }
  if (found == 0) co_return;
  co_await ExceptionUtils::logRuntime(QStringLiteral("Local database has ") + QString::number(found) +
                                          QStringLiteral(" modifiers without linked item"),
                                      QString(), QStringLiteral("CheckReferences"),
                                      QStringLiteral("check modifiers"));
}
