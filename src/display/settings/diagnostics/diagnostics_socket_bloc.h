#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"

class QWebSocket;

// The test connection of the diagnostics screen, apart from the terminal's
// own socket channel: it connects to the socket service with this terminal's
// account, sales point and workplace in the address and, once asked, sends a
// test message every 60 s of the clock.
//
//   status: initial ──connect──> loading ──open──> completed
//                                        └─closed/error──> failure
//   sendMessageStatus: initial ──tick──> sending ──> sent (every 60 s)
enum class DiagnosticsSocketStatus { initial, loading, completed, failure };
enum class DiagnosticsSocketSendMessageStatus { initial, sending, sent, failure };

struct DiagnosticsSocketState {
  DiagnosticsSocketStatus status = DiagnosticsSocketStatus::initial;
  DiagnosticsSocketSendMessageStatus sendMessageStatus = DiagnosticsSocketSendMessageStatus::initial;
  bool operator==(const DiagnosticsSocketState&) const = default;
};

struct DiagnosticsSocketConnectionEvent {};
struct DiagnosticsSocketMsgSendEvent {};
// The screen went: the test connection and its timer end with it.
struct DiagnosticsSocketCloseEvent {};
// What the client reports, tagged with the connection it belongs to, so that
// news of a replaced client changes nothing.
struct DiagnosticsSocketOpened {
  std::uint64_t connection = 0;
};
struct DiagnosticsSocketDropped {
  std::uint64_t connection = 0;
};
using DiagnosticsSocketEvent =
    std::variant<DiagnosticsSocketConnectionEvent, DiagnosticsSocketMsgSendEvent, DiagnosticsSocketCloseEvent,
                 DiagnosticsSocketOpened, DiagnosticsSocketDropped>;

class DiagnosticsSocketBloc : public Bloc<DiagnosticsSocketEvent, DiagnosticsSocketState> {
 public:
  static constexpr qint64 kMessageIntervalMs = 60'000;

  struct Services {
    // The account-level setting "websocket.url"; none without one.
    std::function<QCoro::Task<std::optional<QString>>()> websocketUrl;
    // The built-in secure socket address (with its port 8001) used without it.
    QString fallbackAddress;
    // The preferences "accid", "apid" and "wpid"; empty when missing.
    std::function<QString(const QString& key)> preference;
    // The signed-in employee's id; empty when nobody is signed in.
    std::function<QString()> employeeId;
  };

  explicit DiagnosticsSocketBloc(Services services, QObject* parent = nullptr);
  ~DiagnosticsSocketBloc() override;
  QString name() const override { return QStringLiteral("DiagnosticsSocketBloc"); }

  // The address the test client connects to: the base followed by the ids.
  static QString addressOf(const QString& base, const QString& accid, const QString& apid, const QString& wpid);
  // The test message, the ids written as stored, without quotes or spaces.
  static QString testMessage(const QString& accid, const QString& apid, const QString& wpid,
                             const QString& employeeId);
  // "server_ping" as a whole number; 1000 when missing or not one.
  static int syncLevelOf(const std::optional<QString>& serverPing);

  // The address the last connection was made to (tests, the log).
  QString address() const { return address_; }
  bool hasOpenClient() const;

 private:
  QCoro::Task<> connectClient(const DiagnosticsSocketConnectionEvent& event, Emit& emitter);
  QCoro::Task<> sendMessage(const DiagnosticsSocketMsgSendEvent& event, Emit& emitter);
  QCoro::Task<> closeClient(const DiagnosticsSocketCloseEvent& event, Emit& emitter);
  QCoro::Task<> opened(const DiagnosticsSocketOpened& event, Emit& emitter);
  QCoro::Task<> dropped(const DiagnosticsSocketDropped& event, Emit& emitter);
  QString id(const QString& key) const;
  void dropClient();

  Services services_;
  std::unique_ptr<QWebSocket> client_;
  QString address_;
  std::uint64_t connection_ = 0;
  // The one message timer: a newer send event or a close ends the older.
  std::uint64_t timer_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
