#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/l10n/app_localizations.h"
#include "domain/payment/terminal_data.h"
#include "hardware/terminal/sdk_channel_context.h"
#include "platform/channels/local_socket_messenger.h"
#include "support/scripted_channel_peer.h"

// A PAX or Sunmi device whose vendor SDK host is the scripted peer on a
// local socket: the providers' calls go through the real messenger and
// codecs. The request log is kept in memory.
class SdkChannelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    messenger = std::make_shared<LocalSocketMessenger>(peer.serverName());
    context = std::make_shared<SdkChannelContext>();
    context->messenger = messenger;
    context->facts.isPax = true;
    context->log = [rows = rows](ApiRequest row) -> QCoro::Task<> {
      rows->push_back(std::move(row));
      co_return;
    };
  }

  static TerminalData operation(TransactionType type, const char* provider, double mainAmt = 0) {
    SPaymentDevice device;
    device.id = QStringLiteral("41");
    device.typeProvider = QString::fromLatin1(provider);
    TerminalData data(device, type);
    data.mainAmt = mainAmt;
    AOrder order;
    order.dOrder.id = QStringLiteral("77");
    data.order = order;
    return data;
  }

  template <typename Source>
  TerminalResult run(Source& source) {
    std::optional<TerminalResult> result;
    std::exception_ptr failure;
    auto task = [](Source& s, std::optional<TerminalResult>* out,
                   std::exception_ptr* error) -> QCoro::Task<> {
      try {
        *out = co_await s.send();
      } catch (...) {
        *error = std::current_exception();
      }
    }(source, &result, &failure);
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value() || failure; }, 10'000));
    if (failure) std::rethrow_exception(failure);
    return result.value_or(TerminalResult{});
  }

  // A byte file beside the tests; VELMAR_WRITE_GOLDEN=1 writes it from `actual`.
  static QByteArray golden(const char* name, const QByteArray& actual) {
    // The compiler names this file relative to the build folder, the parent
    // of the test program's.
    const QString source = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/.."))
                               .filePath(QString::fromUtf8(__FILE__));
    const QString path =
        QFileInfo(source).dir().filePath(QStringLiteral("golden/") + QString::fromLatin1(name));
    QFile file(path);
    if (qEnvironmentVariableIntValue("VELMAR_WRITE_GOLDEN") == 1 && file.open(QIODevice::WriteOnly)) {
      file.write(actual);
      return actual;
    }
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
  }

  ScriptedChannelPeer peer;
  std::shared_ptr<LocalSocketMessenger> messenger;
  std::shared_ptr<SdkChannelContext> context;
  std::shared_ptr<std::vector<ApiRequest>> rows = std::make_shared<std::vector<ApiRequest>>();
};
