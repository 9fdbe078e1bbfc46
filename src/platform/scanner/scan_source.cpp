#include "platform/scanner/scan_source.h"
