#pragma once

// The events that a rejected token sends to the application-wide state
// machines. Each machine's event type list includes its event, and the
// machine implements ResetEventReceiver for it (data/sources/remote/session_reset.h).
struct AuthReset {};                  // terminal sign-in: sign the terminal out
struct AuthPinLogout {};              // employee PIN: reset rights and timers
struct OtherSettingsDispose {};       // other settings: empty state
struct AppearanceSettingsDispose {};  // appearance settings: initial state
struct TablesDisposeEvent {};         // tables: empty floor
struct OrderEventDisposed {};         // order: clear the order in progress
