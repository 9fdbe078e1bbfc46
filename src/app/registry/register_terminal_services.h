#pragma once

#include "display/terminal/terminal_bloc.h"
#include "display/tips/order_tips_bloc.h"

// What the one terminal payment state machine and each tips screen's state
// machine are made with.
TerminalBloc::Services terminalBlocServices();
OrderTipsBloc::Services orderTipsBlocServices();
