/*
 * Updates one settings row by id, first marking it live and stamping its edit time, so a deleted
 * row comes back into use.
 */
#include "domain/usecases/settings/update_remote_settings.h"

#include "data/repositories/db_repository.h"

UpdateRemoteSettings::UpdateRemoteSettings(std::shared_ptr<DBRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<> UpdateRemoteSettings::handle(Json columns, QString id) {
  columns["mark_deleted"] = "0";
  columns["dtedit"] = "now()";
  co_await repository_->updateRemoteRowNew(std::move(columns), std::move(id), QStringLiteral("c_base_config"));
}
