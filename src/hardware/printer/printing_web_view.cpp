#include "hardware/printer/printing_web_view.h"

QCoro::Task<std::optional<QByteArray>> PrintingWebView::handle(QString) { co_return std::nullopt; }
