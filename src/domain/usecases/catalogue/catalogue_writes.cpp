#include "domain/usecases/catalogue/catalogue_writes.h"

#include "data/repositories/catalogue_repository.h"

namespace {

Row markedDeleted() {
  Row row = Json::object();
  row["mark_deleted"] = "1";
  return row;
}

}  // namespace

QCoro::Task<SStopList> CreateRemoteStopList::handle(SStopList row) {
  co_return SStopList::fromJson(co_await repository_->createRemote(row.toJson(), QStringLiteral("s_stop_list")));
}

QCoro::Task<> UpdateRemoteStopList::handle(Row values, QString id) {
  co_await repository_->updateRemoteRow(std::move(values), std::move(id), QStringLiteral("s_stop_list"));
}

QCoro::Task<SModifier> CreateRemoteModifierGroup::handle(SModifier group) {
  co_return SModifier::fromJson(co_await repository_->createRemote(group.toJson(), QStringLiteral("s_modifier")));
}

QCoro::Task<> UpdateRemoteModifierGroup::handle(Row values, QString id) {
  co_await repository_->updateRemoteRow(std::move(values), std::move(id), QStringLiteral("s_modifier"));
}

UpdateRemoteModifierGroup::UpdateRemoteModifierGroup(std::shared_ptr<CatalogueRepository> repository)
    : CatalogueWrite(repository),
      rows_(repository, QStringLiteral("s_modifier"), nullptr, TableBody{.changeTime = false}) {}

QCoro::Task<RowWriteOutcome> UpdateRemoteModifierGroup::change(Row values, QString id, QString readAt) {
  co_return co_await rows_.change(std::move(values), std::move(id), std::move(readAt));
}

QCoro::Task<QString> UpdateRemoteModifierGroup::readTime(QString id) {
  co_return co_await rows_.readTime(std::move(id));
}

QCoro::Task<SModifierItem> CreateRemoteModifier::handle(SModifierItem link) {
  co_return SModifierItem::fromJson(
      co_await repository_->createRemote(link.toJson(), QStringLiteral("s_modificator_s_items")));
}

QCoro::Task<> DeleteRemoteModifierItem::handle(QString linkId) {
  co_await repository_->updateRemoteRow(markedDeleted(), std::move(linkId), QStringLiteral("s_modificator_s_items"));
}

QCoro::Task<> DeleteLocalModifierItem::handle(QString linkId) {
  co_await repository_->updateLocalRow(markedDeleted(), std::move(linkId), QStringLiteral("s_modificator_s_items"));
}

QCoro::Task<> SModifierItemActions::updateMultipleRemoteModiferItem(Rows links) {
  co_await repository_->updateMultipleRemoteRows(std::move(links), QStringLiteral("s_modificator_s_items"));
}

QCoro::Task<std::optional<SPicture>> CreateRemotePictures::handle(Row row) {
  co_return co_await repository_->createSPicture(std::move(row));
}

QCoro::Task<> UpdateRemotePictures::handle(Row values, QString id) {
  co_await repository_->updateRemoteRow(std::move(values), std::move(id), QStringLiteral("s_pictures"));
}

QCoro::Task<> DeleteRemotePictures::handle(QString id) {
  co_await repository_->deleteRemoteRow(std::move(id), QStringLiteral("s_pictures"));
}

QCoro::Task<std::optional<SMenu>> CreateRemoteMenu::handle(Row row) {
  co_return co_await repository_->createMenu(std::move(row));
}

// A menu's and a schedule's bodies carry their own "now()" where they send a
// change time; a mark of deletion carries none.
UpdateRemoteSMenu::UpdateRemoteSMenu(std::shared_ptr<CatalogueRepository> repository)
    : CatalogueWrite(repository), rows_(repository, QStringLiteral("s_menu"), nullptr, TableBody{.changeTime = false}) {}

QCoro::Task<bool> UpdateRemoteSMenu::handle(Row values, QString id) {
  co_return (co_await change(std::move(values), std::move(id), QString())).ok;
}

QCoro::Task<RowWriteOutcome> UpdateRemoteSMenu::change(Row values, QString id, QString readAt) {
  co_return co_await rows_.change(std::move(values), std::move(id), std::move(readAt));
}

QCoro::Task<QString> UpdateRemoteSMenu::readTime(QString id) {
  co_return co_await rows_.readTime(std::move(id));
}

QCoro::Task<std::optional<TMenuItem>> CreateRemoteTMenuItem::handle(Row row) {
  co_return co_await repository_->createTMenuItem(std::move(row));
}

QCoro::Task<> UpdateRemoteTMenuItems::handle(Row values, QString id) {
  co_await repository_->updateRemoteRow(std::move(values), std::move(id), QStringLiteral("t_menu_items"));
}

QCoro::Task<bool> DeleteRemoteTMenuItem::handle(QString id) {
  co_return co_await repository_->deleteRemoteRow(std::move(id), QStringLiteral("t_menu_items"));
}

QCoro::Task<std::optional<TMenuShedule>> CreateRemoteTMenuSchedule::handle(Row row) {
  co_return co_await repository_->createTMenuSchedule(std::move(row));
}

QCoro::Task<bool> UpdateRemoteTMenuSchedule::handle(Row values, QString id) {
  co_return co_await repository_->updateRemoteRow(std::move(values), std::move(id), QStringLiteral("t_menu_schedule"));
}

QCoro::Task<std::optional<STimePrice>> CreateRemoteSTimePrice::handle(Row row) {
  co_return co_await repository_->createSTimePrice(std::move(row));
}

UpdateRemoteSTimePrice::UpdateRemoteSTimePrice(std::shared_ptr<CatalogueRepository> repository)
    : CatalogueWrite(repository),
      rows_(repository, QStringLiteral("s_time_price"), nullptr, TableBody{.changeTime = false}) {}

QCoro::Task<bool> UpdateRemoteSTimePrice::handle(Row values, QString id) {
  const QString readAt = TableRows::changeTimeOf(values);
  co_return (co_await change(std::move(values), std::move(id), readAt)).ok;
}

QCoro::Task<RowWriteOutcome> UpdateRemoteSTimePrice::change(Row values, QString id, QString readAt) {
  co_return co_await rows_.change(std::move(values), std::move(id), std::move(readAt));
}

QCoro::Task<std::optional<TTimePriceAp>> CreateRemoteTTimePriceAp::handle(Row row) {
  co_return co_await repository_->createTimePriceAp(std::move(row));
}

QCoro::Task<> DeleteRemoteSTimePriceAp::handle(QString id) {
  co_await repository_->deleteRemoteRow(std::move(id), QStringLiteral("t_time_price_ap"));
}

QCoro::Task<> DeleteLocalSTimePriceAp::handle(QString id) {
  co_await repository_->deleteLocalRow(std::move(id), QStringLiteral("t_time_price_ap"));
}
