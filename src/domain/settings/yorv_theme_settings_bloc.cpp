#include "domain/settings/yorv_theme_settings_bloc.h"

#include "core/errors/exception_utils.h"

namespace {

const char* const kYorvThemeKeys[] = {YorvThemeSettingsBloc::kDragDrop, YorvThemeSettingsBloc::kItemsQuantity,
                                       YorvThemeSettingsBloc::kShowQuickOrder, YorvThemeSettingsBloc::kShowYorvDining,
                                       YorvThemeSettingsBloc::kPrintSavedOrder};

}  // namespace

YorvThemeSettingsBloc::YorvThemeSettingsBloc(Services services, QObject* parent)
    : Bloc(YorvThemeSettingsState{}, parent), services_(std::move(services)) {
  on<LoadYorvThemeSettings>(&YorvThemeSettingsBloc::onLoad);
  on<YorvThemeSettingsDragDrop>(&YorvThemeSettingsBloc::onDragDrop);
  on<YorvThemeSettingsShowQuickOrder>(&YorvThemeSettingsBloc::onShowQuickOrder);
  on<YorvThemeSettingsItemsQuantity>(&YorvThemeSettingsBloc::onItemsQuantity);
  on<YorvThemeSettingsPrintSavedOrder>(&YorvThemeSettingsBloc::onPrintSavedOrder);
}

bool YorvThemeSettingsBloc::isOn(const YorvThemeSettingsState& state, const QString& key) {
  const auto held = state.rows.find(key);
  return held != state.rows.end() && held->second && held->second->keyValue == QLatin1String("1");
}

QCoro::Task<> YorvThemeSettingsBloc::onLoad(const LoadYorvThemeSettings&, Emit& emitter) {
  YorvThemeSettingsState loading = state();
  loading.status = YorvThemeSettingsStatus::loading;
  loading.error.reset();
  emitter(std::move(loading));
  const Services services = services_;
  std::exception_ptr error;
  try {
    std::map<QString, std::optional<CBaseConfig>> rows;
    for (const char* key : kYorvThemeKeys) {
      const QString name = QString::fromLatin1(key);
      rows[name] = co_await services.read(name);
    }
    if (!emitter.isActive()) co_return;
    YorvThemeSettingsState done = state();
    done.status = YorvThemeSettingsStatus::completed;
    done.rows = std::move(rows);
    done.error.reset();
    emitter(std::move(done));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await fail(error, QStringLiteral("_load"), emitter);
}

QCoro::Task<> YorvThemeSettingsBloc::onDragDrop(const YorvThemeSettingsDragDrop& event, Emit& emitter) {
  co_await handleSettingUpdate(QStringLiteral("_onYorvThemeSettingsDragDrop"), QString::fromLatin1(kDragDrop),
                               event.on, emitter);
}

QCoro::Task<> YorvThemeSettingsBloc::onShowQuickOrder(const YorvThemeSettingsShowQuickOrder& event, Emit& emitter) {
  co_await handleSettingUpdate(QStringLiteral("_onShowQuickOrderOptions"), QString::fromLatin1(kShowQuickOrder),
                               event.on, emitter);
}

QCoro::Task<> YorvThemeSettingsBloc::onItemsQuantity(const YorvThemeSettingsItemsQuantity& event, Emit& emitter) {
  co_await handleSettingUpdate(QStringLiteral("_onYorvThemeSettingsItemsQuantity"),
                               QString::fromLatin1(kItemsQuantity), event.on, emitter);
}

QCoro::Task<> YorvThemeSettingsBloc::onPrintSavedOrder(const YorvThemeSettingsPrintSavedOrder& event,
                                                       Emit& emitter) {
  co_await handleSettingUpdate(QStringLiteral("_onYorvThemeSettingsPrintSavedOrder"),
                               QString::fromLatin1(kPrintSavedOrder), event.on, emitter);
}

QCoro::Task<> YorvThemeSettingsBloc::handleSettingUpdate(QString method, QString key, bool on, Emit& emitter) {
  const Services services = services_;
  const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
  std::exception_ptr error;
  try {
    const auto held = state().rows.find(key);
    const std::optional<CBaseConfig> row = held == state().rows.end() ? std::nullopt : held->second;
    if (!row) {
      co_await services.create(key, value);
    } else {
      co_await services.update(Json{{"key_value", json::utf8(value)}}, row->id);
    }
    co_await services.pull(QStringLiteral("c_base_config"));
    std::optional<CBaseConfig> stored = co_await services.read(key);
    if (!emitter.isActive()) co_return;
    YorvThemeSettingsState done = state();
    done.status = YorvThemeSettingsStatus::completed;
    done.rows[key] = std::move(stored);
    done.error.reset();
    emitter(std::move(done));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await fail(error, method, emitter);
}

QCoro::Task<> YorvThemeSettingsBloc::fail(std::exception_ptr error, QString method, Emit& emitter) {
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("YorvThemeSettingsBloc"), method);
  if (!emitter.isActive()) co_return;
  YorvThemeSettingsState failed = state();
  failed.status = YorvThemeSettingsStatus::failure;
  failed.error = ExceptionUtils::describe(error);
  emitter(std::move(failed));
}
