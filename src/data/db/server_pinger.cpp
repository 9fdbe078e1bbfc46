#include "data/db/server_pinger.h"

#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <qcoro/qcoroprocess.h>
#include <qcoro/qcorosignal.h>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/db/remote_db_constants.h"

PingStateNotifier& PingStateNotifier::instance() {
  static PingStateNotifier notifier;
  return notifier;
}

void PingStateNotifier::setNotWell(bool value) {
  if (notWell_ == value) return;
  notWell_ = value;
  Q_EMIT isNotWellChanged(value);
}

std::optional<int> SystemEchoProbe::parseReply(const QString& output) {
  static const QRegularExpression time(QStringLiteral("time[=<]([0-9]+(?:\\.[0-9]+)?) ?ms"));
  const QRegularExpressionMatch match = time.match(output);
  if (!match.hasMatch()) return std::nullopt;
  // Whole milliseconds, rounded down, as microseconds / 1000 would be.
  return static_cast<int>(match.captured(1).toDouble());
}

QCoro::Task<std::optional<int>> SystemEchoProbe::echo(QString host) {
  QProcess process;
  process.start(QStringLiteral("ping"), {QStringLiteral("-4"), QStringLiteral("-c"), QStringLiteral("1"),
                                          QStringLiteral("-W"), QStringLiteral("3"), QStringLiteral("-t"),
                                          QStringLiteral("255"), host});
  auto wrapped = qCoro(process);
  if (!co_await wrapped.waitForStarted(std::chrono::milliseconds(1000))) co_return std::nullopt;
  if (!co_await wrapped.waitForFinished(std::chrono::milliseconds(4000))) {
    process.kill();
    process.waitForFinished(500);
    co_return std::nullopt;
  }
  if (process.exitCode() != 0) co_return std::nullopt;
  co_return parseReply(QString::fromLocal8Bit(process.readAllStandardOutput()));
}

ServerPinger& ServerPinger::instance() {
  static ServerPinger pinger;
  return pinger;
}

ServerPinger::ServerPinger() : probe_(std::make_shared<SystemEchoProbe>()) {}

QString ServerPinger::hostOf(const QString& address) {
  const QString text = address.trimmed();
  if (text.contains(QLatin1String("://"))) return QUrl(text).host();
  // "name:port" or a bare name; an IPv6 address in brackets keeps its inside.
  if (text.startsWith(QLatin1Char('['))) return text.mid(1, text.indexOf(QLatin1Char(']')) - 1);
  return text.count(QLatin1Char(':')) == 1 ? text.section(QLatin1Char(':'), 0, 0) : text;
}

QString ServerPinger::host() const {
  if (!host_.isEmpty()) return host_;
  const SharedDB& prefs = SharedDB::instance();
  const QString venueHost = prefs.read(QStringLiteral("host")).value_or(QString());
  if (!venueHost.isEmpty() && !prefs.read(QStringLiteral("port")).value_or(QString()).isEmpty()) {
    const QString host = hostOf(venueHost);
    if (!host.isEmpty()) return host;
  }
  return hostOf(RemoteDBConstants::releaseRemoteDBEndpoint());
}

PingerState ServerPinger::rate(std::optional<int> reading, int threshold) {
  if (!reading) return PingerState{3000, true};
  return PingerState{*reading, threshold < *reading};
}

namespace {

// The value of this workplace's "server_ping" row, as GetLocalSettings reads it.
QCoro::Task<std::optional<QString>> serverPingSetting() {
  if (!LocalDB::instance().isOpen()) co_return std::nullopt;
  if (!co_await LocalDB::instance().checkTableIsExist(QStringLiteral("c_base_config"))) co_return std::nullopt;
  Json args = Json::array();
  args.push_back("server_ping");
  args.push_back(json::utf8(SharedDB::instance().read(QStringLiteral("wpid")).value_or(QString())));
  const Rows rows = co_await LocalDB::instance().rawQuery(
      QStringLiteral("SELECT key_value FROM c_base_config WHERE key_name=? AND wp_id=? AND mark_deleted=0"), args);
  if (rows.empty()) co_return std::nullopt;
  co_return json::text(rows.front(), "key_value");
}

}  // namespace

QCoro::Task<> ServerPinger::init() {
  std::optional<QString> value;
  try {
    value = co_await serverPingSetting();
  } catch (...) {
    value.reset();
  }
  bool ok = false;
  const int threshold = value ? value->trimmed().toInt(&ok) : 0;
  threshold_ = ok ? threshold : kDefaultThresholdMs;
  startPinging();
}

void ServerPinger::startPinging() {
  if (pinging_) return;
  pinging_ = true;
  const quint64 generation = ++generation_;
  spawnGuarded([this, generation]() { return pingRound(generation); }, QStringLiteral("ServerPinger"),
               QStringLiteral("_pingLoop"));
}

// One reading, then the next one after the interval: the pause is an alarm
// of the pinger's own, let go when pinging stops instead of sleeping on.
QCoro::Task<> ServerPinger::pingRound(quint64 generation) {
  std::shared_ptr<EchoProbe> probe = probe_;
  const std::optional<int> reply = co_await probe->echo(host());
  if (!pinging_ || generation != generation_) co_return;
  const PingerState state = rate(reply, threshold_);
  Q_EMIT reading(state);
  PingStateNotifier::instance().setNotWell(state.bad);
  if (!pinging_ || generation != generation_) co_return;
  nextPing_.set(Clock::instance(), kIntervalMs, [this, generation] {
    spawnGuarded([this, generation]() { return pingRound(generation); }, QStringLiteral("ServerPinger"),
                 QStringLiteral("_pingLoop"));
  });
}

QCoro::Task<PingerState> ServerPinger::nextReading() {
  const PingerState state = co_await qCoro(this, &ServerPinger::reading);
  co_return state;
}

void ServerPinger::resetForTests() {
  pinging_ = false;
  ++generation_;
  nextPing_.clear();
  threshold_ = kDefaultThresholdMs;
  host_.clear();
  probe_ = std::make_shared<SystemEchoProbe>();
  PingStateNotifier::instance().resetForTests();
}
