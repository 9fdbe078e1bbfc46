#pragma once

#include "display/tips/order_tips_bloc.h"
#include "domain/payment/terminal_bloc.h"

// What the one terminal payment state machine and each tips screen's state
// machine are made with.
TerminalBloc::Services terminalBlocServices();

// Kept apart from the terminal's services so that linking the terminal
// flow does not pull in the tips and receipt screens.
std::function<QCoro::Task<std::optional<SClient>>(QString)> clientLookup();
OrderTipsBloc::Services orderTipsBlocServices();
