/*
 * Plays the far end of a channel connection from scripts set by the test. Bytes from a socket
 * gather in that socket's buffer until `read()` can take whole frames from it; `handle()` decodes
 * each one, records it in `calls_` and runs the matching script. The result travels back under the
 * id of the request. Everything runs from Qt socket signals, so the event loop must turn for calls
 * to arrive.
 */
#include "support/scripted_channel_peer.h"

#include <QLocalSocket>
#include <QTest>
#include <QUuid>
#include <QtEndian>

#include "platform/channels/local_socket_messenger.h"
#include "platform/channels/method_channel.h"

ScriptedChannelPeer::ScriptedChannelPeer() {
  QObject::connect(&server_, &QLocalServer::newConnection, [this] { accept(); });
  // A fresh UUID in the name keeps peers that live at the same time from colliding.
  server_.listen(QStringLiteral("velmar-sdk-peer-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
}

ScriptedChannelPeer::~ScriptedChannelPeer() {
  // The sockets would report their closing to this half-destroyed peer.
  for (QLocalSocket* socket : server_.findChildren<QLocalSocket*>()) {
    QObject::disconnect(socket, nullptr, nullptr, nullptr);
    delete socket;
  }
  server_.close();
}

void ScriptedChannelPeer::onMethod(const QString& channel, const QString& method, MethodScript script) {
  methods_[{channel, method}] = std::move(script);
}

void ScriptedChannelPeer::answer(const QString& channel, const QString& method, ChannelValue value) {
  onMethod(channel, method, [value](const Call&) { return Reply::of(value); });
}

void ScriptedChannelPeer::onMessage(const QString& channel, const StandardMessageCodec& codec,
                                    MessageScript script) {
  // The codec is kept by address, so it must outlive its use by this peer.
  messages_[channel] = {&codec, std::move(script)};
}

std::vector<ScriptedChannelPeer::Call> ScriptedChannelPeer::callsOn(const QString& channel) const {
  std::vector<Call> out;
  for (const Call& call : calls_)
    if (call.channel == channel) out.push_back(call);
  return out;
}

std::vector<QString> ScriptedChannelPeer::methodNames() const {
  std::vector<QString> out;
  for (const Call& call : calls_)
    if (!call.method.isEmpty()) out.push_back(call.method);
  return out;
}

bool ScriptedChannelPeer::waitForCalls(std::size_t count, int timeoutMs) {
  // Waiting this way keeps processing events, which a peer on the same thread needs to receive
  // anything.
  return QTest::qWaitFor([&] { return calls_.size() >= count; }, timeoutMs);
}

void ScriptedChannelPeer::accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { read(socket); });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
      // The map is keyed by the socket's address, so the entry goes before the socket does; a
      // later socket at that address starts with an empty buffer.
      buffers_.erase(socket);
      socket->deleteLater();
    });
  }
}

void ScriptedChannelPeer::read(QLocalSocket* socket) {
  // Held by reference, so an incomplete frame stays here for the next `readyRead`.
  QByteArray& buffer = buffers_[socket];
  buffer.append(socket->readAll());
  while (const std::optional<QByteArray> frame = LocalSocketMessenger::takeFrame(buffer)) {
    const QByteArray& body = *frame;
    // A request is a 4-byte id, a 2-byte name length, the channel name and the message, integers
    // little-endian. With a 5-byte name the message starts at offset 11.
    const quint32 id = qFromLittleEndian<quint32>(body.constData());
    const quint16 nameLength = qFromLittleEndian<quint16>(body.constData() + 4);
    const QString channel = QString::fromUtf8(body.mid(6, nameLength));
    bool handled = false;
    bool silent = false;
    const QByteArray reply = handle(channel, body.mid(6 + nameLength), &handled, &silent);
    // Nothing is written, not even the handled flag, so the caller's request stays pending.
    if (silent) continue;
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(id, out.data());
    out.append(static_cast<char>(handled ? 1 : 0));
    out.append(reply);
    socket->write(LocalSocketMessenger::frame(out));
  }
}

QByteArray ScriptedChannelPeer::handle(const QString& channel, const QByteArray& message, bool* handled,
                                       bool* silent) {
  // A channel registered through `onMessage()` is looked up first, so method scripts on the same
  // name are not reached.
  if (const auto basic = messages_.find(channel); basic != messages_.end()) {
    const StandardMessageCodec& codec = *basic->second.first;
    calls_.push_back(Call{channel, QString(), codec.decodeMessage(message), message});
    const std::optional<ChannelValue> reply = basic->second.second(calls_.back());
    *handled = reply.has_value();
    return reply ? codec.encodeMessage(*reply) : QByteArray();
  }
  const StandardMethodCodec codec(MethodChannel::standardCodec());
  auto [method, arguments] = codec.decodeMethodCall(message);
  // Recorded before the script lookup, so calls without a script also show up in `calls()`.
  calls_.push_back(Call{channel, method, std::move(arguments), message});
  const auto script = methods_.find({channel, method});
  if (script == methods_.end()) return QByteArray();
  const Reply reply = script->second(calls_.back());
  switch (reply.kind) {
    case Reply::Kind::value:
      *handled = true;
      return codec.encodeSuccessEnvelope(reply.value);
    case Reply::Kind::error:
      *handled = true;
      return codec.encodeErrorEnvelope(reply.code, reply.message);
    case Reply::Kind::silence:
      *silent = true;
      return QByteArray();
    case Reply::Kind::unhandled:
      return QByteArray();
  }
  return QByteArray();
}
