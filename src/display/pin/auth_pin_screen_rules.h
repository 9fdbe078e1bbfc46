#pragma once

#include <QString>

#include <optional>

#include "core/layout/edition/edition.h"
#include "domain/auth_pin/auth_pin_events.h"
#include "domain/auth_pin/auth_pin_state.h"
#include "domain/navigation/page_route_info.h"

// The PIN screen's decisions, apart from any drawing: what each layout's
// controls submit, what the Velmar layout's body shows, where a signed-in
// employee goes, and the EPI ID dialog's check.

// The controls of the four layouts that submit a PIN.
enum class PinControl {
  velmarPad,          // the PIN pad's result key
  quendaSubmit,       // the calculator's submit
  vantorGo,           // "Go"
  vantorTimeclock,    // "Timeclock"
  dravonSubmit,       // the PIN entry form's submit
  dravonClockTime,    // the PIN entry form's clock-time key
  dravonQuickAccess,  // "Quick Access"
};

// What `control` submits for the typed text; none when it submits nothing
// (the quick-access button of a terminal without a quick-access PIN).
// "Timeclock" submits a clock-time PIN and leaves the decision to the PIN
// sign-in's clock gate, which reads the rights of the PIN's own employee.
std::optional<EventPinSubmitted> pinSubmission(PinControl control, const QString& typed,
                                               const QString& quickAccessPin);

// The quick-access button is offered once the Dravon layout asked for it
// and only while the terminal holds a quick-access PIN.
bool pinQuickAccessShown(const AuthPinState& state, const QString& quickAccessPin);

// What the Velmar layout's body shows: once an employee has signed in, the
// pad gives way (to the drawer that opens over it) until the screen is reset.
enum class VelmarPinBody { loading, chooseMenu, pinPad, signedIn };
// `salesPointId` as the last synchronisation read it: none or empty before
// a synchronisation has found one.
VelmarPinBody velmarPinBody(const AuthPinState& state, const std::optional<QString>& salesPointId);

// One step of the PIN screen after a sign-in: open the layout's drawer, or
// put a page in place of the PIN screen (or on top of it), then send
// AuthPinReset when asked.
struct PinScreenStep {
  enum class Kind { nothing, openDrawer, replace, push, lastWorkMode };
  Kind kind = Kind::nothing;
  std::optional<PageRouteInfo> page;
  bool reset = false;
};

// The employee's stored work mode ("lastNavigate" + the employee's id); both
// ids empty means the terminal is not placed yet and nothing happens.
PinScreenStep pinLastWorkModeStep(const QString& apid, const QString& wpid, const std::optional<QString>& stored);

// Where a `login` leads by edition; `uiCompleted` is the interface state
// machine's completed status. `lastWorkMode` means the step above.
PinScreenStep pinLoginStep(const Edition& edition, bool uiCompleted);

// The EPI ID dialog's field check: the message key of the failure, or none.
std::optional<QString> epiIdProblem(const QString& text);
// The field takes at most this many characters.
constexpr int kEpiIdLength = 10;
