#pragma once

#include <QLoggingCategory>

// "velmar.display.barcode_scanner": the camera scanner page's own
// messages: a page opened without a camera and the codes a scan hands over.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayBarcodeScanner)
