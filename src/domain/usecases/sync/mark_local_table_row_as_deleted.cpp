#include "domain/usecases/sync/mark_local_table_row_as_deleted.h"

#include "data/repositories/db_repository.h"

MarkLocalTableRowAsDeleted::MarkLocalTableRowAsDeleted(std::shared_ptr<DBRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<> MarkLocalTableRowAsDeleted::handle(QString id, QString table) {
  Row values = Json::object();
  values["mark_deleted"] = "1";
  try {
    co_await repository_->updateLocalRow(std::move(values), std::move(id), std::move(table));
  } catch (...) {
    // Logged where it failed; clearing a notification is not worth an error.
  }
}
