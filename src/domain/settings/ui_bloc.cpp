#include "domain/settings/ui_bloc.h"

#include <QDebug>

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/money/money_settings.h"
#include "core/money/price_format.h"
#include "domain/settings/setting_access.h"

namespace {

constexpr const char* kUIBlocRecorderKey = "interface.recorder";
constexpr const char* kUIBlocPinScreenKey = "interface.pinScreen";
constexpr const char* kUIBlocPositionKey = "currency.position";

// A stored section as a JSON object; throws on anything else.
Json uiBlocSection(const CBaseConfig& row) {
  Json parsed = json::parseOrNull(row.keyValue);
  if (!parsed.is_object()) {
    throw std::invalid_argument(QStringLiteral("\"%1\" is not a JSON object").arg(row.keyName).toStdString());
  }
  return parsed;
}

}  // namespace

UIBloc::Services UIBloc::localServices() {
  UIBloc::Services services;
  services.workplaceSetting = [](QString key) { return SettingAccess::workplace(std::move(key)); };
  // Before the local database opens (and on the customer display) there is
  // no position row to read.
  services.salesPointSetting = [](QString key) -> QCoro::Task<std::optional<CBaseConfig>> {
    if (!SettingAccess::localSettingsIfAny()) co_return std::nullopt;
    co_return co_await SettingAccess::salesPoint(std::move(key));
  };
  const QString theme = SettingAccess::preference(QStringLiteral("theme"));
  if (!theme.isEmpty()) services.theme = theme;
  return services;
}

UIBloc::UIBloc(Services services, QObject* parent)
    : Bloc(UIState{}, parent), services_(std::move(services)), brightness_(brightnessOf(services_.theme)) {
  on<UIEventLoaded>(&UIBloc::onUIEventLoaded);
  on<UIUpdateBuildVersion>(&UIBloc::updateBuildVersion);
  on<UIRecorderChange>(&UIBloc::onUIRecordEvent);
  on<UITapBarChange>(&UIBloc::updateTapBarValue, sequential());
}

UIBloc::UIBloc(QObject* parent) : UIBloc(localServices(), parent) {}

bool UIBloc::showTapBarOf(const std::optional<QString>& options) {
  if (!options) return false;
  const Json parsed = json::parseOrNull(*options);
  if (!parsed.is_object()) throw std::invalid_argument("the PIN screen options are not a JSON object");
  const auto field = parsed.find("show_tap_bar");
  if (field == parsed.end()) return false;
  if (!field->is_string()) throw std::invalid_argument("\"show_tap_bar\" is not a text");
  return field->get<std::string>() == "1";
}

AppInterface UIBloc::editionOf(const QString& code) {
  if (code == QLatin1String("1")) return AppInterface::quenda;
  if (code == QLatin1String("2")) return AppInterface::tovel;
  if (code == QLatin1String("3")) return AppInterface::yorv;
  return AppInterface::velmarpos;
}

AppBrightness UIBloc::brightnessOf(const std::optional<QString>& theme) {
  if (theme == QLatin1String("dark")) return AppBrightness::dark;
  if (theme && *theme != QLatin1String("light")) {
    qWarning().noquote() << "UIBloc: the theme preference" << *theme
                         << "is neither light nor dark; light it is";
  }
  return AppBrightness::light;
}

void UIBloc::setCurrencyPosition(std::optional<CBaseConfig> row) {
  MoneySettings::current().currencyPosition =
      row ? std::optional<QString>(row->keyValue) : std::optional<QString>();
  currencyPosition_ = std::move(row);
}

QCoro::Task<std::optional<CBaseConfig>> UIBloc::read(
    const std::function<QCoro::Task<std::optional<CBaseConfig>>(QString)>& reader, QString key) {
  if (!reader) co_return std::nullopt;
  co_return co_await reader(std::move(key));
}

QCoro::Task<> UIBloc::failed(std::exception_ptr error, Emit& emitter, QString method) {
  if (emitter.isActive()) {
    UIState next = emitter.state();
    next.status = UIBlocStatus::failure;
    next.error = ExceptionUtils::describe(error);
    next.recorder = recording_;
    emitter(std::move(next));
  }
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("UIBloc"), std::move(method));
}

