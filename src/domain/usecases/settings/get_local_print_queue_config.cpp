/*
 * Reads one settings row, parses its text as JSON and builds the config from it, with a wrapper
 * that turns exceptions into logged defaults.
 */
#include "domain/usecases/settings/get_local_print_queue_config.h"

#include <stdexcept>

#include "core/errors/logged.h"
#include "domain/usecases/settings/get_local_settings.h"

GetLocalPrintQueueConfig::GetLocalPrintQueueConfig(std::shared_ptr<GetLocalSettings> settings)
    : settings_(std::move(settings)) {}

QCoro::Task<PrintQueueConfig> GetLocalPrintQueueConfig::handle() {
  co_return co_await logged(
      QStringLiteral("PrintQueueConfig"), QStringLiteral("handle"), PrintQueueConfig{},
      [&]() -> QCoro::Task<PrintQueueConfig> {
        const auto row = co_await settings_->getSettingByNameConfig(QStringLiteral("print_queue_config"));
        // A missing row is an ordinary case, so it skips the error path.
        if (!row) co_return PrintQueueConfig{};
        const Json value = Json::parse(json::utf8(row->keyValue));
        // Valid JSON such as `[]` parses but still ends as the defaults.
        if (!value.is_object()) throw std::runtime_error("print_queue_config is not an object");
        co_return PrintQueueConfig::fromJson(value);
      });
}
