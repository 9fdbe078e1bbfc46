#include "hardware/printer/printer_valor.h"

#include "core/errors/exception_utils.h"
#include "hardware/printer/line_markers.h"
#include "core/json/json.h"
#include "hardware/printer/app_printer_functions.h"
#include "platform/channels/method_channel.h"

namespace {

const QString kClass = QStringLiteral("PrinterValor");
const QString& kPrintTimePlaceholder = LineMarkers::kPrintTime;
constexpr int kTimeoutMs = 30000;

}  // namespace

PrinterValor::PrinterValor(std::shared_ptr<BinaryMessenger> messenger,
                           std::function<QString()> printedDateTime)
    : messenger_(std::move(messenger)), printedDateTime_(std::move(printedDateTime)) {}

QCoro::Task<> PrinterValor::call(QString method, ChannelValue arguments) {
  MethodChannel channel(QString::fromLatin1(kChannel), messenger_, kTimeoutMs);
  co_await channel.invokeMethod(method, std::move(arguments));
}

QCoro::Task<bool> PrinterValor::print(std::optional<QByteArray> picture, QStringList lines, QString fontSize,
                                      std::optional<AppPrinterPaperSize> paperSize) {
  const double size = json::toDouble(fontSize.trimmed(), 1.0);
  ChannelValue sdkType = channelMap({{"giftCardType", 2}});
  co_await call(QStringLiteral("initializeSdk"), std::move(sdkType));
  co_await call(QStringLiteral("initPrinter"));
  const auto drawImage = [this](QByteArray png) {
    return call(QStringLiteral("drawImage"), channelMap({{"image", std::move(png)}}));
  };
  if (picture) {
    if (const auto decoded = PrintImage::decodePng(*picture)) {
      for (const PrintImage& strip : AppPrinterFunctions::cutImage(*decoded, paperSize)) {
        co_await drawImage(strip.encodePng());
      }
    }
  } else {
    for (int i = 0; i < 7; ++i) lines << QString(9, QLatin1Char(' '));
    for (QString w : lines) {
      LineMarkers::removeEmphasis(w, true);
      const bool bold = w.contains(QLatin1String("%b"));
      w.remove(QStringLiteral("%b"));
      if (w.contains(QLatin1String("&qrText"))) continue;
      if (w.contains(QLatin1String("&qrData"))) {
        const QByteArray qr =
            QByteArray::fromBase64(w.remove(QStringLiteral("&qrData")).trimmed().toLatin1());
        if (!qr.isEmpty()) co_await drawImage(qr);
        continue;
      }
      if (w.contains(QLatin1String("&logoImg"))) {
        if (auto logo = AppPrinterFunctions::getImageFile(w.remove(QStringLiteral("&logoImg")).trimmed(),
                                                          paperSize)) {
          co_await drawImage(logo->encodePng());
        }
        continue;
      }
      if (w.contains(kPrintTimePlaceholder) && printedDateTime_)
        w.replace(kPrintTimePlaceholder, printedDateTime_());
      const QStringList parts = w.split(QLatin1Char(';'));
      if (parts.size() == 2) {
        ChannelValue twoTexts =
            channelMap({{"leftText", parts[0]}, {"rightText", parts[1]}, {"textSize", size}, {"bold", bold}});
        co_await call(QStringLiteral("drawTwoText"), std::move(twoTexts));
      } else if (parts.size() == 3) {
        ChannelValue threeTexts = channelMap({{"leftText", parts[0]},
                                              {"centerText", parts[1]},
                                              {"rightText", parts[2]},
                                              {"textSize", size},
                                              {"bold", bold}});
        co_await call(QStringLiteral("drawThreeText"), std::move(threeTexts));
      } else {
        ChannelValue oneText =
            channelMap({{"text", w}, {"textSize", size}, {"bold", bold}, {"align", "CENTER"}});
        co_await call(QStringLiteral("drawText"), std::move(oneText));
      }
    }
  }
  std::exception_ptr failure;
  try {
    co_await call(QStringLiteral("startPrint"));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return true;
  co_await ExceptionUtils::logRuntime(failure, QString(), kClass, QStringLiteral("printValor"));
  co_return false;
}
