/*
 * Turns the states of the PIN sign-in machine into what the screen shows and does. The getters
 * read the machine's current state and the service callbacks, while user actions travel the other
 * way as events added to the machine. refresh() hands the current state to react(), which
 * navigates, raises dialogs or shows messages. A login goes on through followLogin(), then
 * straight to take() or by way of openLastWorkMode(). Navigation can remove the screen in the
 * middle of this work, so code that resumes or calls back later must not count on it still
 * existing.
 */
#include "display/pin/auth_pin_screen_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "display/pin/auth_pin_dialogs.h"
#include "domain/auth_pin/auth_pin_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/route.h"
#include "domain/navigation/work_routes.h"
#include "domain/navigation/side_drawer.h"
#include "core/values/application_right_model.h"
#include "ui_kit/calculators/access_pin_form_state.h"
#include "ui_kit/calculators/vantor_pin_pad_state.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

const QString kPinScreenClass = QStringLiteral("_AuthPinScreenState");

QString pinScreenText(const char16_t* key) { return AppLocalizations::instance().text(key); }

PinControl pinScreenControlOf(AuthPinScreenController::Control control) {
  switch (control) {
    case AuthPinScreenController::Control::VelmarPad:
      return PinControl::velmarPad;
    case AuthPinScreenController::Control::QuendaSubmit:
      return PinControl::quendaSubmit;
    case AuthPinScreenController::Control::VantorGo:
      return PinControl::vantorGo;
    case AuthPinScreenController::Control::VantorTimeclock:
      return PinControl::vantorTimeclock;
    case AuthPinScreenController::Control::DravonSubmit:
      return PinControl::dravonSubmit;
    case AuthPinScreenController::Control::DravonClockTime:
      return PinControl::dravonClockTime;
  }
  // Every enumerator returns above; this covers only a value outside the enumeration.
  return PinControl::velmarPad;
}

// The Vantor pad's "Timeclock" always submits: the PIN sign-in's clock gate
// decides by the rights of the PIN's own employee (the screen has none
// signed in to ask).
const ApplicationRightModel kPinScreenClockKeyOpen = [] {
  // Only the view right is set. The object is a namespace constant because attachPad() gives the
  // pad its address, which has to stay valid after that call returns.
  ApplicationRightModel right;
  right.view = true;
  return right;
}();

class AuthPinScreenPadSink : public PinSubmitSink {
 public:
  explicit AuthPinScreenPadSink(AuthPinScreenController* screen) : screen_(screen) {}
  void pinSubmitted(const PinSubmission& submission) override {
    if (screen_) screen_->padSubmitted(submission);
  }

 private:
  // A pad shares ownership of the sink and may hold it longer than the screen lives. The pointer
  // then reads as null and the submission is dropped.
  QPointer<AuthPinScreenController> screen_;
};

}  // namespace

// The initialisation order matters twice. The base class is built first, so *bloc is read before
// std::move empties the parameter, and message_ takes services_.clock, so services_ has to stay
// declared above message_ in the class.
AuthPinScreenController::AuthPinScreenController(std::shared_ptr<AuthPinBloc> bloc, Services services,
                                                 QObject* parent)
    : BlocController(*bloc, parent),
      bloc_(std::move(bloc)),
      services_(std::move(services)),
      message_(services_.clock, kMessageMs, [this] { emit messageChanged(); }, kPinScreenClass) {
  if (services_.watchAppearance) services_.watchAppearance(this, [this] { emit stateChanged(); });
  bloc_->pinScreenOpened();
  // A synchronisation that went on without this page (the kiosk a restart
  // reopened took its place) applied no interface; without one the sign-in
  // would open the main edition's pages half loaded.
  if (services_.uiCompleted && !services_.uiCompleted()) bloc_->add(AuthPinApplyAppThemeEvent{});
}

AuthPinScreenController::~AuthPinScreenController() { bloc_->add(AuthPinReset{}); }

// The synchronisation flag is tested before the status, so a state that carries both the flag and
// an error shows the synchronisation, not the error view.
AuthPinScreenController::View AuthPinScreenController::view() const {
  const AuthPinState& state = bloc_->state();
  if (state.ongoingFullDataSync) return View::FullSync;
  if (state.status == AuthPinStatus::error) return View::Error;
  return View::Layout;
}

