#pragma once

// The registry's name for the local source of reference data; the one
// implementation is DBLocalSourceImpl.
class DBLocalSource {
 public:
  virtual ~DBLocalSource() = default;
};
