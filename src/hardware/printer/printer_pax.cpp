#include "hardware/printer/printer_pax.h"

#include "core/errors/exception_utils.h"
#include "hardware/printer/line_markers.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/esc_pos_stream.h"
#include "platform/channels/method_channel.h"

namespace {

const QString kPrinterPaxClass = QStringLiteral("PrinterPax");
const QString& kPrinterPaxPrintTimePlaceholder = LineMarkers::kPrintTime;
constexpr int kPrinterPaxTimeoutMs = 30000;

}  // namespace

PrinterPax::PrinterPax(std::shared_ptr<BinaryMessenger> messenger, std::shared_ptr<Clock> clock,
                       std::function<QString()> printedDateTime)
    : messenger_(std::move(messenger)),
      clock_(std::move(clock)),
      printedDateTime_(std::move(printedDateTime)) {
  if (!clock_) clock_ = Clock::shared();
}

QCoro::Task<> PrinterPax::call(QString method, ChannelValue arguments) {
  MethodChannel channel(QString::fromLatin1(kChannel), messenger_, kPrinterPaxTimeoutMs);
  co_await channel.invokeMethod(method, std::move(arguments));
}

QCoro::Task<bool> PrinterPax::bindingPrinter() {
  std::exception_ptr failure;
  try {
    co_await call(QStringLiteral("init"));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return true;
  co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterPaxClass, QStringLiteral("bindingPrinter"));
  co_return false;
}

QCoro::Task<bool> PrinterPax::connect() {
  const bool bound = co_await bindingPrinter();
  if (bound) co_return true;
  co_await clock_->sleep(1000);
  const bool second = co_await bindingPrinter();
  co_return second;
}

QCoro::Task<bool> PrinterPax::print(std::optional<QByteArray> picture, QStringList lines,
                                    std::optional<AppPrinterPaperSize> paperSize) {
  const ChannelValue gray = channelMap({{"level", 3}});
  if (picture) {
    const auto decoded = PrintImage::decodePng(*picture);
    if (!decoded) co_return false;
    bool first = true;
    for (const PrintImage& strip : AppPrinterFunctions::cutImage(*decoded, paperSize)) {
      co_await call(QStringLiteral("init"));
      co_await call(QStringLiteral("setGray"), gray);
      ChannelValue stripBitmap = channelMap({{"bitmap", EscPosStream::bitImage(strip, first)}});
      co_await call(QStringLiteral("printBitmap"), std::move(stripBitmap));
      co_await call(QStringLiteral("start"));
      first = false;
    }
    co_return true;
  }
  const auto printStr = [this](const QStringList& pending) {
    return call(QStringLiteral("printStr"),
                channelMap({{"text", pending.join(QLatin1Char('\n'))}, {"charset", ChannelValue()}}));
  };
  co_await call(QStringLiteral("init"));
  co_await call(QStringLiteral("setGray"), gray);
  const QStringList twoLineFeeds(3, QString());
  QStringList pending;
  for (QString w : lines) {
    LineMarkers::removeEmphasis(w);
    if (w.contains(QLatin1String("&qrData"))) {
      const QByteArray qr = QByteArray::fromBase64(w.remove(QStringLiteral("&qrData")).trimmed().toLatin1());
      if (!PrintImage::decodePng(qr)) continue;
      if (!pending.isEmpty()) co_await printStr(pending);
      co_await printStr(twoLineFeeds);
      ChannelValue indentForQr = channelMap({{"indent", 120}});
      co_await call(QStringLiteral("leftIndents"), std::move(indentForQr));
      pending.clear();
      ChannelValue qrBitmap = channelMap({{"bitmap", qr}});
      co_await call(QStringLiteral("printBitmap"), std::move(qrBitmap));
      ChannelValue noIndent = channelMap({{"indent", 0}});
      co_await call(QStringLiteral("leftIndents"), std::move(noIndent));
      continue;
    }
    if (w.contains(kPrinterPaxPrintTimePlaceholder) && printedDateTime_)
      w = LineMarkers::withPrintedTime(std::move(w), printedDateTime_());
    if (w.contains(QLatin1String("&qrText"))) w.clear();
    if (!w.contains(QLatin1String("&logoImg")) && !w.isEmpty()) pending << w;
  }
  for (int i = 0; i < 5; ++i) pending << QString(9, QLatin1Char(' '));
  std::exception_ptr failure;
  try {
    co_await printStr(pending);
    co_await call(QStringLiteral("start"));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return true;
  co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterPaxClass, QStringLiteral("printPax"));
  co_return false;
}
