#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/formats/venue_date_time_format.h"
#include "core/layout/app_brightness.h"
#include "core/layout/edition/edition.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "display/pin/auth_pin_screen_rules.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/calculators/pin_submit_sink.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/timed_message.h"

class Clock;
class Navigator;
class SideDrawer;

// The PIN screen "/pin": the loading indicator of a full synchronisation,
// the error view of a failed one, otherwise the layout of the interface
// edition; and what each new state of the PIN sign-in leads to (the
// navigation, the open-shift question, the progress sheet, the messages).
//
// Lives per screen: made each time the page opens (the first opening of a
// terminal that has not synchronised in this run asks for the synchronisation) and
// resets the PIN sign-in when it goes. The machine lives as long as the
// application.
class AuthPinScreenController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the PIN sign-in machine")
  Q_PROPERTY(View view READ view NOTIFY stateChanged)
  // The edition's layout of the page.
  Q_PROPERTY(Layout layout READ layout NOTIFY stateChanged)
  Q_PROPERTY(Body velmarBody READ velmarBody NOTIFY stateChanged)
  // The failed synchronisation's text.
  Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
  Q_PROPERTY(QString salesPointName READ salesPointName NOTIFY stateChanged)
  Q_PROPERTY(QString logoUrl READ logoUrl NOTIFY stateChanged)
  Q_PROPERTY(QString backgroundUrl READ backgroundUrl NOTIFY stateChanged)
  Q_PROPERTY(QString workplaceName READ workplaceName NOTIFY stateChanged)
  // The venue's patterns for the Dravon clock's time and date.
  Q_PROPERTY(QString clockTimePattern READ clockTimePattern NOTIFY stateChanged)
  Q_PROPERTY(QString clockDatePattern READ clockDatePattern NOTIFY stateChanged)
  Q_PROPERTY(bool quickAccessShown READ quickAccessShown NOTIFY stateChanged)
  // The drawer shows the employee's entries once the employee is signed in.
  Q_PROPERTY(bool employeeMode READ employeeMode NOTIFY stateChanged)
  Q_PROPERTY(bool light READ light NOTIFY stateChanged)
  // The 1 s snack bar of a refusal.
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)
  Q_PROPERTY(bool statusSheetOpen READ statusSheetOpen NOTIFY statusSheetChanged)
  Q_PROPERTY(QString statusSheetText READ statusSheetText NOTIFY statusSheetChanged)

 public:
  enum class View { FullSync, Error, Layout };
  Q_ENUM(View)
  enum class Layout { Velmar, Quenda, Vantor, Dravon };
  Q_ENUM(Layout)
  enum class Body { Loading, ChooseMenu, PinPad, SignedIn };
  Q_ENUM(Body)
  // The layouts' controls, as PinControl.
  enum class Control { VelmarPad, QuendaSubmit, VantorGo, VantorTimeclock, DravonSubmit, DravonClockTime };
  Q_ENUM(Control)

  static constexpr qint64 kMessageMs = 1000;
  // While the server cannot be reached a failure says which server, why and
  // what that stops: a sentence that takes longer to read.
  static constexpr qint64 kServerAwayMessageMs = 6000;

  struct Services {
    Navigator* navigator = nullptr;
    // The side drawer of the layout on screen; null when none holds one.
    std::function<SideDrawer*()> drawer;
    KitDialogHostLookup dialogHost;
    std::shared_ptr<Clock> clock;
    // The terminal signs out: the sign-in screen follows.
    std::function<void()> signOut;
    // The interface state machine switches quietly to the edition and brightness.
    std::function<void(QString modeInterface, AppBrightness brightness)> applyTheme;
    // The interface state machine has loaded.
    std::function<bool()> uiCompleted;
    EditionLookup edition;
    std::function<bool()> light;
    // Calls back (for as long as the receiver lives) whenever the edition or
    // the brightness changes: a first sign-in learns them while the screen shows.
    std::function<void(QObject* receiver, std::function<void()> changed)> watchAppearance;
    // Opens the support dialog over the screen.
    std::function<void()> openSupport;
    // The signed-in employee's language.
    std::function<QCoro::Task<>()> setEmployeeLocale;
    // The preference store: a missing key reads as none.
    std::function<std::optional<QString>(const QString&)> read;
    std::function<std::optional<QString>()> currentEmployeeId;
    // The terminal's quick-access PIN; empty when it has none.
    std::function<QString()> quickAccessPin;
    // The name of the current workplace; empty without one.
    std::function<QString()> workplaceName;
    // The venue's date and time forms.
    std::function<VenueDateTimeFormat()> dateTimeFormat;
    // The server cannot be reached: a failure then stays kServerAwayMessageMs.
    std::function<bool()> serverAway;
  };

  AuthPinScreenController(std::shared_ptr<AuthPinBloc> bloc, Services services, QObject* parent = nullptr);
  ~AuthPinScreenController() override;

  View view() const;
  Layout layout() const;
  Body velmarBody() const;
  QString errorText() const;
  QString salesPointName() const;
  QString logoUrl() const;
  QString backgroundUrl() const;
  QString workplaceName() const;
  QString clockTimePattern() const;
  QString clockDatePattern() const;
  bool quickAccessShown() const;
  bool employeeMode() const;
  bool light() const;
  QString message() const { return message_.text(); }
  bool statusSheetOpen() const { return statusSheetOpen_; }
  QString statusSheetText() const { return statusSheetText_; }

  // A layout's control submits the typed text.
  Q_INVOKABLE void submit(Control control, const QString& typed);
  Q_INVOKABLE void quickAccess();
  Q_INVOKABLE void tryAgain();
  Q_INVOKABLE void openSupport();
  Q_INVOKABLE void back();
  // The user swiped the progress sheet away.
  Q_INVOKABLE void dismissStatusSheet();
  // The layout's menu button: the side drawer, in the form for the device
  // or for the signed-in employee.
  Q_INVOKABLE void openDrawer();
  // The layout's drawer closed: a placed terminal starts the PIN afresh.
  Q_INVOKABLE void drawerClosed();
  // The Dravon layout came up: it offers the quick access. The offer waits
  // for the page to finish showing the layout, whose visibility follows
  // this controller's state.
  Q_INVOKABLE void dravonLayoutShown();
  // A kit PIN pad of a layout (the Dravon PIN entry form, the Vantor pad)
  // hands its submissions here.
  Q_INVOKABLE void attachPad(QObject* pad);
  // What an attached pad submitted.
  void padSubmitted(const PinSubmission& submission);

  // What the screen does with a login, once the language is applied.
  QCoro::Task<> followLogin();
  QCoro::Task<> openLastWorkMode();

 signals:
  void messageChanged();
  void statusSheetChanged();

 protected:
  void refresh() override;

 private:
  void react(const AuthPinState& state);
  void openWatchedDrawer(SideDrawer& drawer);
  void askToOpenShift(QString pin);
  void showAlert(const QString& text);
  void showEpiIdDialog();
  QCoro::Task<> take(PinScreenStep step);
  QString pref(const char* key) const;

  std::shared_ptr<AuthPinBloc> bloc_;
  Services services_;
  std::shared_ptr<PinSubmitSink> padSink_;
  TimedMessage message_;
  bool reloadTablesOnOpenShift_ = false;  // the last submission's table reload
  bool statusSheetOpen_ = false;
  QString statusSheetText_;
};
