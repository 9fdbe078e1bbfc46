#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/alarm_slot.h"

// One reading of the connection to the back office.
struct PingerState {
  int timeMs = 3000;  // round trip; 3000 when no reply came
  bool bad = true;
};

// The application-wide "connection is not well" flag; listeners hear only
// of changes.
class PingStateNotifier : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isNotWell READ isNotWell NOTIFY isNotWellChanged)

 public:
  static PingStateNotifier& instance();
  bool isNotWell() const { return notWell_; }
  void setNotWell(bool value);
  void resetForTests() { notWell_ = false; }

 Q_SIGNALS:
  void isNotWellChanged(bool value);

 private:
  PingStateNotifier() = default;
  bool notWell_ = false;
};

// Sends one echo request to a host and answers the round trip in whole
// milliseconds, or none when no reply came.
class EchoProbe {
 public:
  virtual ~EchoProbe() = default;
  virtual QCoro::Task<std::optional<int>> echo(QString host) = 0;
};

// The system's ping facility: one IPv4 echo, 3000 ms reply time-out, TTL 255.
class SystemEchoProbe : public EchoProbe {
 public:
  QCoro::Task<std::optional<int>> echo(QString host) override;
  // The round trip of one reply line of the ping program ("time=12.7 ms").
  static std::optional<int> parseReply(const QString& output);
};

// Measures the connection to the server the terminal talks to every 3 s
// once started and
// publishes each reading, bad when there was no reply or the round trip
// exceeded the threshold (the setting "server_ping", 1000 ms by default).
class ServerPinger : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kIntervalMs = 3000;
  static constexpr int kDefaultThresholdMs = 1000;

  static ServerPinger& instance();

  // Reads the threshold from "server_ping" of this workplace, then starts.
  QCoro::Task<> init();
  // One loop at most; later calls do nothing.
  void startPinging();
  bool isPinging() const { return pinging_; }
  // True once started: readings are published on `reading`.
  bool hasStream() const { return pinging_; }
  // Completes with the next reading (the loop, once started, never stops).
  QCoro::Task<PingerState> nextReading();

  int threshold() const { return threshold_; }
  void setThreshold(int ms) { threshold_ = ms; }
  // Bad exactly when the threshold is smaller than the reading.
  static PingerState rate(std::optional<int> reading, int threshold);

  void setProbe(std::shared_ptr<EchoProbe> probe) { probe_ = std::move(probe); }
  // The host measured: the one the HTTP client was last pointed at (set
  // with the endpoint), else the venue server of the preferences ("host"
  // with "port"), else the back office's built-in host.
  void setHost(const QString& host) { host_ = host; }
  QString host() const;
  // The host part of a server address: "https://api.example/api/v1.9" and
  // "api.example:443" give "api.example"; a bare name or address stays.
  static QString hostOf(const QString& address);

  // Stops the loop and restores the defaults (tests).
  void resetForTests();

 Q_SIGNALS:
  void reading(PingerState state);

 private:
  ServerPinger();
  QCoro::Task<> pingRound(quint64 generation);

  QString host_;
  bool pinging_ = false;
  int threshold_ = kDefaultThresholdMs;
  quint64 generation_ = 0;
  AlarmSlot nextPing_;
  std::shared_ptr<EchoProbe> probe_;
};
