#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/logging/log_file.h"
#include "core/clock.h"
#include "core/fake_clock.h"

namespace {

Q_LOGGING_CATEGORY(lcLogFileTest, "velmar.test.logfile")

// What reached the handler that was in place before the file's.
QStringList& passedOn() {
  static QStringList messages;
  return messages;
}

void recordPassedOn(QtMsgType, const QMessageLogContext&, const QString& message) {
  passedOn() << message;
}

QStringList linesOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    Clock::install(clock);
    passedOn().clear();
    previous = qInstallMessageHandler(recordPassedOn);
  }
  void TearDown() override {
    LogFile::uninstall();
    qInstallMessageHandler(previous);
    Clock::install(nullptr);
  }

  QString logPath() const { return dir.filePath(QStringLiteral("logs/velmar-pos.log")); }

  QTemporaryDir dir;
  std::shared_ptr<FakeClock> clock =
      std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 3, 250)));
  QtMessageHandler previous = nullptr;
};

TEST_F(LogFileTest, EveryMessageIsALineWithItsTimeLevelAndCategorySecretsMaskedAndStillPassedOn) {
  ASSERT_TRUE(LogFile::install(logPath()));
  EXPECT_EQ(LogFile::path(), logPath());
  qDebug().noquote() << "debug line";
  qCInfo(lcLogFileTest).noquote() << "info line";
  qCWarning(lcLogFileTest).noquote() << R"(sign-in sent {"venue":"demo","password":"hunter2"})";
  qCritical().noquote() << "critical line";

  const QStringList lines = linesOf(logPath());
  ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
  EXPECT_EQ(lines[0], "2026-03-02 09:05:03.250 D default: debug line");
  EXPECT_EQ(lines[1], "2026-03-02 09:05:03.250 I velmar.test.logfile: info line");
  EXPECT_TRUE(lines[2].startsWith("2026-03-02 09:05:03.250 W velmar.test.logfile: sign-in sent "))
      << lines[2].toStdString();
  EXPECT_FALSE(lines[2].contains("hunter2")) << lines[2].toStdString();
  EXPECT_TRUE(lines[2].contains(R"("venue":"demo")"));
  EXPECT_EQ(lines[3], "2026-03-02 09:05:03.250 E default: critical line");
  // The console's handler still decides what it shows: it was given all four.
  EXPECT_EQ(passedOn().size(), 4);

  // After uninstalling, nothing more is written and the old handler is back.
  LogFile::uninstall();
  EXPECT_TRUE(LogFile::path().isEmpty());
  qWarning("after");
  EXPECT_EQ(linesOf(logPath()).size(), 4);
  EXPECT_EQ(passedOn().last(), "after");
}

TEST_F(LogFileTest, ARestartAppendsToTheLogItFinds) {
  ASSERT_TRUE(LogFile::install(logPath()));
  qWarning("first run");
  LogFile::uninstall();
  ASSERT_TRUE(LogFile::install(logPath()));
  qWarning("second run");
  const QStringList lines = linesOf(logPath());
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].endsWith("first run"));
  EXPECT_TRUE(lines[1].endsWith("second run"));
}

TEST_F(LogFileTest, AFullFileMovesUpAndOnlyTheNewestFilesAreKept) {
  ASSERT_TRUE(LogFile::install(logPath(), {200, 2}));
  // Each line is some 60 bytes: three fit in a file.
  for (int i = 0; i < 20; ++i) qWarning("line %02d of the log........", i);

  QStringList all;
  for (const QString& name : {logPath() + ".2", logPath() + ".1", logPath()}) {
    ASSERT_TRUE(QFile::exists(name)) << name.toStdString();
    EXPECT_LE(QFile(name).size(), 200) << name.toStdString();
    all << linesOf(name);
  }
  EXPECT_FALSE(QFile::exists(logPath() + ".3"));
  // The kept files hold the newest lines, oldest first, none lost between them.
  ASSERT_FALSE(all.isEmpty());
  EXPECT_TRUE(all.last().contains("line 19")) << all.last().toStdString();
  const int first = all.first().section("line ", 1).left(2).toInt();
  for (int i = 0; i < all.size(); ++i) {
    EXPECT_TRUE(all[i].contains(QString::asprintf("line %02d", first + i))) << all[i].toStdString();
  }
  EXPECT_GT(first, 0);
}

