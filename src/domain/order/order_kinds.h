#pragma once

// Where the order being edited comes from.
enum class OrderType {
  local,   // created on this terminal, not stored yet
  remote,  // loaded from the server
};

// Whether the next save adds the order or updates it.
enum class OrderOperationType { create, update };
