#pragma once

#include <QObject>
#include <QString>

// One message of the connection indicator on the status bar.
struct StatusBarInfoMessage {
  enum class Type { success, error };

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
