#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// One piece of a bridge job: lines of text, or an encoded picture.
struct PrintBridgeBlock {
  enum class Type { text, image };

  Type type = Type::text;
  QStringList lines;
  QByteArray image;
};

// A job as the bridge received it, for one printer of this computer.
struct PrintBridgeJob {
  QString printerName;
  QString paperSize;  // "mm80" or "mm58"
  QString fontSize;
  std::vector<PrintBridgeBlock> blocks;
};

// The printers of this computer as the bridge reaches them.
class PrintBridgeBackend {
 public:
  virtual ~PrintBridgeBackend() = default;

  virtual QStringList printerNames() const = 0;
  // False when the job did not reach the printer.
  virtual bool print(const PrintBridgeJob& job) = 0;
  // False when the printer has no drawer it can open.
  virtual bool openCashDrawer(const QString& printerName) = 0;
};
