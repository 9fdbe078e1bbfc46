#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "domain/auth/auth_bloc.h"

class ServiceRegistry;

// What the sign-in machine is made from in the terminal: the registry's use
// cases, the device's stored preferences, the back-office link and the
// session's holders.
AuthBloc::Services authMachineServices(ServiceRegistry& registry);

// Speaks the workplace's language through the root view's one localization;
// nothing while no root view is up.
std::function<QCoro::Task<>()> workplaceLanguage(ServiceRegistry& registry);
