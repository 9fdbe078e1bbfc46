#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <optional>

// One message of the status bar, with the kind of a snack bar.
struct StatusBarInfoMessage {
  enum class Type { success, error, info, warning };

  QString message;
  Type type = Type::success;

  static StatusBarInfoMessage success() { return {QStringLiteral("success"), Type::success}; }
  static StatusBarInfoMessage error() { return {QStringLiteral("error"), Type::error}; }
  bool isError() const { return type == Type::error; }
  bool operator==(const StatusBarInfoMessage&) const = default;
};

// The socket connection indicator: the status bar shows the error badge
// while it holds the error value. Listeners hear only of changes.
class StatusNotifier : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool error READ isError NOTIFY changed)

 public:
  static StatusNotifier& instance();

  const StatusBarInfoMessage& value() const { return value_; }
  bool isError() const { return value_.isError(); }
  void set(const StatusBarInfoMessage& value);
  void setError() { set(StatusBarInfoMessage::error()); }
  void setSuccess() { set(StatusBarInfoMessage::success()); }

  void resetForTests() { value_ = StatusBarInfoMessage::success(); }

 Q_SIGNALS:
  void changed();

 private:
  StatusNotifier() = default;
  StatusBarInfoMessage value_ = StatusBarInfoMessage::success();
};

// Set once an update has been downloaded: the status bar offers a restart.
// Nothing clears it while the application runs.
class StatusNotifierRestart : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool restartRequired READ restartRequired NOTIFY changed)

 public:
  static StatusNotifierRestart& instance();

  bool restartRequired() const { return restartRequired_; }
  void setRestartRequired();

  void resetForTests() { restartRequired_ = false; }

 Q_SIGNALS:
  void changed();

 private:
  StatusNotifierRestart() = default;
  bool restartRequired_ = false;
};

// The info channel of the status bar: forwarded bottom-bar texts and the
// texts of failed back-office calls. No screen listens to it yet, so only the
// latest few messages are kept for a listener that comes later.
class StatusBarInfoUtils : public QObject {
  Q_OBJECT

 public:
  static constexpr std::size_t kKept = 16;

  static StatusBarInfoUtils& instance();

  void publish(const StatusBarInfoMessage& message);
  const std::deque<StatusBarInfoMessage>& kept() const { return kept_; }

  void resetForTests() { kept_.clear(); }

 Q_SIGNALS:
  void published(const StatusBarInfoMessage& message);

 private:
  StatusBarInfoUtils() = default;
  std::deque<StatusBarInfoMessage> kept_;
};
