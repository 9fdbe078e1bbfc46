#pragma once

#include <QString>

#include <exception>
#include <string>

// The three exception kinds of the terminal. Each carries text fields and a
// fixed text form; the text form is what the error log stores.
class AppException : public std::exception {
 public:
  // Text form, e.g. "Local Exception: disk I/O error. Query: insert".
  virtual QString toString() const = 0;
  // Class name as the error log's "type" field names it.
  virtual QString typeName() const = 0;
  // What an operator reads of it: the peer's or the database's own words,
  // without the class; the text form unless a kind knows better.
  virtual QString operatorText() const { return toString(); }
  const char* what() const noexcept override;

 private:
  mutable std::string what_;
};

// A failed local database operation.
class LocalException : public AppException {
 public:
  LocalException(QString message, QString query);
  const QString& message() const { return message_; }
  const QString& query() const { return query_; }
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("LocalException"); }

 private:
  QString message_;
  QString query_;
};

// A failed back-office API call: the server's message (or a fixed text such
// as "Connection error") and the request path.
class RemoteException : public AppException {
 public:
  RemoteException(QString message, QString http);
  const QString& message() const { return message_; }
  const QString& http() const { return http_; }
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("RemoteException"); }

 private:
  QString message_;
  QString http_;
};

// Any other failure, wrapped by the error logger with where it was caught.
class RuntimeException : public AppException {
 public:
  RuntimeException(QString message, QString className, QString methodName);
  const QString& message() const { return message_; }
  const QString& className() const { return className_; }
  const QString& methodName() const { return methodName_; }
  QString toString() const override;
  // The message alone: the class and method are the log's.
  QString operatorText() const override { return message_; }
  QString typeName() const override { return QStringLiteral("RuntimeException"); }

 private:
  QString message_;
  QString className_;
  QString methodName_;
};

// An HTTP request that its caller cancelled. Not an error worth logging.
class RequestCancelledException : public AppException {
 public:
  explicit RequestCancelledException(QString path);
  const QString& path() const { return path_; }
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("DioException"); }

 private:
  QString path_;
};
