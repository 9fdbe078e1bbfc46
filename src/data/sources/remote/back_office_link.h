#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include <exception>
#include <optional>

#include "core/errors/server_unreachable.h"
#include "data/db/dio_client.h"

// The one offline state of the terminal. Every request of the shared HTTP
// client tells it its outcome: a request that got no answer at all (refused,
// timed out, no route) makes the link offline, with since when, which server
// (the back office, or the venue's server and its address) and why; the
// first request that gets an answer, even an error reply, makes it online.
// Since when it is offline outlives a restart: an outage that goes on across
// one keeps its first time, until the server answers.
// Screens show it through its properties; features that must wait for the
// server follow `wentOffline` and `cameBack`.
class BackOfficeLink : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool offline READ offline NOTIFY changed)
  Q_PROPERTY(QDateTime since READ since NOTIFY changed)
  Q_PROPERTY(bool venueServer READ venueServer NOTIFY changed)
  Q_PROPERTY(QString address READ address NOTIFY changed)
  // "Cannot reach the back office" or "... the venue server (address)".
  Q_PROPERTY(QString headline READ headline NOTIFY changed)
  // Why, in words ("the server refused the connection").
  Q_PROPERTY(QString cause READ cause NOTIFY changed)
  // "Offline since 10:42", in the language's own hour form.
  Q_PROPERTY(QString sinceText READ sinceText NOTIFY changed)
  // What cannot be done until the server answers.
  Q_PROPERTY(QString limits READ limits NOTIFY changed)
  // The banner's second line: the cause as a sentence of its own, what
  // cannot be done, and that the terminal tries again while it does.
  Q_PROPERTY(QString details READ details NOTIFY changed)

 public:
  enum class Target { backOffice, venueServer };

  static BackOfficeLink& instance();

  // The outcome of one request to `target` (`address` names the venue's server).
  void report(Target target, const QString& address, TransportFailure failure, const QString& detail = {});

  bool offline() const { return offline_; }
  QDateTime since() const { return since_; }
  bool venueServer() const { return target_ == Target::venueServer; }
  QString address() const { return address_; }
  TransportFailure failure() const { return failure_; }
  QString headline() const;
  QString cause() const;
  QString sinceText() const;
  QString limits() const;
  QString details() const;
  // Whether the terminal tries the server again by itself (true unless a
  // user stopped it, as "Cancel" on the start-up page does; the server's
  // return or the next try makes it true again).
  bool retrying() const { return retrying_; }
  void setRetrying(bool retrying);

  // The localized sentences of an unreachable server and of a cause.
  static QString headlineFor(Target target, const QString& address);
  static QString causeFor(TransportFailure failure);
  // Why no answer came, when `error` is a transport failure (no answer at
  // all: refused, timed out, no route); none for an answer with an error,
  // a cancelled request or any other failure.
  static std::optional<TransportFailure> transportFailureOf(const std::exception& error);
  // True for a failure that got no answer (a transport failure, or the
  // unreachable error made of one).
  static bool isUnreachable(const std::exception& error);
  // For a transport failure, the sentence a user reads: which server cannot
  // be reached and why ("Cannot reach the back office: the server refused
  // the connection."), naming the server of the current state; none for
  // any other failure.
  QString sentenceFor(const std::exception& error) const;
  QString sentenceFor(std::exception_ptr error) const;
  // For a transport failure, the error a user may read; none for any other.
  std::optional<ServerUnreachableException> unreachableOf(const std::exception& error) const;
  // The failure to hand on: the unreachable error for a transport failure,
  // any other failure as it is.
  std::exception_ptr readable(std::exception_ptr error) const;

  void resetForTests();

 Q_SIGNALS:
  void changed();
  void wentOffline();
  void cameBack();

 private:
  BackOfficeLink();

  bool offline_ = false;
  QDateTime since_;
  Target target_ = Target::backOffice;
  QString address_;
  TransportFailure failure_ = TransportFailure::none;
  QString detail_;
  bool retrying_ = true;
};
