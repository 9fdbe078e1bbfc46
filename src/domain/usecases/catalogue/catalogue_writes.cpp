#include "domain/usecases/catalogue/catalogue_writes.h"

#include <exception>

#include "data/repositories/catalogue_repository.h"

namespace {

// A row goes as it was built and comes home with the next pull.
constexpr TableBody kCatalogueAsBuilt{.asBuilt = true, .keepLocally = false};
// The same, a new row with an id of the terminal's making.
constexpr TableBody kCatalogueNewRows{.asBuilt = true, .newId = true, .keepLocally = false};
// The editors' changes of menus, schedules and modifier groups send the
// changed columns, with a `dtedit` only where the body carries its own, and
// keep the stored row at once.
constexpr TableBody kCatalogueChanges{.changeTime = false};

Row catalogueDeletionMark() {
  Row row = Json::object();
  row["mark_deleted"] = "1";
  return row;
}

// A failure to reach the server throws; a plain refusal is the caller's.
void throwCatalogueFailure(const RowWriteOutcome& outcome) {
  if (outcome.failure) std::rethrow_exception(outcome.failure);
}

}  // namespace

CatalogueTableWrites::CatalogueTableWrites(std::shared_ptr<CatalogueRepository> repository, const char* table,
                                           TableBody body)
    : repository_(repository), rows_(std::move(repository), QString::fromLatin1(table), nullptr, body) {}

template <typename Record>
NewIdRowWrites<Record>::NewIdRowWrites(std::shared_ptr<CatalogueRepository> repository, const char* table)
    : CatalogueTableWrites(std::move(repository), table, kCatalogueNewRows) {}

template <typename Record>
QCoro::Task<std::optional<Record>> NewIdRowWrites<Record>::create(Row row) const {
  const RowWriteOutcome outcome = co_await rows_.create(std::move(row));
  if (!outcome.ok) co_return std::nullopt;
  co_return Record::fromJson(outcome.stored);
}

template class NewIdRowWrites<SPicture>;
template class NewIdRowWrites<SMenu>;
template class NewIdRowWrites<TMenuItem>;
template class NewIdRowWrites<TMenuShedule>;
template class NewIdRowWrites<STimePrice>;
template class NewIdRowWrites<TTimePriceAp>;

StopListWrites::StopListWrites(std::shared_ptr<CatalogueRepository> repository)
    : CatalogueTableWrites(std::move(repository), SStopList::table, kCatalogueAsBuilt) {}

QCoro::Task<SStopList> StopListWrites::create(SStopList row) const {
  co_return SStopList::fromJson(storedOrThrow(co_await rows_.create(row.toJson())));
}

QCoro::Task<> StopListWrites::update(Row values, QString id) const {
  co_await rows_.change(std::move(values), std::move(id), QString());
}

ModifierGroupWrites::ModifierGroupWrites(std::shared_ptr<CatalogueRepository> repository)
    : CatalogueTableWrites(repository, SModifier::table, kCatalogueAsBuilt),
      keptRows_(std::move(repository), QString::fromLatin1(SModifier::table), nullptr, kCatalogueChanges) {}

QCoro::Task<SModifier> ModifierGroupWrites::create(SModifier group) const {
  co_return SModifier::fromJson(storedOrThrow(co_await rows_.create(group.toJson())));
}

QCoro::Task<> ModifierGroupWrites::update(Row values, QString id) const {
  co_await rows_.change(std::move(values), std::move(id), QString());
}

QCoro::Task<RowWriteOutcome> ModifierGroupWrites::change(Row values, QString id, QString readAt) const {
  co_return co_await keptRows_.change(std::move(values), std::move(id), std::move(readAt));
}

QCoro::Task<QString> ModifierGroupWrites::readTime(QString id) const {
  co_return co_await keptRows_.readTime(std::move(id));
}

ModifierLinkWrites::ModifierLinkWrites(std::shared_ptr<CatalogueRepository> repository)
    : CatalogueTableWrites(std::move(repository), SModifierItem::table,
                           TableBody{.asBuilt = true, .keepLocally = false, .deleteByMark = true}) {}

