#pragma once

#include <QString>
#include <QUrl>

struct RequestOptions;

// Sees every request to the client's base address (the back office or the
// venue's server) before it is sent, in the order interceptors were added.
class RequestInterceptor {
 public:
  virtual ~RequestInterceptor() = default;
  virtual void onRequest(QUrl& url, RequestOptions& options) = 0;
};

// Adds the account and workplace of the signed-in terminal as the query
// parameters "acc_id" and "wp_id", replacing parameters of the same names.
class QueryParamsInterceptor : public RequestInterceptor {
 public:
  QueryParamsInterceptor(QString accId, QString wpId) : accId_(std::move(accId)), wpId_(std::move(wpId)) {}

  const QString& accId() const { return accId_; }
  const QString& wpId() const { return wpId_; }

  void onRequest(QUrl& url, RequestOptions& options) override;

 private:
  QString accId_;
  QString wpId_;
};
