/*
 * Checks the cached text preferences against the file-backed store beneath them. Writes go through
 * the cache to the store, and a simulated restart followed by init shows what really reached the
 * disk. Some tests bypass the cache and write to the store directly, or delete its file, to see
 * which layer answers. The last one kills a writing process to check that the file stays whole.
 */
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "core/storage/preference_store.h"
#include "data/db/shared_db.h"
#include "support/temp_profile.h"

namespace {

class SharedDbTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    run(prefs.init());
  }
  QString file() const { return PreferenceStore::instance().path(); }
  SharedDB& prefs = SharedDB::instance();
};

TEST_F(SharedDbTest, ValuesSurviveARestart) {
  run(prefs.write("token", QStringLiteral("abc")));
  run(prefs.write("wpid", QStringLiteral("12")));
  run(prefs.remove("wpid"));
  restart();
  run(prefs.init());
  EXPECT_EQ(prefs.read("token"), QStringLiteral("abc"));
  EXPECT_FALSE(prefs.read("wpid").has_value());
}

TEST_F(SharedDbTest, TheStoreIsReadableOnlyByItsOwner) {
  run(prefs.write("token", QStringLiteral("secret")));
  const QFileDevice::Permissions perms = QFileInfo(file()).permissions();
  EXPECT_TRUE(perms & QFileDevice::ReadOwner);
  EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                        QFileDevice::WriteOther));
}

TEST_F(SharedDbTest, WritesOnlyWhatChanged) {
  run(prefs.write("login", QStringLiteral("bistro")));
  // The missing file serves as a probe: if it exists again after a write, the store was saved, and
  // if not, the cache absorbed the call.
  ASSERT_TRUE(QFile::remove(file()));
  // The cached value again: nothing reaches the store.
  run(prefs.write("login", QStringLiteral("bistro")));
  EXPECT_FALSE(QFile::exists(file()));
  // No value: neither written nor removed.
  run(prefs.write("login", std::nullopt));
  EXPECT_EQ(prefs.read("login"), QStringLiteral("bistro"));
  run(prefs.write("login", QStringLiteral("cafe")));
  EXPECT_TRUE(QFile::exists(file()));
}

TEST_F(SharedDbTest, TypedValuesOfTheStoreReadAsText) {
  // Setting the store directly gives it a real number and a real boolean, which the text-only
  // write of the cache could not do.
  PreferenceStore::instance().set("port", 36500);
  PreferenceStore::instance().set("is_server_on", true);
  restart();
  run(prefs.init());
  EXPECT_EQ(prefs.read("port"), QStringLiteral("36500"));
  EXPECT_EQ(prefs.read("is_server_on"), QStringLiteral("true"));
  // A change made to the store by another writer is picked up at the next write.
  PreferenceStore::instance().set("locale", "ru");
  run(prefs.write("token", QStringLiteral("t")));
  EXPECT_EQ(prefs.read("locale"), QStringLiteral("ru"));
}

TEST_F(SharedDbTest, StringListLivesOnlyInTheStore) {
  run(prefs.writeStringList({"orders", "tables"}));
  EXPECT_EQ(prefs.readStringList(), (QStringList{"orders", "tables"}));
  run(prefs.deleteAll());
  EXPECT_FALSE(prefs.readStringList().has_value());
  EXPECT_FALSE(prefs.read("token").has_value());
}

TEST_F(SharedDbTest, ACrashMidWriteNeverLeavesATornStore) {
  run(prefs.write("token", QStringLiteral("before")));
  // The large value makes each save take longer, which raises the chance that the kill lands in
  // the middle of one.
  const std::string big(200000, 'x');
  for (int round = 0; round < 5; ++round) {
    // The child gets its own copy of the store in memory but works on the same file. Its loop has
    // no exit, so it never runs on into the rest of the test.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Rewrite the store as fast as possible until killed.
      for (int i = 0;; ++i) {
        PreferenceStore::instance().set("token", std::to_string(i) + big);
      }
    }
    // The delay grows from 20 ms to 48 ms over the five rounds, so the kills fall at different
    // points of the child's work.
    usleep(20000 + round * 7000);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone means nothing writes to the file while it is read back, and
    // leaves no zombie process.
    waitpid(child, &status, 0);

    // The child's writes never show in this process's memory, so without a reload the check would
    // only see the parent's own copy.
    PreferenceStore::instance().reload();
    const auto token = PreferenceStore::instance().value("token");
    ASSERT_TRUE(token.has_value()) << "round " << round;
    const std::string text = token->get<std::string>();
    // Two outcomes are whole: the text from before the fork, or a counter followed by the full run
    // of x, such as "0" and 200000 characters. A shortened value fails both the length and the
    // tail check.
    EXPECT_TRUE(text == "before" || (text.size() > big.size() && text.substr(text.size() - big.size()) == big))
        << "round " << round;
    EXPECT_FALSE(QFile::exists(file() + ".corrupt")) << "round " << round;
  }
}

}  // namespace
