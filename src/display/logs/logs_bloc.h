#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/models/z_log.h"

class GetLocalZLogs;

// Reads the whole error log.
struct EventLoad {};

using LogsEvent = std::variant<EventLoad>;

enum class LogsStatus { initial, loaded };

struct LogsState {
  LogsStatus status = LogsStatus::initial;
  // Absent until the first load; newest first.
  std::optional<std::vector<ZLog>> logs;

  bool operator==(const LogsState& other) const { return logs == other.logs; }
};

// The error log as the log screen lists it. Read only: nothing is uploaded
// or deleted from here. A read that fails leaves the state as it was.
//
// Lives per device: the application shell's screen factory makes it on the
// first opening of the log list and keeps it; each list's controller shares
// it.
class LogsBloc : public Bloc<LogsEvent, LogsState> {
 public:
  explicit LogsBloc(std::shared_ptr<GetLocalZLogs> getLocalZLogs, QObject* parent = nullptr);

  // Newest first by `date` read as a date-time; rows of which either has no
  // readable date keep their order against each other.
  static std::vector<ZLog> newestFirst(std::vector<ZLog> logs);

 private:
  QCoro::Task<> onLoad(const EventLoad& event, Emit& emitter);

  std::shared_ptr<GetLocalZLogs> getLocalZLogs_;
};
