#include "domain/usecases/devices/get_local_printers.h"

#include <stdexcept>

#include "data/repositories/devices_repository.h"
#include "domain/usecases/settings/get_local_settings.h"

GetLocalPrinters::GetLocalPrinters(std::shared_ptr<DevicesRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SPrinter>> GetLocalPrinters::handle(QString customCondition) {
  const Rows rows = co_await repository_->getLocalTable(QString::fromLatin1(SPrinter::table), customCondition,
                                                        QStringLiteral("name"));
  std::vector<SPrinter> out;
  out.reserve(rows.size());
  for (const Row& row : rows) out.push_back(SPrinter::fromJson(row));
  co_return out;
}

QCoro::Task<std::optional<SPrinter>> GetLocalPrinters::getPrinterById(QString id) {
  co_return co_await repository_->getPrinterById(std::move(id));
}

GetLocalDefaultPrinters::GetLocalDefaultPrinters(std::shared_ptr<GetLocalPrinters> printers,
                                                 std::shared_ptr<GetLocalSettings> settings)
    : printers_(std::move(printers)), settings_(std::move(settings)) {}

QCoro::Task<std::vector<SPrinter>> GetLocalDefaultPrinters::handle(QString role) {
  std::vector<SPrinter> printers = co_await printers_->handle();
  const auto row = co_await settings_->getSettingByNameConfig(QStringLiteral("printers.settings"));
  if (!row || row->keyValue.isEmpty() || printers.empty()) co_return std::vector<SPrinter>{};
  const Json settings = Json::parse(json::utf8(row->keyValue));
  const std::string key = json::utf8(role);
  if (!settings.is_object()) throw std::invalid_argument("printers.settings is not an object");
  if (!settings.contains(key)) co_return std::vector<SPrinter>{};
  const Json& entries = settings[key];
  if (!entries.is_array()) throw std::invalid_argument("printers.settings role is not a list");
  std::vector<SPrinter> out;
  for (SPrinter& printer : printers) {
    const Json id = json::utf8(printer.id);
    for (const Json& entry : entries) {
      if (entry.is_object() && entry.contains("id") && entry["id"] == id) {
        out.push_back(std::move(printer));
        break;
      }
    }
  }
  co_return out;
}
