#include "hardware/terminal/valor/valor_plugin.h"

#include "core/errors/exception_utils.h"
#include "core/json/json.h"
#include "hardware/printer/line_markers.h"
#include "hardware/terminal/provider_description.h"
#include "platform/valor/valor_plugin_platform.h"

namespace {

QString giftRequest(int giftCardType) {
  return json::dump(Json{{"giftCardType", giftCardType}});
}

}  // namespace

QCoro::Task<> ValorPlugin::logged(QString method, QString request, QString success,
                                  std::function<QCoro::Task<>()> call) {
  std::exception_ptr failure;
  try {
    co_await call();
  } catch (...) {
    failure = std::current_exception();
  }
  ApiRequest row;
  row.method = method;
  row.apiName = paymentProviders().find(AppTerminalTypeProvider::valorTerminal)->logName;
  row.request = request;
  row.response = json::utf8(success);
  row.status = QStringLiteral("success");
  if (failure) {
    row.response = json::utf8(ExceptionUtils::describe(failure));
    row.status = QStringLiteral("error");
  }
  co_await log_(std::move(row));
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> ValorPlugin::initializeSdk(int giftCardType) {
  // Built before the co_await: g++ 12 destroys a temporary callable there twice.
  std::function<QCoro::Task<>()> call = [this, giftCardType] {
    return platform_->initializeSdk(giftCardType);
  };
  co_await logged(QStringLiteral("initializeSdk"), giftRequest(giftCardType),
                  QStringLiteral("SDK initialized successfully"), std::move(call));
}

QCoro::Task<> ValorPlugin::loadConfig() {
  std::function<QCoro::Task<>()> call = [this] { return platform_->loadConfig(); };
  co_await logged(QStringLiteral("loadConfig"), QStringLiteral("{}"),
                  QStringLiteral("Configuration loaded successfully"), std::move(call));
}

QCoro::Task<> ValorPlugin::startSdkService() {
  std::function<QCoro::Task<>()> call = [this] { return platform_->startSdkService(); };
  co_await logged(QStringLiteral("startSdkService"), QStringLiteral("{}"),
                  QStringLiteral("Service started successfully"), std::move(call));
}

QCoro::Task<> ValorUtils::init() {
  if (isValorDevice_) co_await initializeSdk();
}

QCoro::Task<> ValorUtils::initializeSdk() {
  ValorPlugin plugin(platform_, log_);
  std::exception_ptr failure;
  try {
    co_await plugin.initializeSdk(ValorPluginPlatform::kGiftCardType);
    co_await plugin.loadConfig();
    co_await plugin.startSdkService();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  LogOptions options;
  options.disableDialog = true;
  co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("ValorUtils"),
                                      QStringLiteral("initializeSdk"), options);
}

QCoro::Task<> ValorPrinter::initPrinter() {
  co_await platform_->initializeSdk(ValorPluginPlatform::kGiftCardType);
  co_await platform_->initPrinter();
}

QCoro::Task<> ValorPrinter::drawText(QString text, bool bold, double textSize) {
  co_await platform_->drawText(text, textSize, bold);
}

QCoro::Task<int> ValorPrinter::drawTwoText(QString leftText, QString rightText, bool bold, double textSize) {
  co_return co_await platform_->drawTwoText(leftText, rightText, textSize, bold);
}

QCoro::Task<int> ValorPrinter::drawThreeText(QString leftText, QString centerText, QString rightText,
                                             bool bold, double textSize) {
  co_return co_await platform_->drawThreeText(leftText, centerText, rightText, textSize, bold);
}

QCoro::Task<int> ValorPrinter::drawImage(QByteArray image) {
  co_return co_await platform_->drawImage(image);
}

QCoro::Task<> ValorPrinter::startPrint() {
  co_await platform_->startPrint();
}

QCoro::Task<> ValorPrinter::printTicket(std::vector<TicketItem> items, double textSize) {
  co_await initPrinter();
  for (const TicketItem& item : items) {
    if (const auto* image = std::get_if<QByteArray>(&item)) {
      co_await drawImage(*image);
      continue;
    }
    // Only the markers themselves go: a "%" in the text, as in "10%off", stays.
    QString line = std::get<QString>(item);
    const bool bold = line.contains(QLatin1String("%b"));
    LineMarkers::removeEmphasis(line);
    const QStringList fields = line.split(u';');
    if (fields.size() == 4 || fields.size() == 5) {
      co_await drawTwoText(fields[0], fields[1], bold, textSize);
    } else if (fields.size() == 6) {
      co_await drawThreeText(fields[0], fields[1], fields[2], bold, textSize);
    } else if (fields.size() == 2) {
      co_await drawText(fields[0], bold, textSize);
    } else {
      co_await drawText(line, bold, textSize);
    }
  }
  const QString blank(9, u' ');
  for (int i = 0; i < 7; ++i) co_await drawText(blank, false, textSize);
  co_await startPrint();
}
