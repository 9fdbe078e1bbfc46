#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class DBRepository;
class SyncRepository;

// Helpers shared by the pulls of one table and of many.
namespace pull_watermark {

// `column` >= "<watermark>". The watermark comes from rows the server sent
// and goes back into SQL text, so only a plain date-time text is used; any
// other value gives no condition (the whole table is fetched).
std::optional<QString> condition(const QString& column, const std::optional<QString>& watermark);

}  // namespace pull_watermark

// The change time from which a table is asked for again during one pull.
// Change times are stamped by the back office, so one pulled row with a time
// that is no date, or that lies ahead of the back office's clock, would
// otherwise become the watermark and hide every later change of its table.
// Such rows stay stored; they only do not count. The back office's clock is
// asked for at most once, and only when a change time runs ahead of this
// terminal's own clock.
class PullWatermark {
 public:
  PullWatermark(std::shared_ptr<DBRepository> repository, std::shared_ptr<SyncRepository> sync);

  // The newest sound change time of the local table; none when it has none.
  QCoro::Task<std::optional<QString>> of(QString table);
  // True when the table's newest stored change time is not its watermark:
  // the back office, which compares its rows with that stored time, would
  // report the table as unchanged.
  QCoro::Task<bool> misleads(QString table);

 private:
  // The newest sound change time, given the newest stored one.
  QCoro::Task<std::optional<QString>> soundOf(QString table, std::optional<QString> stored);
  QCoro::Task<QString> backOfficeNow();

  std::shared_ptr<DBRepository> repository_;
  std::shared_ptr<SyncRepository> sync_;
  std::optional<QString> backOfficeNow_;
};
