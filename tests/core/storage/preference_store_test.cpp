/*
 * Checks what the preference store does with files it cannot read and with nested values it can.
 * Each test writes raw bytes to the store's file, reloads the store, and then looks at its keys,
 * the copy kept aside and the warnings. Warnings are caught by a Qt message handler for the time
 * of a test.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "core/storage/preference_store.h"
#include "support/temp_profile.h"

namespace {

// Qt takes a plain function as message handler, which cannot capture the fixture, so the list is
// reached through this pointer. It is null outside a test.
QStringList* capturedStoreWarnings = nullptr;

void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (capturedStoreWarnings && type == QtWarningMsg) capturedStoreWarnings->append(text);
}

class PreferenceStoreTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    // The pointer is set before the handler is installed, and cleared only after the old handler
    // is back.
    capturedStoreWarnings = &warnings;
    previousHandler = qInstallMessageHandler(captureWarning);
  }
  void TearDown() override {
    qInstallMessageHandler(previousHandler);
    capturedStoreWarnings = nullptr;
    TempProfile::TearDown();
  }
  QString file() const { return PreferenceStore::instance().path(); }
  void writeFile(const QByteArray& bytes) const {
    QFile out(file());
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
  }
  static QByteArray readFile(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }

  QStringList warnings;
  QtMessageHandler previousHandler = nullptr;
};

// A depth of 2 gives {"k":[[]]}.
QByteArray nested(int depth) {
  return "{\"k\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

// Every kind of unreadable file is kept aside, said so in the log, and the
// store starts empty and goes on writing.
TEST_F(PreferenceStoreTest, AnUnreadableFileIsKeptAsideLoggedAndTheStoreStartsEmpty) {
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"not JSON", "{\"token\": \"tk"},
      {"not an object", "[\"token\"]"},
      {"nested 100000 levels", nested(100000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The copy from the previous round is removed, so the one compared below must come from this
    // round.
    QFile::remove(file() + ".corrupt");
    warnings.clear();
    writeFile(c.bytes);
    PreferenceStore::instance().reload();

    EXPECT_TRUE(PreferenceStore::instance().keys().isEmpty());
    EXPECT_EQ(readFile(file() + ".corrupt"), c.bytes);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().contains(file() + ".corrupt"));

    PreferenceStore::instance().set("login", "cashier.bistro");
    // Reloading drops what is only in memory, so the login read back must have reached the file.
    PreferenceStore::instance().reload();
    EXPECT_EQ(PreferenceStore::instance().text("login"), "cashier.bistro");
  }
}

TEST_F(PreferenceStoreTest, AModeratelyNestedValueIsKept) {
  writeFile(nested(20));
  PreferenceStore::instance().reload();
  EXPECT_EQ(PreferenceStore::instance().keys(), QStringList{"k"});
  EXPECT_FALSE(QFile::exists(file() + ".corrupt"));
  EXPECT_TRUE(warnings.isEmpty());
}

}  // namespace
