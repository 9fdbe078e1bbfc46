// Checks the message tables of every area against English: the same keys,
// no empty texts, the same arguments (less the declared omissions), valid
// ICU messages, and one text for a key that two areas share.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QSet>

#include <map>

#include "core/json/json.h"
#include "core/l10n/language_code.h"
#include "core/l10n/message_formatter.h"
#include "core/l10n/message_tables.h"

namespace {

using Table = QHash<QString, QString>;
// language -> key -> arguments left out on purpose
using Omissions = QHash<QString, QHash<QString, QSet<QString>>>;

// A folder in the Qt resources, with at most one <area>.json for each area.
const QString kOmissionsFolder = QStringLiteral(":/core/l10n/omissions");
const QSet<QString> kPluralKeywords{"zero", "one", "two", "few", "many", "other"};

QSet<QString> toSet(const QStringList& list) {
  return QSet<QString>(list.begin(), list.end());
}

// A QSet has no fixed order, so the names are sorted to make the same finding read the same on
// each run.
QString listed(QSet<QString> set) {
  QStringList list(set.begin(), set.end());
  list.sort();
  return list.join(", ");
}

// Reports at most a screenful of findings, with the total.
void expectNone(const QStringList& findings, const QString& what) {
  if (findings.isEmpty()) return;
  // ADD_FAILURE does not end the test, so later checks still run. The total counts the findings
  // beyond the 40 listed too.
  ADD_FAILURE() << what.toStdString() << ": " << findings.size() << " finding(s)\n  "
                << findings.mid(0, 40).join("\n  ").toStdString();
}

// Reads the tables anew for each test. Read errors are collected instead of thrown, so one bad
// file does not hide the state of the others; the first test below reports them.
class MessageTablesConsistency : public ::testing::Test {
 protected:
  void SetUp() override {
    areas_ = MessageTables::areas();
    // A fatal failure in SetUp skips the test body. Without it, an empty area list would let the
    // loops below pass with nothing checked.
    ASSERT_FALSE(areas_.isEmpty()) << "No message tables found under "
                                   << MessageTables::folder().toStdString()
                                   << ": expected files <area>.<lang>.json in src/core/l10n/messages/";
    for (const MessageTables::File& file : MessageTables::files()) {
      try {
        // When the read throws, nothing is stored and the language later looks like an empty
        // table, so the keys test will show differences for that area as well.
        tables_[file.area][file.language] = MessageTables::read(file.path);
      } catch (const std::exception& e) {
        readErrors_ << QString::fromUtf8(e.what());
      }
    }
  }

  // operator[] adds an empty table for an unknown pair, so a missing file reads as a table without
  // keys. Tests hold one returned reference while asking for further tables; that works because
  // std::map does not move its elements on insertion.
  const Table& table(const QString& area, const QString& language) { return tables_[area][language]; }

  // Throws on a malformed file, which the omissions test reports.
  static Omissions omissionsOf(const QString& area) {
    Omissions omissions;
    QFile file(kOmissionsFolder + QLatin1Char('/') + area + QStringLiteral(".json"));
    // The file is optional: without one, the area declares no omissions.
    if (!file.exists()) return omissions;
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("unreadable");
    // With the last argument false, bad syntax gives a discarded value instead of an exception.
    // That value is no object, so the next check catches it.
    const Json root = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!root.is_object()) throw std::runtime_error("not a JSON object");
    // The expected form is language, then key, then a list of argument names, as in {"ru":
    // {"someKey": ["count"]}}. Each level is checked before it is entered, so the error can name
    // the place.
    for (const auto& [language, keys] : root.items()) {
      if (!keys.is_object()) throw std::runtime_error("\"" + language + "\" is not an object");
      for (const auto& [key, arguments] : keys.items()) {
        if (!arguments.is_array()) throw std::runtime_error("\"" + key + "\" is not a list");
        for (const Json& argument : arguments) {
          if (!argument.is_string()) throw std::runtime_error("\"" + key + "\" lists a non-text");
          // Entries come into being only here, so an empty list or object leaves no trace in the
          // result.
          omissions[json::qs(language)][json::qs(key)].insert(json::qs(argument.get<std::string>()));
        }
      }
    }
    return omissions;
  }

