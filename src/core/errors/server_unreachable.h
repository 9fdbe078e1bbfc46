#pragma once

#include <QString>

#include <utility>

#include "core/errors/exceptions.h"

// Why no answer came from a server.
enum class TransportFailure { none, refused, timedOut, hostNotFound, closed, unreachable };

// What a read or write throws when its server gave no answer at all: the
// user reads which server cannot be reached and why; the log keeps the
// transport's own text too.
class ServerUnreachableException : public AppException {
 public:
  ServerUnreachableException(QString sentence, TransportFailure failure, QString raw)
      : sentence_(std::move(sentence)), failure_(failure), raw_(std::move(raw)) {}

  const QString& sentence() const { return sentence_; }
  TransportFailure failure() const { return failure_; }
  // "<sentence> [<the transport's text>]"
  QString toString() const override {
    return raw_.isEmpty() ? sentence_ : sentence_ + QStringLiteral(" [") + raw_ + QLatin1Char(']');
  }
  QString operatorText() const override { return sentence_; }
  QString typeName() const override { return QStringLiteral("ServerUnreachable"); }

 private:
  QString sentence_;
  TransportFailure failure_;
  QString raw_;
};
