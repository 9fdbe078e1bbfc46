#include "data/sources/remote/back_office_link.h"

#include <QLocale>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "data/db/shared_db.h"

namespace {

// Since when the server has not answered, kept across restarts: a terminal
// started during an outage says how long it has lasted, not how long it has run.
const QString kOfflineSinceKey = QStringLiteral("link_offline_since");

QDateTime keptOfflineSince() {
  const std::optional<QString> kept = SharedDB::instance().read(kOfflineSinceKey);
  if (!kept) return QDateTime();
  return QDateTime::fromString(*kept, Qt::ISODateWithMs);
}

void keepOfflineSince(const QDateTime& since) {
  spawnGuarded([text = since.toUTC().toString(Qt::ISODateWithMs)]() -> QCoro::Task<> {
    co_await SharedDB::instance().write(kOfflineSinceKey, text);
  }, QStringLiteral("BackOfficeLink"), QStringLiteral("keepOfflineSince"));
}

void forgetOfflineSince() {
  if (!SharedDB::instance().read(kOfflineSinceKey)) return;
  spawnGuarded([]() -> QCoro::Task<> { co_await SharedDB::instance().remove(kOfflineSinceKey); },
               QStringLiteral("BackOfficeLink"), QStringLiteral("forgetOfflineSince"));
}

}  // namespace

BackOfficeLink& BackOfficeLink::instance() {
  static BackOfficeLink* link = new BackOfficeLink();
  return *link;
}

BackOfficeLink::BackOfficeLink() {
  // The texts follow the language.
  connect(&AppLocalizations::instance(), &AppLocalizations::tableChanged, this, &BackOfficeLink::changed);
}

void BackOfficeLink::report(Target target, const QString& address, TransportFailure failure, const QString& detail) {
  if (failure == TransportFailure::none) {
    forgetOfflineSince();
    if (!offline_) return;
    offline_ = false;
    since_ = QDateTime();
    failure_ = TransportFailure::none;
    detail_.clear();
    retrying_ = true;
    Q_EMIT changed();
    Q_EMIT cameBack();
    return;
  }
  const bool wasOffline = offline_;
  if (wasOffline && target_ == target && address_ == address && failure_ == failure) return;
  if (!wasOffline) {
    const QDateTime now = Clock::instance().now();
    const QDateTime kept = keptOfflineSince();
    // A kept time later than now (the clock was set back) says nothing.
    since_ = kept.isValid() && kept <= now ? kept.toLocalTime() : now;
    if (since_ != kept) keepOfflineSince(since_);
  }
  offline_ = true;
  target_ = target;
  address_ = target == Target::venueServer ? address : QString();
  failure_ = failure;
  detail_ = detail;
  Q_EMIT changed();
  if (!wasOffline) Q_EMIT wentOffline();
}

QString BackOfficeLink::headline() const {
  return offline_ ? headlineFor(target_, address_) : QString();
}

QString BackOfficeLink::cause() const {
  return offline_ ? causeFor(failure_) : QString();
}

QString BackOfficeLink::sinceText() const {
  if (!offline_) return QString();
  const AppLocalizations& l10n = AppLocalizations::instance();
  const QString time = IcuDateFormat::fromSkeleton(QStringLiteral("jm"), l10n.language()).format(since_);
  return l10n.format(u"linkOfflineSince", {{QStringLiteral("time"), time}});
}

QString BackOfficeLink::limits() const {
  return offline_ ? AppLocalizations::instance().text(u"linkOfflineLimits") : QString();
}

QString BackOfficeLink::details() const {
  if (!offline_) return QString();
  const AppLocalizations& l10n = AppLocalizations::instance();
  QString cause = causeFor(failure_);
  // The cause stands first in a sentence of its own here.
  if (!cause.isEmpty()) cause.replace(0, 1, QLocale(l10n.language()).toUpper(cause.left(1)));
  return l10n.format(retrying_ ? u"linkOfflineDetailsRetrying" : u"linkOfflineDetails",
                     {{QStringLiteral("cause"), cause}, {QStringLiteral("limits"), limits()}});
}

void BackOfficeLink::setRetrying(bool retrying) {
  if (retrying_ == retrying) return;
  retrying_ = retrying;
  if (offline_) Q_EMIT changed();
}

QString BackOfficeLink::headlineFor(Target target, const QString& address) {
  const AppLocalizations& l10n = AppLocalizations::instance();
  if (target == Target::venueServer)
    return l10n.format(u"linkCannotReachVenueServer", {{QStringLiteral("address"), address}});
  return l10n.text(u"linkCannotReachBackOffice");
}

QString BackOfficeLink::causeFor(TransportFailure failure) {
  const AppLocalizations& l10n = AppLocalizations::instance();
  switch (failure) {
    case TransportFailure::refused:
      return l10n.text(u"linkCauseRefused");
    case TransportFailure::timedOut:
      return l10n.text(u"linkCauseTimedOut");
    case TransportFailure::hostNotFound:
      return l10n.text(u"linkCauseHostNotFound");
    case TransportFailure::closed:
      return l10n.text(u"linkCauseClosed");
    case TransportFailure::unreachable:
      return l10n.text(u"linkCauseUnreachable");
    case TransportFailure::none:
      break;
  }
  return QString();
}

std::optional<TransportFailure> BackOfficeLink::transportFailureOf(const std::exception& error) {
  if (const auto* unreachable = dynamic_cast<const ServerUnreachableException*>(&error)) return unreachable->failure();
  if (dynamic_cast<const RequestTimeoutException*>(&error)) return TransportFailure::timedOut;
  const auto* dio = dynamic_cast<const DioException*>(&error);
  if (!dio || dio->kind() != DioException::Kind::connectionError) return std::nullopt;
  return dio->transportFailure();
}

QString BackOfficeLink::sentenceFor(const std::exception& error) const {
  if (const auto* unreachable = dynamic_cast<const ServerUnreachableException*>(&error)) return unreachable->sentence();
  const auto failure = transportFailureOf(error);
  if (!failure) return QString();
  const Target target = offline_ ? target_ : Target::backOffice;
  return AppLocalizations::instance().format(
      u"linkUnreachableSentence",
      {{QStringLiteral("server"), headlineFor(target, offline_ ? address_ : QString())},
       {QStringLiteral("cause"), causeFor(*failure)}});
}

QString BackOfficeLink::sentenceFor(std::exception_ptr error) const {
  if (!error) return QString();
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    return sentenceFor(failure);
  } catch (...) {
  }
  return QString();
}

bool BackOfficeLink::isUnreachable(const std::exception& error) { return transportFailureOf(error).has_value(); }

std::optional<ServerUnreachableException> BackOfficeLink::unreachableOf(const std::exception& error) const {
  if (const auto* unreachable = dynamic_cast<const ServerUnreachableException*>(&error)) return *unreachable;
  const auto failure = transportFailureOf(error);
  if (!failure) return std::nullopt;
  const auto* app = dynamic_cast<const AppException*>(&error);
  return ServerUnreachableException(sentenceFor(error), *failure,
                                    app ? app->toString() : QString::fromUtf8(error.what()));
}

std::exception_ptr BackOfficeLink::readable(std::exception_ptr error) const {
  if (!error) return error;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    if (auto unreachable = unreachableOf(failure)) return std::make_exception_ptr(std::move(*unreachable));
  } catch (...) {
  }
  return error;
}

void BackOfficeLink::resetForTests() {
  offline_ = false;
  since_ = QDateTime();
  target_ = Target::backOffice;
  address_.clear();
  failure_ = TransportFailure::none;
  detail_.clear();
  retrying_ = true;
}
