/*
 * Translates between typed printer calls and the maps the Star plug-in exchanges over its method
 * channel. A caller collects a job in PrintCommands and passes it to sendCommands(), which sends
 * the list with the port name and emulation in a single call. All requests go through invoke(),
 * and the replies to status and print calls are both read by PrinterResponseStatus::fromMap(). The
 * map keys are the contract with the plug-in, so they must not be renamed along with the fields.
 */
#include "platform/star/star_prnt.h"

#include "platform/channels/method_channel.h"

namespace {

// The fallback also covers a value of the wrong type: a text "true" is not a bool and yields
// `missing`.
bool flag(const ChannelValue& map, const char* key, bool missing) {
  const ChannelValue& value = map.at(QString::fromLatin1(key));
  return value.is<bool>() ? value.as<bool>() : missing;
}

std::optional<QString> mapText(const ChannelValue& map, const char* key) {
  const ChannelValue& value = map.at(QString::fromLatin1(key));
  if (value.is<QString>()) return value.as<QString>();
  return std::nullopt;
}

// An absent text is written as a null value under its key, which mapText() reads back as absent.
ChannelValue optionalTextStarPrnt(const std::optional<QString>& value) { return value ? ChannelValue(*value) : ChannelValue(); }

QString shown(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString shown(const std::optional<QString>& value) { return value.value_or(QStringLiteral("null")); }

}  // namespace

PrinterResponseStatus PrinterResponseStatus::fromMap(const ChannelValue& map) {
  PrinterResponseStatus status;
  // The only flag that falls back to true: an answer that does not clearly say the printer is
  // online counts as offline. If "offline" holds the text "false", the result is still offline.
  status.offline = flag(map, "offline", true);
  status.coverOpen = flag(map, "coverOpen", false);
  status.cutterError = flag(map, "cutterError", false);
  status.receiptPaperEmpty = flag(map, "receiptPaperEmpty", false);
  // The keys mix several spellings, such as "error_message", "coverOpen" and "ModelName". toMap()
  // uses the same ones, so a status written by it and read here comes back equal.
  status.errorMessage = mapText(map, "error_message");
  status.isSuccess = flag(map, "is_success", false);
  status.overTemp = flag(map, "overTemp", false);
  status.infoMessage = mapText(map, "info_message");
  status.modelName = mapText(map, "ModelName");
  status.firmwareVersion = mapText(map, "FirmwareVersion");
  return status;
}

ChannelValue PrinterResponseStatus::toMap() const {
  return channelMap({{"offline", offline},
                     {"coverOpen", coverOpen},
                     {"cutterError", cutterError},
                     {"receiptPaperEmpty", receiptPaperEmpty},
                     {"error_message", optionalTextStarPrnt(errorMessage)},
                     {"is_success", isSuccess},
                     {"overTemp", overTemp},
                     {"info_message", optionalTextStarPrnt(infoMessage)},
                     {"ModelName", optionalTextStarPrnt(modelName)},
                     {"FirmwareVersion", optionalTextStarPrnt(firmwareVersion)}});
}

QString PrinterResponseStatus::toJson() const { return QString::fromStdString(toMap().toJson().dump()); }

// Prints the field names, not the channel keys: "errorMessage" here is "error_message" in toMap()
// and toJson(). An absent text appears as null.
QString PrinterResponseStatus::toString() const {
  return QStringLiteral("PrinterResponseStatus(offline: ") + shown(offline) + ", coverOpen: " + shown(coverOpen) +
         ", cutterError: " + shown(cutterError) + ", receiptPaperEmpty: " + shown(receiptPaperEmpty) +
         ", errorMessage: " + shown(errorMessage) + ", isSuccess: " + shown(isSuccess) + ", overTemp: " +
         shown(overTemp) + ", infoMessage: " + shown(infoMessage) + ", modelName: " + shown(modelName) +
         ", firmwareVersion: " + shown(firmwareVersion) + ")";
}

// A command is a map whose first entry names it and carries its main value, followed by its
// options. The text "Hi" in size 24 becomes appendBitmapText "Hi", bothScale true, diffusion true,
// fontSize 24.
void PrintCommands::appendBitmapText(const QString& text, int fontSize) {
  commands_.push_back(
      channelMap({{"appendBitmapText", text}, {"bothScale", true}, {"diffusion", true}, {"fontSize", fontSize}}));
}

void PrintCommands::appendBitmapByteArray(const QByteArray& picture, bool bothScale, std::optional<QString> alignment) {
  // The map is taken out of its ChannelValue so that an entry can still be added to it.
  ChannelMap map = channelMap({{"appendBitmapByteArray", picture},
                               {"bothScale", bothScale},
                               {"diffusion", true},
                               {"width", 576}})
                       .as<ChannelMap>();
  // Without an alignment the key is left out altogether, not sent as null.
  if (alignment) map.emplace_back(ChannelValue("alignment"), ChannelValue(*alignment));
  commands_.push_back(std::move(map));
}

void PrintCommands::appendCutPaper() { commands_.push_back(channelMap({{"appendCutPaper", "FullCut"}})); }

void PrintCommands::openCashDrawer() { commands_.push_back(channelMap({{"openCashDrawer", 1}})); }

StarPrnt::StarPrnt(std::shared_ptr<BinaryMessenger> messenger) : StarPrnt(std::move(messenger), Options()) {}

StarPrnt::StarPrnt(std::shared_ptr<BinaryMessenger> messenger, Options options)
    : messenger_(std::move(messenger)), options_(options) {}

// The time limit belongs to the channel object, so each call makes its own with the limit it
// needs. The object lives in this coroutine's frame until the answer is in.
QCoro::Task<ChannelValue> StarPrnt::invoke(QString method, ChannelValue arguments, int timeoutMs) {
  MethodChannel channel(QString::fromLatin1(kChannel), messenger_, timeoutMs);
  co_return co_await channel.invokeMethod(method, std::move(arguments));
}

QCoro::Task<std::vector<PortInfo>> StarPrnt::portDiscovery(StarPortType type) {
  const QString typeName = type == StarPortType::LAN ? QStringLiteral("LAN") : QStringLiteral("USB");
  ChannelValue arguments = channelMap({{"type", typeName}});
  const ChannelValue answer =
      co_await invoke(QStringLiteral("portDiscovery"), std::move(arguments), options_.discoveryTimeoutMs);
  std::vector<PortInfo> ports;
  if (!answer.is<ChannelList>()) co_return ports;
  for (const ChannelValue& entry : answer.as<ChannelList>()) {
    // A field the plug-in leaves out stays empty, and the printer is still listed, so callers must
    // check portName before using it.
    ports.push_back({.macAddress = mapText(entry, "macAddress"),
                     .modelName = mapText(entry, "modelName"),
                     .portName = mapText(entry, "portName")});
  }
  co_return ports;
}

// The caller sets the time limit here, while discovery and print take theirs from options_.
QCoro::Task<PrinterResponseStatus> StarPrnt::getStatus(QString portName, int timeoutMs) {
  ChannelValue arguments = channelMap({{"portName", portName}, {"emulation", emulationFor()}});
  const ChannelValue answer = co_await invoke(QStringLiteral("checkStatus"), std::move(arguments), timeoutMs);
  co_return PrinterResponseStatus::fromMap(answer);
}

// The commands travel in the order they were appended. A failure the plug-in reports in its answer
// comes back in the status, so callers have to look at isSuccess even when nothing is thrown.
QCoro::Task<PrinterResponseStatus> StarPrnt::sendCommands(QString portName, PrintCommands commands) {
  ChannelValue arguments =
      channelMap({{"portName", portName}, {"emulation", emulationFor()}, {"printCommands", commands.commands()}});
  const ChannelValue answer = co_await invoke(QStringLiteral("print"), std::move(arguments), options_.printTimeoutMs);
  co_return PrinterResponseStatus::fromMap(answer);
}
