#pragma once

#include "domain/auth_pin/auth_pin_bloc.h"

// The PIN sign-in's state with only its status changed.
inline void emitAuthPinStatus(AuthPinBloc::Emit& emitter, AuthPinStatus status) {
  AuthPinState next = emitter.state();
  next.status = status;
  emitter(std::move(next));
}
