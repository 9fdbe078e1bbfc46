#include "display/settings/appearance/yorv/yorv_theme_settings.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "display/settings/settings_logging.h"

namespace {

const char* const kYorvKeys[] = {YorvThemeSettingsController::kDragDrop, YorvThemeSettingsController::kItemsQuantity,
                                  YorvThemeSettingsController::kShowQuickOrder, "yorv.showYorvDining",
                                  YorvThemeSettingsController::kPrintSavedOrder};

}  // namespace

YorvThemeSettingsController::YorvThemeSettingsController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), inventory_(services_.inventory) {}

std::optional<CBaseConfig> YorvThemeSettingsController::row(const QString& key) const {
  const auto held = rows_.find(key);
  return held == rows_.end() ? std::nullopt : held->second;
}

bool YorvThemeSettingsController::shown(const char* key) const {
  const QString name = QString::fromLatin1(key);
  if (const auto moved = moved_.find(name); moved != moved_.end()) return moved->second;
  const std::optional<CBaseConfig> held = row(name);
  return held && held->keyValue == QLatin1String("1");
}

void YorvThemeSettingsController::start() {
  spawnGuarded([this] { return load(); }, lcDisplaySettings(), QStringLiteral("YorvThemeSettingsBloc"),
               QStringLiteral("_load"));
}

QCoro::Task<> YorvThemeSettingsController::load() {
  QPointer<YorvThemeSettingsController> self(this);
  status_ = Status::Loading;
  moved_.clear();
  emit changed();
  try {
    std::map<QString, std::optional<CBaseConfig>> rows;
    for (const char* key : kYorvKeys) {
      const QString name = QString::fromLatin1(key);
      rows[name] = co_await services_.read(name);
      if (!self) co_return;
    }
    rows_ = std::move(rows);
    status_ = Status::Completed;
    emit changed();
  } catch (...) {
    if (self) fail(std::current_exception());
    throw;
  }
}

void YorvThemeSettingsController::turn(const char* key, bool on) {
  if (status_ != Status::Completed) return;
  const QString name = QString::fromLatin1(key);
  // The print-saved-order switch shows only what is stored.
  if (name != QLatin1String(kPrintSavedOrder)) {
    moved_[name] = on;
    emit changed();
  }
  spawnGuarded([this, name, on] { return write(name, on); }, lcDisplaySettings(),
               QStringLiteral("YorvThemeSettingsBloc"), QStringLiteral("_handleSettingUpdate"));
}

QCoro::Task<> YorvThemeSettingsController::write(QString key, bool on) {
  QPointer<YorvThemeSettingsController> self(this);
  const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
  try {
    const std::optional<CBaseConfig> held = row(key);
    if (!held) {
      co_await services_.create(key, value);
    } else {
      co_await services_.update(Json{{"key_value", json::utf8(value)}}, held->id);
    }
    co_await services_.pull(QStringLiteral("c_base_config"));
    std::optional<CBaseConfig> stored = co_await services_.read(key);
    if (!self) co_return;
    rows_[key] = std::move(stored);
    moved_.erase(key);
    emit changed();
  } catch (...) {
    if (self) fail(std::current_exception());
    throw;
  }
}

void YorvThemeSettingsController::fail(const std::exception_ptr& error) {
  status_ = Status::Failure;
  moved_.clear();
  emit changed();
  if (services_.showFailure) services_.showFailure(ExceptionUtils::describe(error));
}
