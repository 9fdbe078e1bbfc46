#include "display/barcode_scanner/barcode_scanner_logging.h"

Q_LOGGING_CATEGORY(lcDisplayBarcodeScanner, "velmar.display.barcode_scanner")