// Without an edition lookup the main edition decides. The Velmar page leaves the switch and shares
// the final return with any value the switch does not know.
AuthPinScreenController::Layout AuthPinScreenController::layout() const {
  switch ((services_.edition ? services_.edition() : mainEdition()).pin.page) {
    case EditionPinPage::quenda:
      return Layout::Quenda;
    case EditionPinPage::vantor:
      return Layout::Vantor;
    case EditionPinPage::dravon:
      return Layout::Dravon;
    case EditionPinPage::velmar:
      break;
  }
  return Layout::Velmar;
}

AuthPinScreenController::Body AuthPinScreenController::velmarBody() const {
  switch (velmarPinBody(bloc_->state(), bloc_->salesPointId())) {
    case VelmarPinBody::loading:
      return Body::Loading;
    case VelmarPinBody::chooseMenu:
      return Body::ChooseMenu;
    case VelmarPinBody::pinPad:
      return Body::PinPad;
    case VelmarPinBody::signedIn:
      return Body::SignedIn;
  }
  return Body::Loading;
}

QString AuthPinScreenController::errorText() const { return bloc_->state().exception.value_or(QString()); }

QString AuthPinScreenController::salesPointName() const { return bloc_->state().sAPName; }

// A state without a point gives an empty URL.
QString AuthPinScreenController::logoUrl() const {
  const std::optional<SAutomatedPoint>& point = bloc_->state().sPoint;
  return point ? point->logo_image_url : QString();
}

QString AuthPinScreenController::backgroundUrl() const { return bloc_->state().backgroundUrl; }

QString AuthPinScreenController::workplaceName() const {
  return services_.workplaceName ? services_.workplaceName() : QString();
}

QString AuthPinScreenController::clockTimePattern() const {
  return (services_.dateTimeFormat ? services_.dateTimeFormat() : VenueDateTimeFormat()).timePattern();
}

QString AuthPinScreenController::clockDatePattern() const {
  return (services_.dateTimeFormat ? services_.dateTimeFormat() : VenueDateTimeFormat()).datePattern();
}

bool AuthPinScreenController::quickAccessShown() const {
  return pinQuickAccessShown(bloc_->state(), services_.quickAccessPin ? services_.quickAccessPin() : QString());
}

bool AuthPinScreenController::employeeMode() const { return bloc_->state().status == AuthPinStatus::login; }

bool AuthPinScreenController::light() const { return services_.light ? services_.light() : true; }

// A missing store and a missing key both read as an empty string, which pinLastWorkModeStep()
// takes as "no id".
QString AuthPinScreenController::pref(const char* key) const {
  if (!services_.read) return QString();
  return services_.read(QString::fromLatin1(key)).value_or(QString());
}

// The quick-access argument is left empty because no Control maps to
// PinControl::dravonQuickAccess, the one case that reads it.
void AuthPinScreenController::submit(Control control, const QString& typed) {
  std::optional<EventPinSubmitted> event = pinSubmission(pinScreenControlOf(control), typed, QString());
  if (!event) return;
  // Must be read before the event is moved away on the next line. It is true after a Quenda
  // submission and false after the other controls; askToOpenShift() picks it up if the machine
  // answers that the shift is closed.
  reloadTablesOnOpenShift_ = event->reloadTables;
  bloc_->add(std::move(*event));
}

// An empty quick-access PIN makes pinSubmission() return nothing, so no event reaches the machine.
void AuthPinScreenController::quickAccess() {
  const QString pin = services_.quickAccessPin ? services_.quickAccessPin() : QString();
  std::optional<EventPinSubmitted> event = pinSubmission(PinControl::dravonQuickAccess, QString(), pin);
  if (event) bloc_->add(std::move(*event));
}

void AuthPinScreenController::tryAgain() { bloc_->add(EventSynced{true}); }

void AuthPinScreenController::openSupport() {
  if (services_.openSupport) services_.openSupport();
}

void AuthPinScreenController::back() {
  if (services_.signOut) services_.signOut();
}

// Does nothing when the sheet is already closed. After a swipe, a later closeStatusMessage state
// likewise finds the flag false and sends no second signal.
void AuthPinScreenController::dismissStatusSheet() {
  if (!statusSheetOpen_) return;
  statusSheetOpen_ = false;
  emit statusSheetChanged();
}

