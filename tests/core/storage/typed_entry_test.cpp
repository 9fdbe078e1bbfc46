/*
 * Checks typed reads from the preference store, entries that convert their value, and the
 * difference between a cached and a reloaded read.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "core/storage/preference_store.h"
#include "core/storage/typed_entry.h"
#include "support/temp_profile.h"

namespace {

using TypedEntryTest = TempProfile;

TEST_F(TypedEntryTest, ReadChecksTheStoredType) {
  PreferenceStore::instance().set("locale", 5);
  TypedEntry<QString> locale(SharedPreferencesStorage(), "locale");
  // The exception is caught by hand because its whole message is compared, with the key and both
  // type names.
  try {
    locale.read();
    ADD_FAILURE() << "a number read as text";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Read value by key \"locale\" has invalid type, expected \"String\", received \"int\"");
  }
  EXPECT_FALSE(TypedEntry<QString>(SharedPreferencesStorage(), "absent").read().has_value());
  PreferenceStore::instance().set("list", Json::array({"a", "b"}));
  EXPECT_EQ(SharedPreferencesStorage().read<QStringList>("list"), (QStringList{"a", "b"}));
  // One element of the wrong type makes the whole list fail; it is not skipped.
  PreferenceStore::instance().set("list", Json::array({"a", 1}));
  EXPECT_THROW(SharedPreferencesStorage().read<QStringList>("list"), std::runtime_error);
}

TEST_F(TypedEntryTest, ConvertedEntryAndReloadedRead) {
  TypedEntry<QString> raw(SharedPreferencesStorage(), "locale");
  // The first function turns the value into its stored form, the second turns it back: 7 is stored
  // as "7".
  ConvertableEntry<int, QString> entry(
      raw, [](const int& v) { return QString::number(v); }, [](const QString& s) { return s.toInt(); });
  EXPECT_FALSE(entry.read().has_value());
  run(entry.write(7));
  EXPECT_EQ(entry.read(), 7);

  // Another writer changes the file; a reloaded read sees it.
  PreferenceStore other;
  other.open(PreferenceStore::instance().path());
  other.set("locale", "42");
  // The first store still holds its own copy, so a plain read gives 7 until the file is read
  // again.
  EXPECT_EQ(entry.read(), 7);
  EXPECT_EQ(run(entry.readReloaded()), 42);
}

}  // namespace
