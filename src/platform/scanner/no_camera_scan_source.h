#pragma once

#include "platform/scanner/scan_source.h"

// This terminal has no camera scanner: the source says so and never
// reports a code.
class NoCameraScanSource : public ScanSource {
  Q_OBJECT

 public:
  using ScanSource::ScanSource;

  bool available() const override { return false; }
  void start() override {}
  void stop() override {}
  bool running() const override { return false; }
};

class NoCameraScanSourceFactory : public ScanSourceFactory {
  Q_OBJECT

 public:
  using ScanSourceFactory::ScanSourceFactory;

  std::unique_ptr<ScanSource> create() override;
};
