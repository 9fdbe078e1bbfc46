#include "hardware/printer/printing_web_view.h"

QCoro::Task<std::optional<QByteArray>> PrintingWebView::handle(QString) {
  co_return std::nullopt;
}

QCoro::Task<std::variant<QByteArray, PrinterStatus>> PrintingWebView::picture(QString page,
                                                                              QString printerName) {
  std::optional<QByteArray> bytes;
  if (!page.isEmpty()) bytes = co_await handle(std::move(page));
  if (!bytes || bytes->isEmpty())
    co_return PrinterStatus{PrinterStatusType::imageEmpty, std::move(printerName)};
  co_return *bytes;
}
