#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"
#include "data/models/print_queue.h"

// One notification of `s_notifications`, left by a sales point, workplace or
// employee for another. `mark_deleted` "1" means it has been read.
struct SNotification {
  std::optional<QString> id;
  std::optional<QString> idout;
  std::optional<QString> idlink;
  std::optional<QString> parentid;
  std::optional<QString> isgroup;
  std::optional<QString> name;
  std::optional<QString> fromApId;
  std::optional<QString> toApId;
  std::optional<QString> fromWpId;
  std::optional<QString> toWpId;
  std::optional<QString> fromEmployeeId;
  std::optional<QString> toEmployeeId;
  std::optional<QString> msg;
  std::optional<QString> dt;
  std::optional<QString> markDeleted;
  std::optional<QString> dtedit;
  std::optional<QString> tableName;
  std::optional<QString> tableRowId;

  static constexpr const char* table = "s_notifications";

  virtual ~SNotification() = default;

  // Every column as its text form ("null" when missing).
  static SNotification fromJson(const Json& row);
  // Every field unchanged, an absent one as null.
  Json toJson() const;
};

// A failed print job shown as a notification: its last result is the title,
// its document kind the message and its start time the time.
struct SNotificationFailedPrintouts : SNotification {
  PrintQueue printJob;

  static SNotificationFailedPrintouts fromPrintJob(const PrintQueue& job);
};

// Which notifications a read returns: those addressed to the given sales
// point, workplace and employee (a row with no addressee in a column is for
// everyone), read or unread as asked. The newest come first.
struct NotificationFilter {
  std::optional<QString> apId;
  std::optional<QString> wpId;
  std::optional<QString> employeeId;
  bool unreadOnly = false;
  int limit = 100;
};
