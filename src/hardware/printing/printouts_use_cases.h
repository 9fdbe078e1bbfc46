#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/print_queue.h"

class DBRepository;
class GetLocalPrinters;
class GetLocalWorkplace;

// The task filters of the printouts list.
enum class PrinterTask { all, failed, printed, removed };

namespace PrintoutConditions {
// The condition of a task, none for every row. "Printed" and "Failed" compare
// with the result the dispatch writes after a good print.
std::optional<QString> forTask(PrinterTask task);
// The failed, live jobs of one workplace, as the notifications list them;
// none for a workplace id that is not a whole number.
std::optional<QString> failedOfWorkplace(const QString& wpId);
}  // namespace PrintoutConditions

// The rows of the server's print queue with their local printer and
// workplace name.
class GetRemotePrintouts {
 public:
  GetRemotePrintouts(std::shared_ptr<DBRepository> repository, std::shared_ptr<GetLocalPrinters> printers,
                     std::shared_ptr<GetLocalWorkplace> workplaces);

  QCoro::Task<std::vector<PrintQueue>> handle(std::optional<QString> condition, std::optional<int> limit = {});
  // The row with its stored picture and text; empty for an id that is not a
  // whole number.
  QCoro::Task<std::vector<PrintQueue>> getPrintDataImage(QString id);
  // The sales point of a workplace, none when it is not known here.
  QCoro::Task<std::optional<QString>> salesPointOf(QString wpId);

 private:
  std::shared_ptr<DBRepository> repository_;
  std::shared_ptr<GetLocalPrinters> printers_;
  std::shared_ptr<GetLocalWorkplace> workplaces_;
};

// Changes one row; false when the server did not answer "success". Never throws.
class UpdateRemoteSinglePrintout {
 public:
  explicit UpdateRemoteSinglePrintout(std::shared_ptr<DBRepository> repository);
  QCoro::Task<bool> handle(Json values, QString id);

 private:
  std::shared_ptr<DBRepository> repository_;
};

// Changes many rows with the same values in one request; nothing is sent
// without ids or values. A failure reaches the caller.
class UpdateRemotePrintouts {
 public:
  explicit UpdateRemotePrintouts(std::shared_ptr<DBRepository> repository);
  QCoro::Task<> handle(Json values, QStringList ids);

 private:
  std::shared_ptr<DBRepository> repository_;
};
