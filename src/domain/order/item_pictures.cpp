#include "domain/order/item_pictures.h"

#include "core/json/json.h"
#include "data/repositories/db_repository.h"

ItemPictures::ItemPictures(std::shared_ptr<DBRepository> repository, std::function<QString()> newId)
    : repository_(std::move(repository)), newId_(std::move(newId)) {}

QCoro::Task<> ItemPictures::registerPicture(const SItem& item, QString name, int status) {
  Row row = Json::object();
  row["id"] = json::utf8(newId_());
  row["status"] = status;
  row["idout"] = json::utf8(item.idout);
  row["parentid"] = json::utf8(item.parentid);
  row["isgroup"] = json::utf8(item.isgroup);
  row["name"] = json::utf8(name);
  row["items_id"] = json::utf8(item.id);
  const Row stored = co_await repository_->createRemote(std::move(row), QStringLiteral("s_pictures"));
  auto member = [&](const char* key) { return stored.is_object() && stored.contains(key) ? stored[key] : Json(); };
  Row local = Json::object();
  local["id"] = member("id");
  local["isgroup"] = json::utf8(item.isgroup);
  local["name"] = json::utf8(name);
  local["items_id"] = json::utf8(item.id);
  local["status"] = QString::number(status).toStdString();
  local["dtedit"] = member("dtedit");
  local["mark_deleted"] = member("mark_deleted");
  Rows rows;
  rows.push_back(std::move(local));
  co_await repository_->updateLocalTable(QStringLiteral("s_pictures"), std::move(rows));
}
