/*
 * Serves one flag to the register: a load event reads the setting, stores the result, then
 * announces it.
 */
#include "display/order/dravon/quick_order/quick_order_bloc.h"

#include "core/errors/exception_utils.h"
#include "domain/usecases/settings/get_local_settings.h"

QuickOrderBloc::QuickOrderBloc(std::shared_ptr<GetLocalSettings> settings, QObject* parent)
    : Bloc(QuickOrderState{}, parent), settings_(std::move(settings)) {
  on<QuickOrderLoadSettings>(&QuickOrderBloc::onLoad, sequential());
}

QCoro::Task<> QuickOrderBloc::onLoad(const QuickOrderLoadSettings&, Emit& emitter) {
  // Taken once, so that loading and loaded carry the same number.
  const int loads = emitter.state().loads + 1;
  emitter(QuickOrderState{QuickOrderStatus::loading, loads});
  bool show = false;
  std::exception_ptr failure;
  try {
    std::optional<CBaseConfig> row;
    if (settings_) row = co_await settings_->getSettingByNameConfig(QString::fromLatin1(kSetting));
    show = row && row->keyValue == u"1";
  } catch (...) {
    // Kept for later because co_await is not allowed inside a catch block.
    failure = std::current_exception();
  }
  // An unreadable setting leaves the option off; the register still opens.
  if (failure) {
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("QuickOrderBloc"),
                                        QStringLiteral("onLoad"));
  }
  if (!emitter.isActive()) co_return;
  // Set before the state goes out, since listeners read the flag from here when they see loaded.
  showQuickOrder_ = show;
  emitter(QuickOrderState{QuickOrderStatus::loaded, loads});
}
