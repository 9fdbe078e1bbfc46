#include "domain/usecases/catalogue/inventory_common_functions.h"

#include <QLoggingCategory>

#include <algorithm>

#include "core/errors/exceptions.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/old_utils.h"
#include "data/repositories/catalogue_repository.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/workplaces.h"

Q_LOGGING_CATEGORY(lcCatalogueWrites, "velmar.domain.catalogue")

namespace {

constexpr const char* kCommonFunctionsClass = "InventoryCommonFunctions";

Json catalogueRow(std::initializer_list<std::pair<const char*, QString>> columns) {
  Json row = Json::object();
  for (const auto& [key, value] : columns) row[key] = json::utf8(value);
  return row;
}

QString onOff(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

bool isSameEntry(const ModifierGroupEntries& list, const ModifierGroupEntry& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace

InventoryCommonFunctions::InventoryCommonFunctions(Services services)
    : services_(std::move(services)),
      items_(services_.catalogue, QString::fromLatin1(SItem::table), services_.changes),
      modifiers_(services_.catalogue, QString::fromLatin1(SModifier::table), services_.changes),
      modifierLinks_(services_.catalogue, QString::fromLatin1(SModifierItem::table), services_.changes),
      printerLinks_(services_.catalogue, QStringLiteral("t_items_printers"), services_.changes),
      pictures_(services_.catalogue, QStringLiteral("s_pictures"), services_.changes) {}

QCoro::Task<Json> InventoryCommonFunctions::created(const TableRows& rows, Json row, const char* method) const {
  const RowWriteOutcome outcome = co_await rows.create(std::move(row));
  if (!outcome.ok) {
    throw RuntimeException(outcome.refusal, QString::fromLatin1(kCommonFunctionsClass), QString::fromLatin1(method));
  }
  co_return outcome.stored;
}

QCoro::Task<bool> InventoryCommonFunctions::changed(const TableRows& rows, Json row) const {
  const QString id = json::text(row, "id");
  const RowWriteOutcome outcome = co_await rows.update(std::move(row));
  if (!outcome.ok) {
    qCWarning(lcCatalogueWrites).noquote() << rows.table() << id << "not changed:" << outcome.refusal;
  }
  co_return outcome.ok;
}

QCoro::Task<> InventoryCommonFunctions::markDeleted(const TableRows& rows, QString id) const {
  co_await changed(rows, catalogueRow({{"id", id}, {"mark_deleted", QStringLiteral("1")}}));
}

// --- modifiers ---

QCoro::Task<QString> InventoryCommonFunctions::hiddenGroupId() const {
  // Read as plain rows: the group is stored without a price, which the item
  // reads leave out as unreadable, and a second group would follow. A
  // deleted group holds nothing the menus show; a new one is made beside it.
  Json args = Json::array();
  args.push_back(json::utf8(SItem::modifierGroupGuid()));
  const Rows groups = co_await services_.catalogue->getLocalTable(
      QString::fromLatin1(SItem::table), QStringLiteral("guid = ? AND CAST(COALESCE(mark_deleted, 0) AS INTEGER) <> 1"),
      QString(), std::move(args));
  for (const Json& group : groups) {
    const QString id = json::text(group, "id");
    if (!id.isEmpty()) co_return id;
  }
  Json group = catalogueRow({{"name", QStringLiteral("Modifiers")},
                        {"guid", SItem::modifierGroupGuid()},
                        {"isgroup", QStringLiteral("1")},
                        {"parentid", QStringLiteral("0")},
                        {"mark_deleted", QStringLiteral("0")},
                        {"i_useInMenu", QStringLiteral("0")},
                        {"product_type", QStringLiteral("7")}});
  // The stored group goes into the local copy too, so the next modifier of
  // the same save finds it instead of making a second one.
  const Json stored = co_await created(items_, std::move(group), "insertModifier");
  const QString id = json::text(stored, "id");
  if (id.isEmpty()) {
    throw RuntimeException(QStringLiteral("the modifiers group was stored without an id"),
                           QString::fromLatin1(kCommonFunctionsClass), QStringLiteral("insertModifier"));
  }
  co_return id;
}

QCoro::Task<> InventoryCommonFunctions::insertModifier(QString maxCount, QString minCount, QString groupId,
                                                       QString name, double price) const {
  const QString mirrorId = OldUtils::getUniqueID();
  const QString hiddenGroup = co_await hiddenGroupId();

  Json mirror = catalogueRow({{"id", mirrorId}, {"mark_deleted", QStringLiteral("0")}, {"name", name}});
  mirror["price"] = price;
  mirror["i_useInMenu"] = "0";
  mirror["isgroup"] = "0";
  mirror["product_type"] = "7";
  mirror["parentid"] = json::utf8(hiddenGroup);
  // A mirror the back office refuses leaves the modifier without its menu
  // item, as a modifier made on the back office without one is.
  const RowWriteOutcome mirrored = co_await items_.create(std::move(mirror));
  if (!mirrored.ok) qCWarning(lcCatalogueWrites).noquote() << "modifier mirror not stored:" << mirrored.refusal;

  // Live modifiers of the group, those stored earlier in this save included
  // (they are in the local copy already), so each new one goes last.
  const auto live = co_await GetLocalModifiers(services_.catalogue).getModifiersByGroupId(groupId);
  Json modifier = catalogueRow({{"id", OldUtils::getUniqueID()},
                           {"idlink", QString()},
                           {"mark_deleted", QStringLiteral("0")},
                           {"mincount", minCount},
                           {"maxcount", maxCount},
                           {"modifier_id", mirrorId},
                           {"isgroup", QStringLiteral("0")},
                           {"parentid", groupId},
                           {"id_note", QString()},
                           {"name", name}});
  modifier["price"] = price;
  modifier["dtedit"] = "now()";
  modifier["sortindex"] = json::utf8(QString::number(live.size() + 1));
  modifier["is_default"] = "0";
  co_await created(modifiers_, std::move(modifier), "insertModifier");
}

QCoro::Task<> InventoryCommonFunctions::handleModifiers(ModifierGroupEntries stored, QString itemId,
                                                        ModifierGroupEntries selected) const {
  const auto link = [&itemId](const SModifier& group, size_t position) {
    return catalogueRow({{"id", QStringLiteral("0")},
                    {"itemid", itemId},
                    {"modifier_id", group.id},
                    {"dtedit", QStringLiteral("now()")},
                    {"mark_deleted", QStringLiteral("0")},
                    {"sortindex", QString::number(position)}});
  };
  Rows moved;
  for (size_t i = 0; i < selected.size(); ++i) {
    const ModifierGroupEntry& group = selected[i];
    if (!group) continue;
    if (!isSameEntry(stored, group)) {
      co_await created(modifierLinks_, link(*group, i), "handleModifiers");
      continue;
    }
    moved.push_back(catalogueRow({{"id", group->modifier_id},
                             {"sortindex", QString::number(i)},
                             {"dtedit", QStringLiteral("now()")}}));
  }
  const RowWriteOutcome batch = co_await modifierLinks_.updateMany(std::move(moved));
  if (!batch.ok) {
    throw RuntimeException(batch.refusal, QString::fromLatin1(kCommonFunctionsClass),
                           QStringLiteral("handleModifiers"));
  }
  for (const ModifierGroupEntry& group : stored) {
    if (group && !isSameEntry(selected, group)) co_await markDeleted(modifierLinks_, group->modifier_id);
  }
}

// --- printers ---

QCoro::Task<> InventoryCommonFunctions::handlePrinters(QString itemId, std::vector<ItemPrinter> edited,
                                                       std::vector<ItemPrinter> stored) const {
  for (const ItemPrinter& entry : edited) {
    if (entry.isDeleted || !entry.id) continue;
    const auto before = std::find_if(stored.begin(), stored.end(),
                                     [&entry](const ItemPrinter& s) { return s.id == entry.id; });
    // A default printer that is on needs no row, stored or just made.
    if (entry.isActive && entry.isDefault) {
      co_await markDeleted(printerLinks_, *entry.id);
      continue;
    }
    if (before == stored.end()) {
      if (entry.isActive == entry.isDefault) continue;  // both off: nothing to switch
      Json row = catalogueRow({{"id", *entry.id},
                          {"guid", QString()},
                          {"idout", QString()},
                          {"idlink", QString()},
                          {"parentid", QString()},
                          {"isgroup", QStringLiteral("0")},
                          {"name", entry.printer.name},
                          {"s_items_id", itemId},
                          {"s_printers_id", entry.printer.id},
                          {"dtedit", QStringLiteral("now()")},
                          {"mark_deleted", QStringLiteral("0")},
                          {"is_active", onOff(entry.isActive)}});
      co_await created(printerLinks_, std::move(row), "handlePrinters");
      continue;
    }
    if (before->isDeleted || before->isActive != entry.isActive) {
      co_await changed(printerLinks_, catalogueRow({{"id", *before->id},
                                               {"is_active", onOff(entry.isActive)},
                                               {"mark_deleted", QStringLiteral("0")}}));
    }
  }
  // "Restore Default": every printer falls back to its default.
  for (const ItemPrinter& entry : edited) {
    if (entry.isDeleted && entry.id) co_await markDeleted(printerLinks_, *entry.id);
  }
}

// --- logins ---

QCoro::Task<std::optional<QString>> InventoryCommonFunctions::validateLogin(QString login,
                                                                           std::optional<QString> previousLogin) const {
  if (login.isEmpty() || (previousLogin && *previousLogin == login)) co_return std::nullopt;
  const auto taken = [] { return AppLocalizations::instance().text(u"validateLoginAlreadyExist"); };
  for (const TWorkplace& workplace : co_await services_.workplaces->getLocalWorkplaces()) {
    if (workplace.login == login) co_return taken();
  }
  for (const SEmployee& employee : co_await services_.employees->handle()) {
    if (employee.name == login) co_return taken();
  }
  co_return std::nullopt;
}
