#pragma once

#include <QString>

#include <optional>

// What an image upload gives: the stored image's address, or the error text.
struct ImageUploadResult {
  bool ok = false;
  QString value;  // the address when ok, the error text otherwise
};

// Named options of the remote table read ("/get").
struct GetTableOptions {
  std::optional<QString> condition;  // sent only when not empty
  std::optional<int> limit;
  std::optional<QString> sort;
  std::optional<QString> fields;
  bool inSync = false;          // base address and token of the synchronisation
  bool returnAllPages = false;  // pages 1 to "lastPage" follow page 0
};
