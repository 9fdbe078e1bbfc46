/*
 * Runs the kiosk's start page between customers: it has the state machine load the options, then
 * the menu, and hands the menu's pictures over for fetching ahead. Keys collect into a typed text
 * that goes along when Enter opens the menu; a touch opens it as a new session. Opening the menu
 * and leaving kiosk mode are coroutines that may outlive this object, so they check it or work on
 * copies after waiting. Two flags keep them from running twice or the menu from opening during an
 * exit.
 */
#include "display/kiosk/screens/kiosk_start_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "display/kiosk/kiosk_logging.h"
#include "display/kiosk/screens/controls/kiosk_look.h"
#include "display/kiosk/screens/kiosk_routes.h"
#include "display/kiosk/screens/kiosk_screen_rules.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/route.h"
#include "domain/navigation/work_routes.h"
#include "domain/rights/access_pin_port.h"
#include "domain/settings/kiosk_interface_settings.h"

KioskStartController::KioskStartController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  // Subscribed before the opening steps, so that no state they bring about is missed.
  if (services_.bloc)
    watching_ = services_.bloc->onState([this](const KioskMenuState& state) { onState(state); });
  openingSteps();
}

KioskStartController::~KioskStartController() {
  // The callback holds a bare pointer to this object, and the shared state machine can live longer
  // than the page.
  watching_.cancel();
}

// Every blank is removed, inside the address as well as at its ends.
QString KioskStartController::imageUrl() const {
  QString url = KioskInterfaceSettings::mainImageUrl;
  url.remove(QLatin1Char(' '));
  return url;
}

QString KioskStartController::loadingFamily() const {
  return KioskInterfaceSettings::headlineSmallTextStyle.family;
}

double KioskStartController::loadingSize() const {
  return KioskInterfaceSettings::headlineSmallTextStyle.size;
}

void KioskStartController::openingSteps() {
  if (services_.bloc) services_.bloc->startScreenOpened();
}

void KioskStartController::shown(QObject* window) {
  window_ = window;
  if (services_.enterFullScreen) services_.enterFullScreen(window);
  if (services_.guestFacing) services_.guestFacing(true);
}

void KioskStartController::built() {
  if (services_.bloc) services_.bloc->sessionTimer.reset();
}

void KioskStartController::onState(const KioskMenuState& state) {
  if (const auto* settings = state.as<KioskSettingsLoadedState>()) {
    currencySymbol_ = settings->currencySymbol;
    // The look getters read the settings at each call, so this signal is what makes the page read
    // them again.
    emit optionsChanged();
    KioskLook::optionsApplied();
    // The menu loads while the picture still shows.
    KioskMenuLoadEvent load;
    load.isInit = true;
    // No null check is needed: this runs only from the state machine's own subscription.
    services_.bloc->add(load);
  } else if (const auto* loaded = state.as<KioskMenuLoadedState>()) {
    if (services_.prefetch) services_.prefetch(picturesOf(*loaded));
  }
}

// Entries without a picture are skipped, while an address used by several entries is listed each
// time.
QStringList KioskStartController::picturesOf(const KioskMenuLoadedState& state) {
  QStringList addresses;
  for (const std::vector<SItem>* list :
       {&state.categories, &state.items, &state.innerCategories, &state.innerInnerCategories}) {
    for (const SItem& entry : *list) {
      if (entry.picture && !entry.picture->isEmpty()) addresses << *entry.picture;
    }
  }
  return addresses;
}

void KioskStartController::keyEvent(bool down, int key, const QString& text) {
  // Releases count as activity too, so the timer starts before the key is judged.
  if (services_.bloc) services_.bloc->startSessionTimer();
  KioskScreenRules::KioskKey pressed;
  pressed.down = down;
  pressed.text = text;
  pressed.backspace = key == Qt::Key_Backspace;
  pressed.enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  const QString before = typed_;
  const bool enter = KioskScreenRules::feedKey(typed_, pressed);
  // Releases and keys without a character leave the text as it was, and then no signal goes out.
  if (typed_ != before) emit typedTextChanged();
  // Enter opens the menu even with nothing typed, and passes false so that the order types stay as
  // they are.
  if (enter)
    spawnGuarded([this] { return openMenu(false); }, lcDisplayKiosk(), QStringLiteral("KioskNewStartScreen"),
                 QStringLiteral("onKey"));
}