void AuthPinScreenController::openDrawer() {
  if (SideDrawer* drawer = services_.drawer ? services_.drawer() : nullptr) openWatchedDrawer(*drawer);
}

// The operator's closing of the drawer puts the screen back to its PIN pad
// and forgets whoever signed in: a drawer opened again from here asks for a
// PIN anew.
void AuthPinScreenController::openWatchedDrawer(SideDrawer& drawer) {
  // The drawer can report its closing after this screen has been destroyed, so the callback holds
  // a guarded pointer rather than a bare this.
  QPointer<AuthPinScreenController> self(this);
  drawer.openWatched([self] {
    if (self) self->drawerClosed();
  });
}

void AuthPinScreenController::drawerClosed() {
  const auto known = [](const std::optional<QString>& id) { return id && !id->isEmpty(); };
  // Both ids must be present and non-empty. With a sales point "5" and an empty workplace id, for
  // example, closing the drawer adds no reset.
  if (known(bloc_->salesPointId()) && known(bloc_->workplaceId())) bloc_->add(AuthPinReset{});
}

void AuthPinScreenController::dravonLayoutShown() {
  // Passing this as the context object also cancels the queued call if the screen is destroyed
  // before the event loop reaches it.
  QMetaObject::invokeMethod(this, [this] { bloc_->add(EventCheckPin{}); }, Qt::QueuedConnection);
}

// One sink is made on the first call and shared by the pads attached later. An object of neither
// pad type, or null, fails both casts and is left alone.
void AuthPinScreenController::attachPad(QObject* pad) {
  if (!padSink_) padSink_ = std::make_shared<AuthPinScreenPadSink>(this);
  if (auto* form = qobject_cast<AccessPinFormState*>(pad)) form->setSink(padSink_);
  if (auto* vantor = qobject_cast<VantorPinPadState*>(pad)) {
    vantor->setSink(padSink_);
    vantor->setClockTimeRight(&kPinScreenClockKeyOpen);
  }
}

// Only the type and the PIN are taken over; the event's other fields keep their defaults.
void AuthPinScreenController::padSubmitted(const PinSubmission& submission) {
  EventPinSubmitted event;
  event.type = submission.type;
  event.pin = submission.pin;
  bloc_->add(std::move(event));
}

void AuthPinScreenController::refresh() { react(bloc_->state()); }

void AuthPinScreenController::react(const AuthPinState& state) {
  // May be null, so the cases below test it before navigating. The coroutine lambdas capture this
  // pointer and not the controller, because a replacement can dispose of the screen while its
  // coroutine is still running.
  Navigator* navigator = services_.navigator;
  switch (state.status) {
    case AuthPinStatus::showKiosk:
      // A kiosk mode stored by an earlier run opens only when the kiosk has
      // a screen; otherwise the PIN page stays, rather than a start page no
      // one can leave.
      if (navigator && navigator->opensScreen(QLatin1String(KioskNewStartRouteArgs::kRoute)))
        spawnGuarded([navigator] { return navigator->replace(routeTo(KioskNewStartRouteArgs{})); },
                     lcDisplayPin(), kPinScreenClass, QStringLiteral("showKiosk"));
      break;
    case AuthPinStatus::showCustomerScreen:
      if (navigator) spawnGuarded([navigator] { return navigator->replace(routeTo(CustomerScreenPage{})); },
                                  lcDisplayPin(), kPinScreenClass, QStringLiteral("showCustomerScreen"));
      break;
    // This page is pushed rather than put in place of the PIN page. When the route has no screen,
    // nothing happens and the PIN page stays.
    case AuthPinStatus::showReadyScreen:
      if (navigator && navigator->opensScreen(QLatin1String(OrderReadyPage::kRoute)))
        navigator->push(OrderReadyPage{});
      break;
    case AuthPinStatus::loginByClock:
      if (navigator) {
        spawnGuarded([navigator] { return navigator->replace(routeTo(ClockTimeRouteArgs{.fromPinScreen = true})); },
                     lcDisplayPin(), kPinScreenClass, QStringLiteral("loginByClock"));
      }
      break;
    case AuthPinStatus::loginWithDialog:
      askToOpenShift(state.pin.value_or(QString()));
      break;
    case AuthPinStatus::showPaymentEpiIdDialog:
      showEpiIdDialog();
      break;
    case AuthPinStatus::closeStatusMessage:
      // The signal is sent only for a sheet that is really open. Its text is left as it was; the
      // next showStatusMessage overwrites it.
      if (statusSheetOpen_) {
        statusSheetOpen_ = false;
        emit statusSheetChanged();
      }
      break;
    case AuthPinStatus::showStatusMessage:
      // Signals even when the sheet is already open, since a progress message that follows another
      // changes only the text.
      statusSheetOpen_ = true;
      statusSheetText_ = state.statusMessage.value_or(QString());
      emit statusSheetChanged();
      break;
    case AuthPinStatus::login: {
      // Guards the start of the coroutine; followLogin() makes its own check after its first wait.
      QPointer<AuthPinScreenController> self(this);
      spawnGuarded(
          [self]() -> QCoro::Task<> {
            if (self) co_await self->followLogin();
          },
          lcDisplayPin(), kPinScreenClass, QStringLiteral("login"));
      break;
    }
    case AuthPinStatus::failure:
      // A failure without text shows nothing. With text, it stays 6000 ms while the server is away
      // and 1000 ms otherwise, also when there is no serverAway callback.
      if (state.exception && !state.exception->isEmpty()) {
        message_.show(*state.exception,
                      services_.serverAway && services_.serverAway() ? kServerAwayMessageMs : kMessageMs);
      }
      break;
    case AuthPinStatus::serverDifferenceTime:
      // Unlike a plain failure, this state raises an alert even without text of its own: a missing
      // or empty exception falls back to the localised sentence.
      showAlert(state.exception && !state.exception->isEmpty() ? *state.exception
                                                               : pinScreenText(u"authPinServerTimeDifferent"));
      break;
    case AuthPinStatus::applyTheme:
      if (services_.applyTheme) services_.applyTheme(state.modeInterface.value_or(QStringLiteral("0")), state.appBrightness);
      break;
    // Nothing to start here: these states show through getters such as view() and velmarBody(),
    // which read the status themselves.
    case AuthPinStatus::initial:
    case AuthPinStatus::loading:
    case AuthPinStatus::error:
      break;
  }
}

