#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"

struct MiniAppLoadApp {
  QString applicationId;
};
struct MiniAppLoadUrl {
  QString url;
};
// Opened with neither an application nor an address.
struct MiniAppNothingToLoad {};
using MiniAppEvent = std::variant<MiniAppLoadApp, MiniAppLoadUrl, MiniAppNothingToLoad>;

struct MiniAppState {
  enum class Status { initial, loading, loaded, error };

  Status status = Status::initial;
  QString url;  // the address shown, once loaded

  bool operator==(const MiniAppState&) const = default;
};

// One mini app page: finds the address of the application (by its id in
// the store, which wins over a given address) and checks it before the web
// view shows it.
class MiniAppBloc : public Bloc<MiniAppEvent, MiniAppState> {
 public:
  // The application's "domain" as the store's details give it; throws when
  // the store does not know the id.
  using DomainOf = std::function<QCoro::Task<QString>(QString applicationId)>;

  // The host of the back office the terminal talks to, read when a page
  // opens (empty when unknown).
  using BackOfficeHost = std::function<QString()>;

  explicit MiniAppBloc(DomainOf domainOf, BackOfficeHost backOfficeHost = {});

  // The event the page opens with.
  static MiniAppEvent openingEvent(const std::optional<QString>& applicationId, const std::optional<QString>& url);
  // Only an http or https address with a dotted host name, no port and no
  // blanks is shown; a loopback address with its port only while the back
  // office itself is on this device's loopback (the demo and a developer's
  // machine): a venue's terminal never opens its own local services.
  static bool showable(const QString& url, const QString& backOfficeHost = {});

 private:
  QCoro::Task<> loadApp(const MiniAppLoadApp& event, Emit& emitter);
  QCoro::Task<> loadUrl(const MiniAppLoadUrl& event, Emit& emitter);
  QCoro::Task<> nothing(const MiniAppNothingToLoad& event, Emit& emitter);

  DomainOf domainOf_;
  BackOfficeHost backOfficeHost_;
};
