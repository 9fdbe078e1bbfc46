#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "display/app_settings/app_settings_scope.h"

class SettingsRepository;

// Loads the typed settings of one sales point and workplace (either empty:
// this device's own) and holds them in an AppSettingsScope while the view
// lives. Given the ids of another workplace it closes the settings it holds
// and loads those of the new one, so a view never shows or writes the
// settings of the workplace it was first made for.
//
//   idle --start--> loading --> ready (scope) | failed (errorText)
//   ready/failed/loading --other ids--> loading
//   failed --retry--> loading
class AppSettingsProviderController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString salesPointId READ salesPointId WRITE setSalesPointId NOTIFY idsChanged)
  Q_PROPERTY(QString workplaceId READ workplaceId WRITE setWorkplaceId NOTIFY idsChanged)
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
  Q_PROPERTY(AppSettingsScope* scope READ scope NOTIFY statusChanged)

 public:
  enum class Status { Idle, Loading, Ready, Failed };
  Q_ENUM(Status)

  struct Services {
    // The application's layered settings store; null while there is none.
    std::function<std::shared_ptr<SettingsRepository>()> repository;
    // Where a new scope's order settings go (the terminal payment flow).
    AppSettingsScope::OrderSettingsSink orderSettings;
  };

  // What controllers made from QML use; the composition root installs it.
  static void install(Services services);

  explicit AppSettingsProviderController(QObject* parent = nullptr);
  AppSettingsProviderController(Services services, QObject* parent = nullptr);
  ~AppSettingsProviderController() override;

  QString salesPointId() const { return salesPointId_; }
  QString workplaceId() const { return workplaceId_; }
  void setSalesPointId(const QString& id);
  void setWorkplaceId(const QString& id);
  Status status() const { return status_; }
  QString errorText() const { return errorText_; }
  AppSettingsScope* scope() const { return scope_; }

  // The first load; later calls do nothing.
  Q_INVOKABLE void start();
  // Loads again after a failed load (the error view's Reload); otherwise
  // does nothing.
  Q_INVOKABLE void retry();

 Q_SIGNALS:
  void idsChanged();
  void statusChanged();

 private:
  void idsMoved();
  void load();
  void dropScope();
  void setStatus(Status status, QString errorText = {});

  Services services_;
  QString salesPointId_;
  QString workplaceId_;
  Status status_ = Status::Idle;
  QString errorText_;
  QPointer<AppSettingsScope> scope_;
  quint64 generation_ = 0;
  bool reloadQueued_ = false;
};
