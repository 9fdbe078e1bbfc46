#pragma once

#include "data/models/s_client.h"
#include "domain/payment/terminal_bloc.h"

// What the one terminal payment state machine is made with.
TerminalBloc::Services terminalBlocServices();

// A client of the local table by id, as the terminal flow and the tips
// screen read it.
std::function<QCoro::Task<std::optional<SClient>>(QString)> clientLookup();
