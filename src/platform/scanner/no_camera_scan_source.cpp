/*
 * Gives each caller a source of its own to keep.
 */
#include "platform/scanner/no_camera_scan_source.h"

std::unique_ptr<ScanSource> NoCameraScanSourceFactory::create() { return std::make_unique<NoCameraScanSource>(); }