QCoro::Task<SModifierItem> ModifierLinkWrites::create(SModifierItem link) const {
  co_return SModifierItem::fromJson(storedOrThrow(co_await rows_.create(link.toJson())));
}

QCoro::Task<> ModifierLinkWrites::remove(QString linkId) const {
  co_await rows_.remove(std::move(linkId));
}

QCoro::Task<> ModifierLinkWrites::removeLocally(QString linkId) const {
  co_await repository_->updateLocalRow(catalogueDeletionMark(), std::move(linkId), rows_.table());
}

QCoro::Task<> ModifierLinkWrites::updateMany(Rows links) const {
  storedOrThrow(co_await rows_.updateMany(std::move(links)));
}

PictureWrites::PictureWrites(std::shared_ptr<CatalogueRepository> repository)
    : NewIdRowWrites(std::move(repository), "s_pictures") {}

QCoro::Task<> PictureWrites::update(Row values, QString id) const {
  co_await rows_.change(std::move(values), std::move(id), QString());
}

QCoro::Task<> PictureWrites::remove(QString id) const {
  throwCatalogueFailure(co_await rows_.remove(std::move(id)));
}

MenuWrites::MenuWrites(std::shared_ptr<CatalogueRepository> repository)
    : NewIdRowWrites(repository, "s_menu"),
      keptRows_(std::move(repository), QStringLiteral("s_menu"), nullptr, kCatalogueChanges) {}

QCoro::Task<bool> MenuWrites::update(Row values, QString id) const {
  co_return (co_await change(std::move(values), std::move(id), QString())).ok;
}

QCoro::Task<RowWriteOutcome> MenuWrites::change(Row values, QString id, QString readAt) const {
  co_return co_await keptRows_.change(std::move(values), std::move(id), std::move(readAt));
}

QCoro::Task<QString> MenuWrites::readTime(QString id) const {
  co_return co_await keptRows_.readTime(std::move(id));
}

MenuEntryWrites::MenuEntryWrites(std::shared_ptr<CatalogueRepository> repository)
    : NewIdRowWrites(std::move(repository), "t_menu_items") {}

QCoro::Task<> MenuEntryWrites::update(Row values, QString id) const {
  co_await rows_.change(std::move(values), std::move(id), QString());
}

QCoro::Task<bool> MenuEntryWrites::remove(QString id) const {
  const RowWriteOutcome outcome = co_await rows_.remove(std::move(id));
  throwCatalogueFailure(outcome);
  co_return outcome.ok;
}

MenuScheduleWrites::MenuScheduleWrites(std::shared_ptr<CatalogueRepository> repository)
    : NewIdRowWrites(std::move(repository), "t_menu_schedule") {}

QCoro::Task<bool> MenuScheduleWrites::update(Row values, QString id) const {
  co_return (co_await rows_.change(std::move(values), std::move(id), QString())).ok;
}

TimePriceWrites::TimePriceWrites(std::shared_ptr<CatalogueRepository> repository)
    : NewIdRowWrites(repository, "s_time_price"),
      keptRows_(std::move(repository), QStringLiteral("s_time_price"), nullptr, kCatalogueChanges) {}

QCoro::Task<bool> TimePriceWrites::update(Row values, QString id) const {
  const QString readAt = TableRows::changeTimeOf(values);
  co_return (co_await change(std::move(values), std::move(id), readAt)).ok;
}

QCoro::Task<RowWriteOutcome> TimePriceWrites::change(Row values, QString id, QString readAt) const {
  co_return co_await keptRows_.change(std::move(values), std::move(id), std::move(readAt));
}

TimePricePointWrites::TimePricePointWrites(std::shared_ptr<CatalogueRepository> repository)
    : NewIdRowWrites(std::move(repository), "t_time_price_ap") {}

QCoro::Task<> TimePricePointWrites::remove(QString id) const {
  throwCatalogueFailure(co_await rows_.remove(std::move(id)));
}

QCoro::Task<> TimePricePointWrites::removeLocally(QString id) const {
  co_await repository_->deleteLocalRow(std::move(id), rows_.table());
}
