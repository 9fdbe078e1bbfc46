#pragma once

#include "display/reciept_options/reciept_options_bloc.h"

// What the one receipt-options state machine is made with. A file of its
// own, so that a program showing the receipt step links none of the other
// screens' state machines.
RecieptOptionsBloc::Services recieptOptionsBlocServices();
