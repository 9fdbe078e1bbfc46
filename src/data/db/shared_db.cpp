#include "data/db/shared_db.h"

#include "core/json/json.h"
#include "core/storage/preference_store.h"

namespace {
const QString kDravonButtons = QStringLiteral("dravon_buttons");
}

SharedDB& SharedDB::instance() {
  static SharedDB db;
  return db;
}

QCoro::Task<> SharedDB::init() {
  PreferenceStore& store = PreferenceStore::instance();
  if (!store.isOpen()) store.open(PreferenceStore::defaultPath());
  store_ = &store;
  const Json& all = store.all();
  for (auto it = all.begin(); it != all.end(); ++it) {
    cache_.insert(json::qs(it.key()), json::textForm(*it));
  }
  co_return;
}

std::optional<QString> SharedDB::read(const QString& key) const {
  auto it = cache_.constFind(key);
  if (it == cache_.constEnd()) return std::nullopt;
  return *it;
}

QStringList SharedDB::keys() const {
  QStringList all = cache_.keys();
  all.sort();
  return all;
}

void SharedDB::makeEqual() {
  if (!store_) return;
  QHash<QString, QString> fresh;
  const Json& all = store_->all();
  for (auto it = all.begin(); it != all.end(); ++it) fresh.insert(json::qs(it.key()), json::textForm(*it));
  if (fresh != cache_) cache_ = std::move(fresh);
}

QCoro::Task<> SharedDB::write(QString key, std::optional<QString> value) {
  makeEqual();
  if (!value) co_return;
  auto it = cache_.constFind(key);
  if (it != cache_.constEnd() && *it == *value) co_return;
  cache_.insert(key, *value);
  if (store_) store_->set(key, json::utf8(*value));
}

QCoro::Task<> SharedDB::remove(QString key) {
  makeEqual();
  cache_.remove(key);
  if (store_) store_->remove(key);
  co_return;
}

QCoro::Task<> SharedDB::deleteAll() {
  cache_.clear();
  if (store_) store_->clear();
  co_return;
}

QCoro::Task<> SharedDB::writeStringList(QStringList values) {
  if (!store_) co_return;
  Json list = Json::array();
  for (const QString& v : values) list.push_back(json::utf8(v));
  store_->set(kDravonButtons, list);
}

std::optional<QStringList> SharedDB::readStringList() const {
  if (!store_) return std::nullopt;
  auto value = store_->value(kDravonButtons);
  if (!value || !value->is_array()) return std::nullopt;
  QStringList list;
  for (const Json& item : *value) list << json::textForm(item);
  return list;
}

void SharedDB::resetForTests() {
  store_ = nullptr;
  cache_.clear();
}
