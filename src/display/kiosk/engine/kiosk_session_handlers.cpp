// The kiosk session's smaller services: the inactivity timer and its
// dialog, the customer's language, the options the screens draw with, and
// the microphone button.
#include <QMetaObject>
#include <QPointer>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "data/models/c_base_config.h"
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "display/kiosk/kiosk_logging.h"
#include "domain/settings/kiosk_interface_settings.h"
#include "domain/usecases/settings/get_local_settings.h"

void KioskMenuSelectedBloc::startSessionTimer() {
  // The previous timer goes first: at most one is ever pending. The ring is
  // handled on the next turn of the event loop, so that restarting from it
  // never replaces the alarm that is ringing.
  sessionTimer.reset();
  QPointer<KioskMenuSelectedBloc> self(this);
  sessionTimer = Clock::instance().alarm(qint64(KioskInterfaceSettings::sessionTimeout) * 1000, [self] {
    QMetaObject::invokeMethod(
        self.data(),
        [self] {
          if (self) self->sessionExpired();
        },
        Qt::QueuedConnection);
  });
}

KioskMenuSelectedBloc::SessionExpiry KioskMenuSelectedBloc::sessionExpiryIn(const KioskMenuState& state,
                                                                            bool canShowTimeoutDialog) {
  // A customer paying on the terminal is not idle: nothing is asked.
  if (state.is<KioskWaitingForPaymentState>()) return {SessionExpiry::restartTimer, std::nullopt};
  if (!canShowTimeoutDialog) return {};  // the dialog is up already
  SessionExpiry expiry{SessionExpiry::askCustomer, std::nullopt};
  if (const auto* failure = state.as<KioskPaymentFailureByCardState>()) expiry.unpaid = failure->order;
  return expiry;
}

void KioskMenuSelectedBloc::sessionExpired() {
  SessionExpiry expiry = sessionExpiryIn(state(), canShowTimeoutDialog);
  if (expiry.kind == SessionExpiry::restartTimer) {
    if (!s_.navigatorMounted || s_.navigatorMounted()) startSessionTimer();
    return;
  }
  if (expiry.kind == SessionExpiry::nothing) return;
  canShowTimeoutDialog = false;
  isTimeoutDialogShown = true;
  std::optional<AOrder> unpaid = std::move(expiry.unpaid);
  QPointer<KioskMenuSelectedBloc> self(this);
  auto dialog = s_.sessionTimeoutDialog;
  std::shared_ptr<TerminalOperation> lastTerminal = terminal;
  spawnGuarded(
      [self, dialog, lastTerminal, unpaid]() -> QCoro::Task<> {
        std::exception_ptr error;
        try {
          if (dialog) co_await dialog(lastTerminal, unpaid);
        } catch (...) {
          error = std::current_exception();
        }
        // However the dialog ended, the next one may open again.
        if (self) {
          self->isTimeoutDialogShown = false;
          self->canShowTimeoutDialog = true;
          if (!self->s_.navigatorMounted || self->s_.navigatorMounted()) self->startSessionTimer();
        }
        if (error) std::rethrow_exception(error);
      },
      lcDisplayKiosk(), QStringLiteral("KioskMenuSelectedBloc"), QStringLiteral("startSessionTimer"));
}

QCoro::Task<> KioskMenuSelectedBloc::onLanguageChanged(const KioskLanguageChanged& event, Emit& out) {
  const double subtotal = co_await checkOrder(tOrders);
  if (!out.isActive()) co_return;
  if (s_.setLocale) co_await s_.setLocale(event.locale);
  if (!out.isActive()) co_return;
  locale = event.locale;
  // The same lines again, so that every screen rebuilds its texts.
  out(KioskItemSelectedState{tOrders, isOrderOpen, subtotal});
}

QCoro::Task<> KioskMenuSelectedBloc::onGetKioskUiSettings(const KioskGetSettingsEvent&, Emit& out) {
  std::exception_ptr error;
  try {
    const Json options = co_await KioskInterfaceSettings::init(s_.getLocalSettings);
    if (!out.isActive()) co_return;
    const std::optional<CBaseConfig> position =
        co_await s_.getLocalSettings->getSettingByNameConfigWithoutWpId(QStringLiteral("currency.position"));
    if (!out.isActive()) co_return;
    const std::optional<CBaseConfig> symbol =
        co_await s_.getLocalSettings->getSettingByNameConfigWithoutWpId(QStringLiteral("currency.symbol"));
    if (!out.isActive()) co_return;
    const std::optional<CBaseConfig> ai =
        co_await s_.getLocalSettings->getSettingByNameConfig(QStringLiteral("interface.ai"));
    if (!out.isActive()) co_return;
    const auto divide = options.find("divide_on_add");
    if (divide != options.end() && divide->is_string() && divide->get<std::string>() == "0")
      mergeSameItems = false;
    // The assistant's key stays in memory only; it is never written to a
    // log.
    const Json aiOptions = ai ? json::parseOrNull(ai->keyValue) : Json();
    const auto key = aiOptions.is_object() ? aiOptions.find("api_key") : aiOptions.end();
    if (aiOptions.is_object() && key != aiOptions.end() && key->is_string()) {
      aiApiKey = json::qs(key->get<std::string>());
    } else {
      aiApiKey.reset();
    }
    if (!options.empty()) {
      out(KioskSettingsLoadedState{position && position->keyValue == QLatin1String("1"),
                                   symbol ? symbol->keyValue : QStringLiteral("$")});
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error)
    co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("KioskMenuSelectedBloc"),
                                        QStringLiteral("onGetKioskUiSettings"));
}

QCoro::Task<> KioskMenuSelectedBloc::onStartVoiceListening(const AIStartVoiceListeningEvent&, Emit&) {
  // Voice ordering is not offered: the microphone only pauses the session.
  sessionTimer.reset();
  co_return;
}
