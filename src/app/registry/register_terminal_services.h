#pragma once

#include "display/reciept_options/reciept_options_bloc.h"
#include "display/terminal/terminal_bloc.h"
#include "display/tips/order_tips_bloc.h"

// What the one terminal payment state machine and each tips screen's state
// machine, and the one receipt-options state machine, are made with.
TerminalBloc::Services terminalBlocServices();
OrderTipsBloc::Services orderTipsBlocServices();
RecieptOptionsBloc::Services recieptOptionsBlocServices();
