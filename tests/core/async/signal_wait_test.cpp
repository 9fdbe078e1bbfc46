#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "core/async/signal_wait.h"

namespace signal_wait_test {

using std::chrono::milliseconds;

// Waits on `sender`'s name changes (a signal with an argument and Qt's
// private tag) `times` times over, noting each wake and whether it came
// from the signal; every wait starts as the one before has ended.
QCoro::Task<> waitTimes(QObject* sender, int times, milliseconds timeout, std::shared_ptr<std::vector<bool>> wakes) {
  QPointer<QObject> alive(sender);
  for (int i = 0; i < times; ++i)
    wakes->push_back(co_await signalWait(alive.data(), &QObject::objectNameChanged, timeout));
}

void rename(QObject& sender) { sender.setObjectName(sender.objectName() + QLatin1Char('x')); }

// Two emissions in one turn wake the waiter once, from the event loop; the
// one still posted reaches neither the ended wait nor the next one, which
// the next turn's emission wakes.
TEST(SignalWaitTest, EmissionsOfOneTurnWakeOnceAndNeverInsideTheEmission) {
  QObject sender;
  auto wakes = std::make_shared<std::vector<bool>>();
  waitTimes(&sender, 2, milliseconds(-1), wakes);
  rename(sender);
  rename(sender);
  EXPECT_TRUE(wakes->empty()) << "woken inside the emission";
  QTest::qWait(20);
  EXPECT_EQ(*wakes, std::vector<bool>({true}));
  rename(sender);
  QTest::qWait(20);
  EXPECT_EQ(*wakes, std::vector<bool>({true, true}));
}

// The timeout ends a wait the signal did not; a signal ends it before the
// timeout, which then wakes nothing; both in one turn wake it once.
TEST(SignalWaitTest, TheTimeoutAndTheSignalEachEndTheWaitOnce) {
  {
    QObject sender;
    auto wakes = std::make_shared<std::vector<bool>>();
    waitTimes(&sender, 1, milliseconds(10), wakes);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wakes->empty(); }, 2000));
    EXPECT_EQ(*wakes, std::vector<bool>({false})) << "no signal";
  }
  {
    QObject sender;
    auto wakes = std::make_shared<std::vector<bool>>();
    waitTimes(&sender, 1, milliseconds(20), wakes);
    rename(sender);
    QTest::qWait(60);
    EXPECT_EQ(*wakes, std::vector<bool>({true})) << "the signal first";
  }
  {
    QObject sender;
    auto wakes = std::make_shared<std::vector<bool>>();
    waitTimes(&sender, 1, milliseconds(0), wakes);
    rename(sender);
    rename(sender);
    QTest::qWait(20);
    EXPECT_EQ(wakes->size(), 1u) << "the signal and the timeout in one turn";
  }
}

// A sender gone before the wait cannot answer, nor one that goes during
// it: the wait ends at once, or once the event loop is back.
TEST(SignalWaitTest, AWaitOnASenderThatIsGoneEnds) {
  auto wakes = std::make_shared<std::vector<bool>>();
  QPointer<QObject> gone;
  {
    QObject sender;
    gone = &sender;
  }
  waitTimes(gone.data(), 1, milliseconds(-1), wakes);
  EXPECT_EQ(*wakes, std::vector<bool>({false})) << "gone before";

  wakes->clear();
  auto sender = std::make_unique<QObject>();
  waitTimes(sender.get(), 1, milliseconds(-1), wakes);
  sender.reset();
  EXPECT_TRUE(wakes->empty()) << "woken inside the sender's destruction";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !wakes->empty(); }, 2000));
  EXPECT_EQ(*wakes, std::vector<bool>({false})) << "gone during";
}

}  // namespace signal_wait_test
