#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/channels/channel_value.h"

class BinaryMessenger;

enum class StarPortType { LAN, USB };

// One printer found by a discovery.
struct PortInfo {
  std::optional<QString> macAddress;
  std::optional<QString> modelName;
  std::optional<QString> portName;
};

// What the Star plug-in answers to a status query or a print. The default,
// used whenever no answer comes, is an offline printer.
struct PrinterResponseStatus {
  bool offline = true;
  bool coverOpen = false;
  bool cutterError = false;
  bool receiptPaperEmpty = false;
  std::optional<QString> errorMessage;
  bool isSuccess = false;
  bool overTemp = false;
  std::optional<QString> infoMessage;
  std::optional<QString> modelName;
  std::optional<QString> firmwareVersion;

  static PrinterResponseStatus fromMap(const ChannelValue& map);
  ChannelValue toMap() const;
  QString toJson() const;
  QString toString() const;
  friend bool operator==(const PrinterResponseStatus&, const PrinterResponseStatus&) = default;
};

// The commands of one Star job, sent in order.
class PrintCommands {
 public:
  void appendBitmapText(const QString& text, int fontSize);
  void appendBitmapByteArray(const QByteArray& picture, bool bothScale = true,
                             std::optional<QString> alignment = std::nullopt);
  void appendCutPaper();
  void openCashDrawer();

  const ChannelList& commands() const { return commands_; }

 private:
  ChannelList commands_;
};

// The channel of the Star printer plug-in: discovery, status and print.
class StarPrnt {
 public:
  static constexpr char kChannel[] = "velmar/star_prnt";
  static constexpr char kEmulation[] = "StarGraphic";

  struct Options {
    int discoveryTimeoutMs = 15000;
    int printTimeoutMs = 60000;
  };

  explicit StarPrnt(std::shared_ptr<BinaryMessenger> messenger);
  StarPrnt(std::shared_ptr<BinaryMessenger> messenger, Options options);

  // An answer that is no list finds no printers.
  QCoro::Task<std::vector<PortInfo>> portDiscovery(StarPortType type);
  // Throws when the plug-in does not answer within `timeoutMs`.
  QCoro::Task<PrinterResponseStatus> getStatus(QString portName, int timeoutMs);
  QCoro::Task<PrinterResponseStatus> sendCommands(QString portName, PrintCommands commands);

  static QString emulationFor() { return QString::fromLatin1(kEmulation); }

 private:
  QCoro::Task<ChannelValue> invoke(QString method, ChannelValue arguments, int timeoutMs);

  std::shared_ptr<BinaryMessenger> messenger_;
  Options options_;
};
