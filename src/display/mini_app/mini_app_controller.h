#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "display/mini_app/mini_app_bloc.h"
#include "domain/navigation/work_routes.h"
#include "ui_kit/bloc_controller.h"

class Navigator;

struct MiniAppScreenServices {
  Navigator* navigator = nullptr;
  MiniAppBloc::DomainOf domainOf;
  MiniAppBloc::BackOfficeHost backOfficeHost;
};

// The mini app page ("/mini-apps"), one per opening. The web view keeps
// nothing after the page closes, follows only web addresses and opens no
// second window.
class MiniAppScreenController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the shell for the mini app page")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString address READ address NOTIFY stateChanged)

 public:
  enum class Status { Loading, Loaded, Error };
  Q_ENUM(Status)

  MiniAppScreenController(const MiniAppRouteArgs& args, MiniAppScreenServices services, QObject* parent = nullptr);

  QString title() const { return title_; }
  Status status() const;
  QString address() const { return bloc_->state().url; }

  // Whether the page may go to `url`: only http and https addresses.
  Q_INVOKABLE static bool navigable(const QUrl& url);
  Q_INVOKABLE void back();

 private:
  MiniAppScreenController(QString title, MiniAppScreenServices services, std::shared_ptr<MiniAppBloc> bloc,
                          QObject* parent);

  QString title_;
  MiniAppScreenServices services_;
  std::shared_ptr<MiniAppBloc> bloc_;
};