  // Turns a syntax error into nullopt, so that the arguments test can pass over a text the syntax
  // test already reports.
  static std::optional<MessageFormatter::Shape> shapeOf(const QString& text) {
    try {
      return MessageFormatter::inspect(text);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  QStringList areas_;
  // Area, then language, then key to text.
  std::map<QString, std::map<QString, Table>> tables_;
  QStringList readErrors_;
};

}  // namespace

TEST_F(MessageTablesConsistency, EveryAreaHasReadableFilesForExactlyTheSixLanguages) {
  expectNone(readErrors_, "Unreadable message files");
  QStringList findings;
  for (const QString& area : areas_) {
    QStringList languages;
    for (const MessageTables::File& file : MessageTables::files()) {
      if (file.area == area) languages << file.language;
    }
    // This compares ordered lists, so it fails on a missing, extra or doubled language, and it
    // relies on files() giving an area's languages in the order of supportedLanguages().
    if (languages != l10n::supportedLanguages()) {
      findings << area + ": has " + languages.join(",") + ", expected " +
                      l10n::supportedLanguages().join(",");
    }
  }
  expectNone(findings, "Area files");
}

TEST_F(MessageTablesConsistency, EveryLanguageHasExactlyTheEnglishKeysWithTexts) {
  QStringList findings;
  for (const QString& area : areas_) {
    const Table& english = table(area, "en");
    // Sets let the comparison run both ways by subtraction. English passes through the loop as
    // well: its keys match themselves, but its empty texts are still found.
    const QSet<QString> englishKeys(english.keyBegin(), english.keyEnd());
    for (const QString& language : l10n::supportedLanguages()) {
      const Table& translated = table(area, language);
      const QSet<QString> keys(translated.keyBegin(), translated.keyEnd());
      if (const QSet<QString> missing = englishKeys - keys; !missing.isEmpty()) {
        findings << area + "." + language + " lacks " + listed(missing);
      }
      if (const QSet<QString> extra = keys - englishKeys; !extra.isEmpty()) {
        findings << area + "." + language + " has keys English lacks: " + listed(extra);
      }
      for (auto it = translated.cbegin(); it != translated.cend(); ++it) {
        if (it.value().isEmpty()) findings << area + "." + language + " " + it.key() + " is empty";
      }
    }
  }
  expectNone(findings, "Keys");
}

TEST_F(MessageTablesConsistency, EveryTextIsAnIcuMessageWithKnownPluralForms) {
  QStringList findings;
  // Walks the tables that were really read, so a file in a language outside the supported six has
  // its syntax checked too.
  for (const auto& [area, languages] : tables_) {
    for (const auto& [language, messages] : languages) {
      for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        const QString where = area + "." + language + " " + it.key();
        try {
          const MessageFormatter::Shape shape = MessageFormatter::inspect(it.value());
          for (const QString& selector : shape.pluralSelectors) {
            // Explicit values such as =0 are accepted by their first character. A misspelt
            // keyword, which the formatter could never select, becomes a finding.
            if (!kPluralKeywords.contains(selector) && !selector.startsWith(QLatin1Char('='))) {
              findings << where + ": unknown plural form \"" + selector + "\"";
            }
          }
        } catch (const std::exception& e) {
          findings << where + ": " + QString::fromUtf8(e.what());
        }
      }
    }
  }
  expectNone(findings, "Message syntax");
}

