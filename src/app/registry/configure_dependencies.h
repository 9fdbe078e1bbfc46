#pragma once

#include <qcoro/qcorotask.h>

// Fills the service registry, then brings up what must run before the first
// screen: the preference cache, the keyboard and first-launch markers and,
// on the venue's server terminal, the local servers. Called once, by main.
QCoro::Task<> configureDependencies();

// Registers every service without starting anything (tests use it alone).
void registerServices();

// "first_launch": "true" when absent or empty (the first start on this
// device) and when a signed-in device still waits for the full pull its
// sign-in asked for; otherwise "false".
QCoro::Task<> isFirstLaunch();
