#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/fake_clock.h"
#include "hardware/printing/printer_lan_services.h"
#include "support/temp_profile.h"

namespace {

// A listener whose accept queue is full: a new connection is neither
// accepted nor refused, so its attempt only ends with the time-out.
class SilentListener {
 public:
  SilentListener(const char* address, quint16 port) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &where.sin_addr);
    bound_ = ::bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 && ::listen(listener_, 0) == 0;
    for (int& filler : fillers_) {
      filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(filler, reinterpret_cast<sockaddr*>(&where), sizeof where);
    }
  }
  ~SilentListener() {
    for (int filler : fillers_) ::close(filler);
    ::close(listener_);
  }
  bool bound() const { return bound_; }

 private:
  int listener_ = -1;
  int fillers_[2] = {-1, -1};
  bool bound_ = false;
};

class PrinterLanServicesTest : public TempProfile {};

TEST_F(PrinterLanServicesTest, ListsTheHostsThatAnswerWithinTheTimeOutOnly) {
  QTcpServer printer;
  ASSERT_TRUE(printer.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
  SilentListener late("127.0.0.2", printer.serverPort());
  ASSERT_TRUE(late.bound());

  auto clock = std::make_shared<FakeClock>();
  LanProbeOptions options{.clock = clock, .timeoutMs = 5000};
  bool done = false;
  std::optional<QStringList> found;
  const QStringList hosts{"127.0.0.2", "127.0.0.1", "127.0.0.3"};
  // The closure must outlive the coroutine, which reaches the captures through it.
  auto searching = [&]() -> QCoro::Task<> {
    found = co_await PrinterLanServices::getServersStream(hosts, printer.serverPort(), options);
    done = true;
  };
  auto search = searching();
  // The listening printer answers at once and the closed port refuses; the
  // full listener keeps its attempt open until the clock passes 5 s.
  QTest::qWait(300);
  EXPECT_FALSE(done);
  clock->advance(5000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  EXPECT_EQ(found, QStringList{"127.0.0.1"});
}

TEST_F(PrinterLanServicesTest, AScanWhoseHostsAllAnsweredLeavesNoTimerRunning) {
  QTcpServer printer;
  ASSERT_TRUE(printer.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
  auto clock = std::make_shared<FakeClock>();
  LanProbeOptions options{.clock = clock, .timeoutMs = 5000};
  bool done = false;
  auto searching = [&]() -> QCoro::Task<> {
    co_await PrinterLanServices::getServersStream(QStringList{"127.0.0.1", "127.0.0.3"}, printer.serverPort(), options);
    done = true;
  };
  auto search = searching();
  // One host answers, the other refuses: the scan ends before its limit.
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  EXPECT_EQ(clock->alarms(), 0);
  EXPECT_EQ(clock->sleepers(), 0);
}

TEST_F(PrinterLanServicesTest, EveryHostOfTheAdaptersNetworkIsTriedItsOwnIncluded) {
  const QStringList hosts = PrinterLanServices::networkHosts(QStringLiteral("10.0.0.200"));
  ASSERT_EQ(hosts.size(), 255);
  EXPECT_EQ(hosts.front(), "10.0.0.1");
  EXPECT_EQ(hosts.back(), "10.0.0.255");
  EXPECT_TRUE(hosts.contains("10.0.0.200"));
}

TEST_F(PrinterLanServicesTest, AdaptersAreTakenByTheirExactNames) {
  const auto interfaces = QNetworkInterface::allInterfaces();
  EXPECT_EQ(PrinterLanServices::getInterfaceIPAddress(interfaces, {QStringLiteral("lo")}), QStringList{"127.0.0.1"});
  EXPECT_TRUE(PrinterLanServices::getInterfaceIPAddress(interfaces, {QStringLiteral("LO"), QStringLiteral("lo 2")})
                  .isEmpty());
  // The search of the printers skips the loopback whatever the adapters are called.
  EXPECT_FALSE(PrinterLanServices::activeIPv4Addresses(interfaces).contains("127.0.0.1"));
}

TEST_F(PrinterLanServicesTest, TheSearchesCoverTheTunnelElseWlan0ElseTheFirstOtherInterface) {
  using I = std::vector<LanInterface>;
  struct Case {
    const char* name;
    I interfaces;
    std::optional<QString> address;
  };
  const std::vector<Case> cases = {
      {"the tunnel first", {{"eth0", "10.0.0.2"}, {"wlan0", "192.168.1.5"}, {"tun0", "10.8.0.3"}}, "10.8.0.3"},
      {"then wlan0", {{"eth0", "10.0.0.2"}, {"wlan0", "192.168.1.5"}}, "192.168.1.5"},
      {"then the first other", {{"lo", "127.0.0.1", false}, {"enp3s0", "10.0.0.2"}, {"eth1", "10.1.0.2"}}, "10.0.0.2"},
      {"an interface that is down is skipped", {{"tun0", "10.8.0.3", false}, {"eth0", "10.0.0.2"}}, "10.0.0.2"},
      {"nothing usable", {{"lo", "127.0.0.1", false}}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PrinterLanServices::preferredAddress(c.interfaces), c.address) << c.name;
}

TEST_F(PrinterLanServicesTest, AScanWithoutHostsCoversThePreferredInterfacesNetwork) {
  QTcpServer device;
  ASSERT_TRUE(device.listen(QHostAddress(QStringLiteral("127.0.76.7")), 0));
  LanProbeOptions options;
  options.interfaces = [] { return std::vector<LanInterface>{{"eth0", "127.0.76.1"}}; };
  const QStringList found = run(PrinterLanServices::onSearchServer(device.serverPort(), options));
  EXPECT_EQ(found, QStringList{"127.0.76.7"});
}

}  // namespace
