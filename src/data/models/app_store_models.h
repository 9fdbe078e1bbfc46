#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

#include "core/json/json_fwd.h"

// One application the back office offers ("/appList", "/account/apps").
struct ApplicationModel {
  QString id;
  QString name;
  QString developerName;
  QString description;

  bool operator==(const ApplicationModel&) const = default;
  // "id", "name", "developer_name" are required texts; throws otherwise.
  static ApplicationModel fromJson(const Json& json);
};

// One row of the store's list.
struct ApplicationListRow {
  QString id;
  QString name;
  QString developerName;
  QString description;
  bool isInstalled = false;

  bool operator==(const ApplicationListRow&) const = default;
};

// One application in detail ("/getApp").
struct ApplicationModelExtended {
  QString id;
  QString name;
  QString description;
  QString developerName;
  QString domain;  // the address the mini app opens
  QString privacyLink;
  QString termsOfUseLink;
  std::optional<qint64> views;
  std::optional<qint64> installs;
  bool isInstalled = false;

  bool operator==(const ApplicationModelExtended&) const = default;
  // Every field but "description" is required in its type ("views" and
  // "installs" as text); throws otherwise.
  static ApplicationModelExtended fromJson(const Json& json);
};

// A failure of the store that the operator reads: a message key of the
// tables, or the back office's own message.
class AppStoreException : public std::exception {
 public:
  enum class Kind { loadError, installError, removeError, notFound, apiError };

  explicit AppStoreException(Kind kind, QString message = {});

  Kind kind() const { return kind_; }
  // The key of the text shown, empty for the back office's message.
  QString textKey() const;
  // The back office's "message" of an apiError.
  const QString& message() const { return message_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  Kind kind_;
  QString message_;
  std::string what_;
};
