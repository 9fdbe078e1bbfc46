#pragma once

// The back-office table API and the typed back-office calls.
class DBRemoteSource {
 public:
  virtual ~DBRemoteSource() = default;
};