// Applies the employee's language first, then asks pinLoginStep() where the login leads, so the
// page that opens comes up after the language change has finished.
QCoro::Task<> AuthPinScreenController::followLogin() {
  QPointer<AuthPinScreenController> self(this);
  if (services_.setEmployeeLocale) co_await services_.setEmployeeLocale();
  // The screen may have gone during the wait; reading services_ past this point would then touch a
  // destroyed object.
  if (!self) co_return;
  // No callback counts as not loaded, which makes pinLoginStep() choose the last work mode
  // whatever the edition's home is.
  const bool completed = services_.uiCompleted && services_.uiCompleted();
  const Edition& edition = services_.edition ? services_.edition() : mainEdition();
  const PinScreenStep step = pinLoginStep(edition, completed);
  qCDebug(lcDisplayPin) << "signed in; the interface loaded:" << completed;
  // This kind only says that the stored mode has to be looked up. take() ignores it, so it has to
  // be resolved before going there.
  if (step.kind == PinScreenStep::Kind::lastWorkMode) {
    co_await openLastWorkMode();
    co_return;
  }
  co_await take(step);
}

// Reads the work mode stored for the signed-in employee, turns it into a step and carries it out.
// An exception on the way, including one from the navigation, is logged here and does not reach
// followLogin().
QCoro::Task<> AuthPinScreenController::openLastWorkMode() {
  QPointer<AuthPinScreenController> self(this);
  std::exception_ptr error;
  try {
    const std::optional<QString> employee =
        services_.currentEmployeeId ? services_.currentEmployeeId() : std::nullopt;
    std::optional<QString> stored;
    // The key is made per employee: id "12" reads "lastNavigate12". Without an employee or a store
    // the value stays empty, and the drawer is chosen if either terminal id is set.
    if (employee && services_.read) stored = services_.read(QStringLiteral("lastNavigate") + *employee);
    PinScreenStep step = pinLastWorkModeStep(pref("apid"), pref("wpid"), stored);
    // A stored work mode whose page has no screen is not reopened: the
    // drawer opens as for a first start.
    Navigator* navigator = services_.navigator;
    if (step.kind == PinScreenStep::Kind::replace && step.page && navigator &&
        !navigator->opensScreen(step.page->name)) {
      // The same ids go in again without a stored mode. At least one is non-empty, or the first
      // call would not have produced a replace step, so the result here is the drawer.
      step = pinLastWorkModeStep(pref("apid"), pref("wpid"), std::nullopt);
    }
    co_await take(step);
  } catch (...) {
    // A coroutine cannot co_await inside a catch handler, so the exception is carried out of it
    // and logged below.
    error = std::current_exception();
  }
  if (!error) co_return;
  qCWarning(lcDisplayPin).noquote() << "the last work mode did not open:" << ExceptionUtils::describe(error);
  co_await ExceptionUtils::logRuntime(error, QString(), kPinScreenClass, QStringLiteral("getLastRoute"));
}

