#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/channels/channel_value.h"
#include "platform/channels/standard_message_codec.h"

class QLocalSocket;

// The native side of the vendor SDK channels, on a local socket of its own
// name: it reads the frames of LocalSocketMessenger, decodes each message with
// the channel's codec, records it and answers from its script. A channel or
// method without a script answers "no handler".
class ScriptedChannelPeer {
 public:
  struct Call {
    QString channel;
    QString method;          // empty on a message channel
    ChannelValue arguments;  // the message itself on a message channel
    QByteArray bytes;        // the message as it arrived
  };
  // What a method answers: a value, a platform error, nothing at all (the
  // call is never answered), or no handler.
  struct Reply {
    enum class Kind { value, error, silence, unhandled };
    Kind kind = Kind::value;
    ChannelValue value;
    QString code;
    std::optional<QString> message;

    static Reply of(ChannelValue value) { return Reply{Kind::value, std::move(value), {}, {}}; }
    static Reply failure(QString code, std::optional<QString> message) {
      return Reply{Kind::error, {}, std::move(code), std::move(message)};
    }
    static Reply silence() { return Reply{Kind::silence, {}, {}, {}}; }
    static Reply unhandled() { return Reply{Kind::unhandled, {}, {}, {}}; }
  };
  using MethodScript = std::function<Reply(const Call&)>;
  // A message channel's script answers the reply value (none: no handler).
  using MessageScript = std::function<std::optional<ChannelValue>(const Call&)>;

  ScriptedChannelPeer();
  ~ScriptedChannelPeer();

  QString serverName() const { return server_.serverName(); }

  void onMethod(const QString& channel, const QString& method, MethodScript script);
  void answer(const QString& channel, const QString& method, ChannelValue value);
  void onMessage(const QString& channel, const StandardMessageCodec& codec, MessageScript script);

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> callsOn(const QString& channel) const;
  // "method" per call of the method channels, in arrival order.
  std::vector<QString> methodNames() const;
  bool waitForCalls(std::size_t count, int timeoutMs = 5000);

 private:
  void accept();
  void read(QLocalSocket* socket);
  QByteArray handle(const QString& channel, const QByteArray& message, bool* handled, bool* silent);

  QLocalServer server_;
  std::map<QLocalSocket*, QByteArray> buffers_;
  std::map<std::pair<QString, QString>, MethodScript> methods_;
  std::map<QString, std::pair<const StandardMessageCodec*, MessageScript>> messages_;
  std::vector<Call> calls_;
};
