#pragma once

// What a peer on the venue network may hold of a listener before it has
// shown that it is a terminal: how long a connection may take to complete
// its handshake or request, and how many such connections may wait at once.
// 64 is far above the number of terminals of one venue connecting at the same
// moment (each completes its request within milliseconds), and far below the
// usual descriptor limit of 1024 per process that the database, printers and
// back-office calls share.
struct ListenerLimits {
  int requestTimeoutMs = 10'000;
  int maxWaitingConnections = 64;
};
