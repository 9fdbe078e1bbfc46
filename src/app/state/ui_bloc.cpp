#include "app/state/ui_bloc.h"

#include <QDebug>

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/json/json.h"
#include "domain/settings/setting_access.h"

UIBloc::UIBloc(QObject* parent) : Bloc(UIState{}, parent) {
  on<UIEventLoaded>(&UIBloc::onLoaded);
  on<UITapBarChange>(&UIBloc::onTapBarChange, sequential());
  readOptions_ = []() -> QCoro::Task<std::optional<QString>> {
    const std::optional<CBaseConfig> row = co_await SettingAccess::workplace(QStringLiteral("interface.pinScreen"));
    if (!row) co_return std::nullopt;
    co_return row->keyValue;
  };
}

bool UIBloc::showTapBarOf(const std::optional<QString>& options) {
  if (!options) return false;
  const Json parsed = json::parseOrNull(*options);
  if (!parsed.is_object()) throw std::invalid_argument("the PIN screen options are not a JSON object");
  const auto field = parsed.find("show_tap_bar");
  if (field == parsed.end()) return false;
  if (!field->is_string()) throw std::invalid_argument("\"show_tap_bar\" is not a text");
  return field->get<std::string>() == "1";
}

QCoro::Task<> UIBloc::onTapBarChange(const UITapBarChange&, Emit& emitter) {
  std::exception_ptr error;
  try {
    const std::optional<QString> options = readOptions_ ? co_await readOptions_() : std::nullopt;
    if (!emitter.isActive()) co_return;
    UIState next = emitter.state();
    next.showTapBar = showTapBarOf(options);
    emitter(std::move(next));
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  // An unreadable option leaves the window as it is.
  qWarning().noquote() << "UIBloc: the PIN screen options are unreadable:" << ExceptionUtils::describe(error);
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("UIBloc"), QStringLiteral("tapBarChange"));
}

AppInterface UIBloc::editionOf(const QString& code) {
  if (code == QLatin1String("1")) return AppInterface::quenda;
  if (code == QLatin1String("2")) return AppInterface::tovel;
  if (code == QLatin1String("3")) return AppInterface::yorv;
  return AppInterface::velmarpos;
}

QCoro::Task<> UIBloc::onLoaded(const UIEventLoaded& event, Emit& emitter) {
  if (!event.quiet) {
    UIState loading = emitter.state();
    loading.status = UIState::Status::loading;
    emitter(loading);
  }
  UIState next;
  next.showTapBar = emitter.state().showTapBar;
  next.edition = editionOf(event.edition);
  next.brightness = event.brightness;
  next.status = UIState::Status::completed;
  emitter(next);
  co_return;
}