QCoro::Task<> UIBloc::onUIEventLoaded(const UIEventLoaded& event, Emit& emitter) {
  std::exception_ptr error;
  try {
    if (!event.quiet) {
      UIState loading = emitter.state();
      loading.status = UIBlocStatus::loading;
      loading.error.reset();
      loading.recorder = recording_;
      emitter(std::move(loading));
    }
    if (event.edition) editionText_ = *event.edition;
    if (event.brightness) brightness_ = *event.brightness;
    std::optional<CBaseConfig> position = co_await read(services_.salesPointSetting, kUIBlocPositionKey);
    if (!emitter.isActive()) co_return;
    setCurrencyPosition(std::move(position));
    edition_ = editionOf(editionText_);
    UIState next = emitter.state();
    next.status = UIBlocStatus::completed;
    next.error.reset();
    next.modeInterface = edition_;
    next.appBrightness = brightness_;
    emitter(std::move(next));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await failed(error, emitter, QStringLiteral("_onUIEventLoaded"));
}

QCoro::Task<> UIBloc::updateBuildVersion(const UIUpdateBuildVersion&, Emit& emitter) {
  std::exception_ptr error;
  try {
    const std::optional<CBaseConfig> row = co_await read(services_.workplaceSetting, kUIBlocRecorderKey);
    if (!emitter.isActive()) co_return;
    recorderSettings_ = row ? uiBlocSection(*row) : Json::object();
    recording_ = json::text(recorderSettings_, "record_screen") == QLatin1String("1");
    std::optional<QString> address;
    if (services_.newerBuild) address = co_await services_.newerBuild();
    if (!emitter.isActive()) co_return;
    UIState next = emitter.state();
    next.status = UIBlocStatus::completed;
    next.error.reset();
    next.recorder = recording_;
    // No answer keeps the address found before.
    if (address) next.buildVersion = std::move(address);
    emitter(std::move(next));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await failed(error, emitter, QStringLiteral("_updateBuildVersion"));
}

QCoro::Task<> UIBloc::onUIRecordEvent(const UIRecorderChange& event, Emit& emitter) {
  UIState loading = emitter.state();
  loading.status = UIBlocStatus::loading;
  loading.error.reset();
  emitter(std::move(loading));
  recording_ = event.recordScreen == QLatin1String("1");
  UIState next = emitter.state();
  next.status = UIBlocStatus::completed;
  next.recorder = recording_;
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> UIBloc::updateTapBarValue(const UITapBarChange&, Emit& emitter) {
  std::exception_ptr error;
  try {
    const std::optional<CBaseConfig> row = co_await read(services_.workplaceSetting, kUIBlocPinScreenKey);
    if (!emitter.isActive()) co_return;
    const bool shown = showTapBarOf(row ? std::optional<QString>(row->keyValue) : std::nullopt);
    pinScreenSettings_ = row ? uiBlocSection(*row) : Json::object();
    tapBarText_ = json::optText(pinScreenSettings_, "show_tap_bar").value_or(QStringLiteral("0"));
    // The root view switches the system bars by the state.
    UIState next = emitter.state();
    next.showTapBar = shown;
    emitter(std::move(next));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await failed(error, emitter, QStringLiteral("_updateTapBarValue"));
}

QString UIBloc::formatPrice(const QString& value, bool forPrinter) const {
  const MoneySettings& money = MoneySettings::current();
  PriceFormat::Style style;
  style.digits = money.decimalDigits.value_or(2);
  style.symbol = MoneySettings::symbolOf(money.currencySymbol);
  style.symbolAfter = currencyPosition_ && currencyPosition_->keyValue != QLatin1String("0");
  return PriceFormat::formatPrice(value, style, forPrinter);
}

QString UIBloc::formatPriceText(double x) const {
  return PriceFormat::formatPriceText(x, MoneySettings::current().decimalDigits.value_or(2));
}

double UIBloc::formatPriceNumber(double x) const {
  return PriceFormat::formatPriceNumber(x, MoneySettings::current().decimalDigits.value_or(2));
}

QString UIBloc::formatQuantityInt(double x) const {
  return PriceFormat::formatQuantityInt(x);
}

QString UIBloc::roundDoubleToString(int digits, double x) const {
  return PriceFormat::roundDoubleToString(digits, x);
}
