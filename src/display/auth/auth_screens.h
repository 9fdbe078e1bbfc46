#pragma once

#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "domain/auth/auth_bloc.h"
#include "display/auth/select_workplace_bloc.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class Clock;
class Navigator;
class SessionReset;


// What the sign-in's screens are built from; the shell fills it once.
struct AuthScreenServices {
  Navigator* navigator = nullptr;
  // The dialog host of the moment: the access list and the update question.
  KitDialogHostLookup dialogHost;
  // Times the snack bars; the process clock without one.
  std::shared_ptr<Clock> clock;
  // What the sign-in machine is made from, asked for when it is first made;
  // its update question and notice are the feature's own.
  std::function<AuthBloc::Services()> machine;
  // The same for the workplace choice; its hand-back is the feature's own.
  std::function<SelectWorkplaceBloc::Services()> workplaces;
  std::function<bool()> isServer;
  // The access PIN for the settings right, always asked; true when granted.
  std::function<QCoro::Task<bool>()> askSettingsAccess;
  std::function<void(QString code)> setLanguage;
  std::function<void(bool)> setRetrying;
  // Starts the terminal anew, so that an installed update takes effect.
  std::function<void()> restart;
  // Has the status bar offer the restart from now on.
  std::function<void()> restartRequired;
  // The back office took the login: a refusal shown before it is stale.
  std::function<void()> signInWentThrough;
  // The shell's move for each sign-in state that changes the stack.
  std::function<void(AuthDestination)> follow;
  // The bad-token sign-out, which the sign-in machine joins once it is made.
  SessionReset* sessionReset = nullptr;
};

// The sign-in machine the whole application shares, made at the first call.
using AuthMachine = std::function<std::shared_ptr<AuthBloc>()>;

// The sign-in page "/" and the workplace choice; answers the shared machine.
AuthMachine registerAuthScreens(ScreenRoutes& routes, AuthScreenServices services);

// What the sign-in reaches of the terminal, through the shell: the sign-in
// machine's services (the shell's sessions, databases and channels), the
// language, the restart and the status bar's offer of it, the status bar's refusal, the moves of the stack
// and the bad-token sign-out.
struct AuthLinks {
  std::function<AuthBloc::Services()> machine;
  std::function<void(QString code)> setLanguage;
  // Whether the offline state says that the terminal tries again by itself.
  std::function<void(bool)> setRetrying;
  std::function<void()> restart;
  std::function<void()> restartRequired;
  std::function<void()> signInWentThrough;
  std::function<void(AuthDestination)> follow;
  SessionReset* sessionReset = nullptr;
};

// What the workplace choice's machine is made from: the back office's
// workplaces and sales points and the sign-in's workplace call.
SelectWorkplaceBloc::Services authWorkplaceMachine(ScreenPorts& ports);

// The sign-in's services from the ports and its links.
AuthScreenServices authScreenServices(ScreenPorts& ports, AuthLinks links);

// Whether the back office has taken the login by this state.
bool authSignInWentThrough(const AuthState& state);