// The log, a rotated one and one found from an earlier run, is readable by
// this user alone.
TEST_F(LogFileTest, TheLogIsReadableByItsOwnerAlone) {
  QDir().mkpath(QFileInfo(logPath()).absolutePath());
  {
    QFile earlier(logPath());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.setPermissions(earlier.permissions() | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  }
  ASSERT_TRUE(LogFile::install(logPath(), {200, 1}));
  for (int i = 0; i < 10; ++i) qWarning("line %02d of the log........", i);
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  for (const QString& name : {logPath(), logPath() + ".1"}) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(QFile::exists(name));
    EXPECT_EQ(QFile(name).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
  }
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeLeavesTheConsoleAlone) {
  QFile blocker(dir.filePath(QStringLiteral("logs")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder would be
  blocker.close();
  EXPECT_FALSE(LogFile::install(logPath()));
  EXPECT_TRUE(LogFile::path().isEmpty());
  qWarning("still shown");
  EXPECT_EQ(passedOn().last(), "still shown");
}

// Secrets in each form they take in a message are masked; a line without one
// is written as it came.
TEST_F(LogFileTest, EveryFormOfSecretIsMaskedAndOtherLinesAreWrittenAsTheyCame) {
  ASSERT_TRUE(LogFile::install(logPath()));
  struct Case {
    const char* message;
    const char* secret;  // nullptr: the line is written unchanged
  };
  const Case cases[] = {
      {R"(sign-in sent {"venue":"demo","password":"hunter2"})", "hunter2"},
      {R"({"user":"ann","api_key":"k-123-xyz"})", "k-123-xyz"},
      {"GET /x?venue=1&token=abc123secret", "abc123secret"},
      {"Authorization: Bearer eyJhbGciOi.payload", "eyJhbGciOi.payload"},
      {"Authorization: Basic dXNlcjpwYXNz", "dXNlcjpwYXNz"},
      {"card 4111 1111 1111 1111 declined", "4111 1111 1111"},
      {"paid with 4111111111111111", "411111111111"},
      {R"(reply {"pin":"8841"})", "8841"},
      {R"({"p\u0061ssword":"s3cr3t"})", "s3cr3t"},
      {"order 1042 sent to the kitchen printer 192.168.1.20:9100", nullptr},
      {R"(reply {"status":"ok","items":3})", nullptr},
      {"total 12.50 for table 7, 3 lines", nullptr},
  };
  for (const Case& c : cases) qCInfo(lcLogFileTest).noquote() << c.message;
  LogFile::uninstall();
  const QStringList lines = linesOf(logPath());
  ASSERT_EQ(lines.size(), int(std::size(cases)));
  for (int i = 0; i < lines.size(); ++i) {
    const QString written = lines[i].section(QStringLiteral(": "), 1);
    SCOPED_TRACE(cases[i].message);
    if (cases[i].secret) {
      EXPECT_FALSE(written.contains(QLatin1String(cases[i].secret))) << written.toStdString();
      EXPECT_TRUE(written.contains(QLatin1String("***")) || written.contains(QLatin1String("1111")))
          << written.toStdString();
    } else {
      EXPECT_EQ(written, QLatin1String(cases[i].message));
    }
  }
}

// Debug and info lines wait (here longer than the test runs); a warning
// takes them to the disk at once, in their order, before anything else.
TEST_F(LogFileTest, AWarningReachesTheDiskAtOnceWithEveryLineBeforeIt) {
  ASSERT_TRUE(LogFile::install(logPath(), {.flushMs = 600'000}));
  qDebug("first");
  qCInfo(lcLogFileTest, "second");
  EXPECT_TRUE(linesOf(logPath()).isEmpty());
  qCWarning(lcLogFileTest, "third");
  const QStringList lines = linesOf(logPath());
  ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines[0].endsWith(" D default: first"));
  EXPECT_TRUE(lines[1].endsWith(" I velmar.test.logfile: second"));
  EXPECT_TRUE(lines[2].endsWith(" W velmar.test.logfile: third"));
  qCritical("fourth");
  EXPECT_EQ(linesOf(logPath()).size(), 4);
}

// A line that waits is written once its time is up, without another
// message or the log's end.
TEST_F(LogFileTest, AWaitingLineIsWrittenWhenItsTimeIsUp) {
  ASSERT_TRUE(LogFile::install(logPath(), {.flushMs = 20}));
  qCInfo(lcLogFileTest, "waits a moment");
  ASSERT_TRUE(QTest::qWaitFor([&] { return linesOf(logPath()).size() == 1; }, 5000));
  EXPECT_TRUE(linesOf(logPath()).first().endsWith("waits a moment"));
  qDebug("and another");
  ASSERT_TRUE(QTest::qWaitFor([&] { return linesOf(logPath()).size() == 2; }, 5000));
}

// The size is counted, lines that still wait in memory and a file found
// from an earlier run included: the caps hold while nothing is on the disk
// yet, and no line is lost between the files.
TEST_F(LogFileTest, TheCapCountsWaitingLinesAndTheFileFoundFromAnEarlierRun) {
  QDir().mkpath(QFileInfo(logPath()).absolutePath());
  {
    QFile earlier(logPath());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write(QByteArray(150, 'x') + '\n');
  }
  ASSERT_TRUE(LogFile::install(logPath(), {.maxBytes = 200, .keptFiles = 2, .flushMs = 600'000}));
  // Each line is 66 bytes: three fit in a file.
  for (int i = 0; i < 5; ++i) qCInfo(lcLogFileTest, "line %02d of the log", i);
  LogFile::uninstall();
  // The earlier file had no room for a line: it moved up before the first.
  ASSERT_TRUE(QFile::exists(logPath() + ".2"));
  EXPECT_EQ(QFile(logPath() + ".2").size(), 151);
  QStringList written;
  for (const QString& name : {logPath() + ".1", logPath()}) {
    EXPECT_LE(QFile(name).size(), 200) << name.toStdString();
    written << linesOf(name);
  }
  ASSERT_EQ(written.size(), 5) << written.join('\n').toStdString();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(written[i].endsWith(QString::asprintf("line %02d of the log", i)));
}

}  // namespace