// Carries out one step: navigate or open the drawer, then reset the sign-in if the step asks for
// it. The step is taken by value so that it lives in the coroutine frame while the navigation is
// awaited.
QCoro::Task<> AuthPinScreenController::take(PinScreenStep step) {
  // The machine outlives this screen: the reset goes to it even once a
  // replacement has disposed of the screen.
  std::shared_ptr<AuthPinBloc> bloc = bloc_;
  Navigator* navigator = services_.navigator;
  switch (step.kind) {
    case PinScreenStep::Kind::nothing:
    case PinScreenStep::Kind::lastWorkMode:
      co_return;
    case PinScreenStep::Kind::openDrawer: {
      SideDrawer* drawer = services_.drawer ? services_.drawer() : nullptr;
      if (!drawer) {
        qCWarning(lcDisplayPin) << "no side drawer to open after the sign-in";
        co_return;
      }
      qCDebug(lcDisplayPin) << "no work mode to reopen: the side drawer opens";
      // Returning from this case skips the reset at the end, so the employee stays signed in while
      // the drawer is used. The reset follows in drawerClosed(), once the operator closes it.
      openWatchedDrawer(*drawer);
      co_return;
    }
    case PinScreenStep::Kind::replace:
      if (navigator && step.page) co_await navigator->replace(*step.page);
      break;
    case PinScreenStep::Kind::push:
      if (navigator && step.page) navigator->push(*step.page);
      break;
  }
  // Runs only after an awaited replacement has finished. Among the steps built by the rules that
  // navigate, the kiosk is the one with reset switched off.
  if (step.reset) bloc->add(AuthPinReset{});
}

void AuthPinScreenController::askToOpenShift(QString pin) {
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (!host) return;
  // The callback captures the machine weakly and no pointer to the screen. OK therefore still
  // works if the screen has gone, and an open question does not keep the machine alive.
  std::weak_ptr<AuthPinBloc> machine = bloc_;
  // The sign-in that found the shift closed is submitted again: it keeps its
  // request to reload the tables, or the Quenda tables screen it opens (which
  // leaves that load to the sign-in) stays empty.
  const bool reloadTables = reloadTablesOnOpenShift_;
  auto openShift = [machine, pin, reloadTables] {
    std::shared_ptr<AuthPinBloc> bloc = machine.lock();
    if (!bloc) return;
    EventPinSubmitted again;
    again.type = AuthPinType::login;
    again.pin = pin;
    // Marks the repeated login as confirmed, which sets it apart from the first attempt with the
    // same PIN.
    again.openShift = true;
    again.reloadTables = reloadTables;
    bloc->add(std::move(again));
  };
  host->raise(std::make_shared<KitConfirmDialog>(
      pinScreenText(u"orderOrderScreenButtonsOpenShift"), pinScreenText(u"orderOrderScreenHintsOpenShiftQuestion"),
      pinScreenText(u"orderListButtonsOk"), pinScreenText(u"buttonCancel"), std::move(openShift)));
}

void AuthPinScreenController::showAlert(const QString& text) {
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (!host) return;
  host->raise(std::make_shared<KitAlertDialog>(text, QString(), pinScreenText(u"orderListButtonsOk"), true));
}

void AuthPinScreenController::showEpiIdDialog() {
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (!host) return;
  // Held weakly for the same reason as in askToOpenShift(): the dialog neither needs the screen
  // nor extends the machine's life.
  std::weak_ptr<AuthPinBloc> machine = bloc_;
  host->raise(std::make_shared<AuthPinEpiIdDialog>([machine] {
    if (std::shared_ptr<AuthPinBloc> bloc = machine.lock()) bloc->add(AuthPinInitializePaymentDevicesEvent{});
  }));
}