void KioskStartController::touched() {
  spawnGuarded([this] { return openMenu(true); }, lcDisplayKiosk(), QStringLiteral("KioskNewStartScreen"),
               QStringLiteral("onTap"));
}

void KioskStartController::exitTouched() {
  spawnGuarded([this] { return leaveKiosk(); }, lcDisplayKiosk(), QStringLiteral("KioskNewStartScreen"),
               QStringLiteral("exit"));
}

QCoro::Task<> KioskStartController::openMenu(bool newSession) {
  // A second touch or Enter while the menu is open or opening ends here, as does one during an
  // exit.
  if (menuOpen_ || exiting_ || !services_.navigator) co_return;
  if (newSession && services_.bloc) {
    services_.bloc->dOrderType = DOrderType::kiosk;
    services_.bloc->orderType = kiosk::OrderType::dineIn;
  }
  // Set before the first wait; otherwise a quick second touch would pass the check above and open
  // the menu twice.
  menuOpen_ = true;
  QPointer<KioskStartController> self(this);
  // Kept as a local because it is used again after a wait, when this object may already be gone.
  Navigator* navigator = services_.navigator;
  KioskNewMenuSelectedRouteArgs args;
  args.keyboardText = typed_;
  if (!co_await navigator->open(routeTo(std::move(args)))) {
    // The menu did not open: the flag is released so the next touch can try again, and the typed
    // text is kept.
    if (self) self->menuOpen_ = false;
    co_return;
  }
  co_await navigator->closed(QString::fromLatin1(KioskNewMenuSelectedRouteArgs::kRoute));
  if (!self) co_return;
  menuOpen_ = false;
  // Cleared only now, so a code scanned for the last customer is not searched for the next one.
  typed_.clear();
  emit typedTextChanged();
  // Back on top: nothing of the last customer's session stays.
  openingSteps();
}

QCoro::Task<> KioskStartController::leaveKiosk() {
  if (exiting_ || !services_.accessPin) co_return;
  // Blocks a second PIN dialog while this one waits. A refusal clears it; once granted it stays
  // set, so no menu can open during the exit.
  exiting_ = true;
  QPointer<KioskStartController> self(this);
  AccessPinOptions options;
  options.askPassowrd = true;
  const bool granted = co_await services_.accessPin->showAccessToFeatureDialog(
      RightRefs{&ApplicationRights::posKioskExit}, options);
  if (!self) co_return;
  if (!granted) {
    exiting_ = false;
    co_return;
  }
  // Copied: the page, and this controller, go with the navigation below.
  const Services services = services_;
  QObject* window = window_;
  // The last customer's language must not stay with the staff: the
  // workplace's, else the terminal's own.
  if (services.setLocale) {
    std::optional<QString> language;
    if (services.workplaceLanguage) language = co_await services.workplaceLanguage();
    // An empty language counts as unset. If the terminal names none either, the current language
    // stays.
    if ((!language || language->isEmpty()) && services.terminalLanguage)
      language = services.terminalLanguage();
    if (language && !language->isEmpty()) co_await services.setLocale(*language);
  }
  // From here on only the copies are used, since the waits above may have outlasted the
  // controller.
  if (services.bloc) services.bloc->allItems.reset();
  if (services.disableUpdateLink) services.disableUpdateLink();
  if (services.writePreference) services.writePreference(QStringLiteral("lastNavigate"), QStringLiteral("1"));
  if (services.navigator) {
    services.navigator->popUntilRoot();
    services.navigator->replaceAll(AuthPage{});
  }
  // The copied window pointer serves here because the navigation above may have removed the page.
  if (services.leaveFullScreen) services.leaveFullScreen(window);
  if (services.guestFacing) services.guestFacing(false);
  if (services.stopKioskMode) services.stopKioskMode();
}
