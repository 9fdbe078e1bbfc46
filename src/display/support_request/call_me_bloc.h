#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"

class DioClient;

// The call-back request of a visitor before any sign-in
// ("/support/request-call"): no token, the back office's address as the
// client chooses it.
class CallMeDataSource {
 public:
  virtual ~CallMeDataSource() = default;
  // Succeeds only on status 200 with {"message": "success"}; otherwise throws
  // "Failed to send request call: <status>, <body>". The client's own
  // failures (no connection, a time-out) pass through.
  virtual QCoro::Task<> sendRequest(QString name, QString phone, QString comment) = 0;
};

class CallMeDataSourceImpl : public CallMeDataSource {
 public:
  // `backOffice` answers the shared back-office client at each request: the
  // endpoint is chosen just before it.
  explicit CallMeDataSourceImpl(std::function<std::shared_ptr<DioClient>()> backOffice)
      : backOffice_(std::move(backOffice)) {}
  QCoro::Task<> sendRequest(QString name, QString phone, QString comment) override;

 private:
  std::function<std::shared_ptr<DioClient>()> backOffice_;
};

class CallMeRepository {
 public:
  virtual ~CallMeRepository() = default;
  virtual QCoro::Task<> sendSourceRequest(QString name, QString phone, QString comment) = 0;
};

class CallMeRepositoryImpl : public CallMeRepository {
 public:
  explicit CallMeRepositoryImpl(std::shared_ptr<CallMeDataSource> source) : source_(std::move(source)) {}
  QCoro::Task<> sendSourceRequest(QString name, QString phone, QString comment) override;

 private:
  std::shared_ptr<CallMeDataSource> source_;
};

// The texts exactly as typed, spaces and the phone mask's characters kept.
struct CallMeRequestCall {
  QString name;
  QString phone;
  QString comment;
};
using CallMeEvent = std::variant<CallMeRequestCall>;

struct CallMeState {
  enum class Status { initial, loading, success, failure };

  Status status = Status::initial;
  QString message;  // of a failure
  int attempt = 0;  // tells two equal outcomes apart

  bool operator==(const CallMeState&) const = default;
};

// Lives with the call-back page. One request at a time: a request that
// arrives while one runs is dropped.
class CallMeBloc : public Bloc<CallMeEvent, CallMeState> {
 public:
  explicit CallMeBloc(std::shared_ptr<CallMeRepository> repository);

 private:
  QCoro::Task<> requestCall(const CallMeRequestCall& event, Emit& emitter);

  std::shared_ptr<CallMeRepository> repository_;
};
