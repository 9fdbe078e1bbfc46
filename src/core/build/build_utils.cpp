/*
 * Derives the build's facts once and holds them in one process-wide state. init() passes the
 * compiled-in stamp to initWith(), which parses it into the date code and the date-time, lets a
 * manifest date replace the latter, and finally sets the flag that the getters test. Until that
 * flag is set, the getters answer empty or clock values, so init() or initWith() has to run first.
 */
#include "core/build/build_utils.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include "core/async/guarded.h"
#include "core/clock.h"

namespace {

// The date and time this build was made; the date code derives from it.
constexpr const char* kBuildStamp = "2025-06-10 15:02";
constexpr const char* kStampFormat = "yyyy-MM-dd HH:mm";

struct State {
  bool initialized = false;
  QString version;
  QString dateCode;
  QDateTime dateTime;
  std::optional<QDateTime> stamp;
};

State& state() {
  static State s;
  return s;
}

// The whole trimmed text must fit the format: "2025-06-10 15:02" parses as local time, while the
// same text with seconds added gives none.
std::optional<QDateTime> parseStamp(const QString& text) {
  const QDateTime parsed = QDateTime::fromString(text.trimmed(), QString::fromLatin1(kStampFormat));
  if (!parsed.isValid()) return std::nullopt;
  return parsed;
}

// The log call is a coroutine, and this starts it from plain code that has nothing to await it
// with. The texts are captured by value because the caller's strings may be gone before it ends.
void logFailure(const QString& error, const QString& methodName) {
  spawnGuarded(
      [error, methodName]() -> QCoro::Task<> {
        co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("BuildUtils"), methodName);
      },
      QStringLiteral("BuildUtils"), methodName);
}

}  // namespace

BuildUtils::Facts BuildUtils::thisBuild() {
  QString version = QCoreApplication::applicationVersion();
  if (version.isEmpty()) version = QStringLiteral("1.0.0");
  return Facts{version, QString::fromLatin1(kBuildStamp), std::nullopt};
}

void BuildUtils::init() {
  initWith(thisBuild());
}

void BuildUtils::initWith(const Facts& facts) {
  State& s = state();
  s.version = facts.version;
  s.dateCode = convertDateTime(facts.buildStamp);
  s.stamp = parseStamp(facts.buildStamp);
  std::optional<QDateTime> fromManifest;
  if (facts.manifestXml) {
    // A manifest value that is missing or does not parse leaves fromManifest empty, so the stamp
    // still decides. The date code and the stamp come from buildStamp even when a manifest date is
    // found.
    if (auto value = extractMetaDataValue(*facts.manifestXml)) fromManifest = parseStamp(*value);
  }
  // Without a manifest the build's own stamp is the build date-time; the
  // clock's time would make every build look new.
  s.dateTime = fromManifest ? *fromManifest : s.stamp.value_or(Clock::instance().now());
  // The version alone decides this. With an empty version the getters keep their uninitialised
  // answers, even though the other fields were filled.
  s.initialized = !s.version.isEmpty();
}

bool BuildUtils::initialized() {
  return state().initialized;
}

QString BuildUtils::buildVersion() {
  return state().initialized ? state().version : QString();
}

QString BuildUtils::buildDate() {
  return state().initialized ? state().dateCode : QString();
}

QDateTime BuildUtils::buildDateTime() {
  return state().initialized ? state().dateTime : Clock::instance().now();
}

std::optional<QDateTime> BuildUtils::buildStampDateTime() {
  return state().initialized ? state().stamp : std::nullopt;
}

QString BuildUtils::versionWithDate() {
  const QString version = buildVersion();
  const QString date = buildDate();
  if (!version.isEmpty() && !date.isEmpty()) return version + QLatin1Char('.') + date;
  return version + date;
}

QString BuildUtils::convertDateTime(const QString& dateTime) {
  const auto parsed = parseStamp(dateTime);
  if (!parsed) return QString();
  // The year is dropped: "2025-06-10 15:02" becomes "06101502". Codes of different years therefore
  // cannot be ordered; buildStampDateTime() is the value to compare.
  return parsed->toString(QStringLiteral("MMddHHmm"));
}

std::optional<QString> BuildUtils::extractMetaDataValue(const QString& xml) {
  QXmlStreamReader reader(xml);
  // Keeps the prefix as part of the attribute name, so the lookups for "android:name" below match
  // it as written.
  reader.setNamespaceProcessing(false);
  bool found = false;
  std::optional<QString> value;
  while (!reader.atEnd()) {
    // After a match the loop still reads to the end, because an error further down must void the
    // value already found. Later matches are passed over, so the first one wins even when it has
    // no "android:value".
    if (reader.readNext() != QXmlStreamReader::StartElement || found) continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.value(QStringLiteral("android:name")) != QLatin1String("buildDate")) continue;
    found = true;
    if (attributes.hasAttribute(QStringLiteral("android:value"))) {
      value = attributes.value(QStringLiteral("android:value")).toString();
    }
  }
  // A document that does not parse as a whole gives nothing.
  if (reader.hasError()) {
    logFailure(reader.errorString(), QStringLiteral("extractMetaDataValue"));
    return std::nullopt;
  }
  return value;
}

void BuildUtils::resetForTests() {
  state() = State{};
}