TEST_F(MessageTablesConsistency, TranslationsTakeTheEnglishArgumentsExceptDeclaredOmissions) {
  QStringList findings;
  for (const QString& area : areas_) {
    Omissions omissions;
    try {
      omissions = omissionsOf(area);
    } catch (const std::exception& e) {
      findings << "omissions/" + area + ".json: " + QString::fromUtf8(e.what());
      // The area is left out after this one finding. Going on with no omissions would report each
      // declared omission as a missing argument.
      continue;
    }
    const Table& english = table(area, "en");
    // Checks the declarations themselves first: a mistyped language or key would otherwise excuse
    // nothing and go unnoticed.
    for (const QString& language : omissions.keys()) {
      if (!l10n::supportedLanguages().contains(language)) {
        findings << "omissions/" + area + ".json names the language " + language;
      }
      for (const QString& key : omissions[language].keys()) {
        if (!english.contains(key)) findings << "omissions/" + area + ".json names the unknown key " + key;
      }
    }
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
      // Suppose English shows name and count and declares that it leaves out total. The key then
      // takes all three, and a Russian text that declares count omitted must show name and total.
      const auto englishShape = shapeOf(it.value());
      if (!englishShape) continue;  // reported by the syntax test
      // The key's parameters: what English shows plus what English declares it leaves out.
      const QSet<QString> parameters = toSet(englishShape->arguments) + omissions["en"].value(it.key());
      for (const QString& language : l10n::supportedLanguages()) {
        const auto translated = table(area, language).constFind(it.key());
        if (translated == table(area, language).cend()) continue;  // reported by the keys test
        const auto shape = shapeOf(*translated);
        if (!shape) continue;
        const QSet<QString> shown = toSet(shape->arguments);
        const QSet<QString> omitted = omissions[language].value(it.key());
        const QString where = area + "." + language + " " + it.key();
        // Each argument the key takes must be either shown or declared as left out.
        if (const QSet<QString> missing = parameters - omitted - shown; !missing.isEmpty()) {
          findings << where + " does not show " + listed(missing);
        }
        if (const QSet<QString> unknown = shown - parameters; !unknown.isEmpty()) {
          findings << where + " shows arguments the key does not take: " + listed(unknown);
        }
        // An omission must be true: once a translation shows the argument, its declaration has to
        // go.
        if (const QSet<QString> contradicted = omitted & shown; !contradicted.isEmpty()) {
          findings << where + " shows what its omissions leave out: " + listed(contradicted);
        }
        // Catches declarations left behind by a renamed or removed argument. It cannot fire for
        // English, whose omissions are themselves part of the parameters.
        if (const QSet<QString> stale = omitted - parameters; !stale.isEmpty()) {
          findings << where + " omits arguments the key does not take: " + listed(stale);
        }
      }
    }
  }
  expectNone(findings, "Arguments");
}

TEST_F(MessageTablesConsistency, KeysSharedByAreasHaveOneText) {
  QStringList findings;
  for (const QString& language : l10n::supportedLanguages()) {
    // Remembers, for one language, the first area in which each key was met. An empty name stands
    // for "not met yet".
    QHash<QString, QString> areaOf;
    for (const QString& area : areas_) {
      const Table& messages = table(area, language);
      for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        const QString first = areaOf.value(it.key());
        if (!first.isEmpty() && table(first, language).value(it.key()) != it.value()) {
          findings << language + " " + it.key() + " differs between " + first + " and " + area;
        }
        // Only the first area is recorded, so each later one is compared with it: with a key in
        // areas a, b and c, b and c are each held against a.
        if (first.isEmpty()) areaOf.insert(it.key(), area);
      }
    }
    // The loader is run on the same tables, so a language that passes the comparisons but cannot
    // be loaded still fails.
    EXPECT_NO_THROW(MessageTables::load(language)) << language.toStdString();
  }
  expectNone(findings, "Shared keys");
}

// The layouts' and editions' code names are the code's own: a guest or an
// operator reads the venue's and the product's captions, never them.
TEST_F(MessageTablesConsistency, NoTextShowsACodeName) {
  const QStringList codeNames{"Dravon", "Vantor", "Yirv", "Yorv"};
  QStringList findings;
  for (const QString& area : areas_) {
    for (const QString& language : l10n::supportedLanguages()) {
      const Table& messages = table(area, language);
      for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        for (const QString& name : codeNames) {
          // Any part of a word counts, in any case. Only texts are searched: keys may carry these
          // names.
          if (it.value().contains(name, Qt::CaseInsensitive)) {
            findings << area + "." + language + " " + it.key() + ": " + it.value();
          }
        }
      }
    }
  }
  expectNone(findings, "Code names in texts");
}
