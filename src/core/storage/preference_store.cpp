#include "core/storage/preference_store.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>
#include <utility>
#include <vector>

#include "core/paths.h"

namespace {

// Preferences are flat typed values; nothing a terminal writes comes near
// this depth, and writing a much deeper value back would recurse past the
// end of the stack.
constexpr int kMaxDepth = 64;

bool tooDeep(const Json& root) {
  std::vector<std::pair<const Json*, int>> pending{{&root, 1}};
  while (!pending.empty()) {
    const auto [value, depth] = pending.back();
    pending.pop_back();
    if (!value->is_structured()) continue;
    if (depth > kMaxDepth) return true;
    for (const Json& child : *value) pending.emplace_back(&child, depth + 1);
  }
  return false;
}

}  // namespace

PreferenceStore& PreferenceStore::instance() {
  static PreferenceStore store;
  return store;
}

QString PreferenceStore::defaultPath() {
  return Paths::appDataDir() + QStringLiteral("/preferences.json");
}

void PreferenceStore::open(const QString& path) {
  path_ = path;
  load();
}

void PreferenceStore::closeForTests() {
  path_.clear();
  values_ = Json::object();
}

void PreferenceStore::load() {
  values_ = Json::object();
  if (path_.isEmpty()) return;
  QFile file(path_);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("cannot read the preference store " + path_.toStdString());
  }
  const QByteArray bytes = file.readAll();
  file.close();
  Json parsed = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object() || tooDeep(parsed)) {
    setAside();
    return;
  }
  values_ = std::move(parsed);
}

void PreferenceStore::setAside() const {
  const QString aside = path_ + QStringLiteral(".corrupt");
  QFile::remove(aside);
  if (QFile::rename(path_, aside)) {
    qWarning().noquote() << "the preference store" << path_ << "cannot be read; kept as" << aside
                         << "and started empty";
  } else {
    qWarning().noquote() << "the preference store" << path_ << "cannot be read nor moved to" << aside
                         << "; started empty";
  }
}

void PreferenceStore::reload() { load(); }

std::optional<Json> PreferenceStore::value(const QString& key) const {
  auto it = values_.find(key.toStdString());
  if (it == values_.end()) return std::nullopt;
  return *it;
}

QString PreferenceStore::text(const QString& key) const {
  auto v = value(key);
  if (!v) return {};
  return json::textForm(*v);
}

QStringList PreferenceStore::keys() const {
  QStringList result;
  for (auto it = values_.begin(); it != values_.end(); ++it) result << json::qs(it.key());
  return result;
}

void PreferenceStore::set(const QString& key, const Json& value) {
  values_[key.toStdString()] = value;
  save();
}

void PreferenceStore::remove(const QString& key) {
  values_.erase(key.toStdString());
  save();
}

void PreferenceStore::clear() {
  values_ = Json::object();
  save();
}

void PreferenceStore::save() const {
  if (path_.isEmpty()) return;
  const QFileInfo info(path_);
  QDir().mkpath(info.absolutePath());
  QFile::setPermissions(info.absolutePath(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) {
    throw std::runtime_error("cannot write the preference store " + path_.toStdString());
  }
  // The temporary file gets the final mode before any byte is written.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const std::string bytes = values_.dump(2);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  if (!file.commit()) {
    throw std::runtime_error("cannot write the preference store " + path_.toStdString());
  }
}
