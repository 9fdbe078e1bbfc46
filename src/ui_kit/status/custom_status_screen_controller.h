#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "core/layout/app_interface.h"
#include "core/values/custom_status_type.h"

// The full page that tells the operator that an order operation runs,
// failed or needs attention. The back button appears only after 3 s, so a
// quick tap cannot leave the page before the operator has read it; a page
// closed sooner leaves no timer behind.
class CustomStatusScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the shell for the status page")
  Q_PROPERTY(bool backVisible READ backVisible NOTIFY backVisibleChanged)
  // "vantor": only the Tovel progress indicator, while in progress;
  // "quenda": only the Quenda activity indicator, while in progress;
  // "status": title, icon, message and back button.
  Q_PROPERTY(QString content READ content CONSTANT)
  Q_PROPERTY(int status READ statusIndex CONSTANT)
  Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
  Q_PROPERTY(QString message READ message CONSTANT)

 public:
  static constexpr qint64 kBackDelayMs = 3000;

  struct Actions {
    std::function<void()> reloadOrder;     // the order below shows fresh data
    std::function<void()> reloadCheckout;  // so does the checkout
    std::function<void()> back;            // closes the page
  };

  CustomStatusScreenController(CustomStatusType status, QString message, AppInterface edition, Actions actions,
                               QObject* parent = nullptr);
  ~CustomStatusScreenController() override;

  static QString titleKeyOf(CustomStatusType status);
  static QString contentOf(CustomStatusType status, AppInterface edition);

  bool backVisible() const { return backVisible_; }
  QString content() const { return contentOf(status_, edition_); }
  int statusIndex() const { return static_cast<int>(status_); }
  QString titleKey() const { return titleKeyOf(status_); }
  QString message() const { return message_; }

  Q_INVOKABLE void back();

 Q_SIGNALS:
  void backVisibleChanged();

 private:
  void showBack();

  CustomStatusType status_;
  QString message_;
  AppInterface edition_;
  Actions actions_;
  bool backVisible_ = false;
};
