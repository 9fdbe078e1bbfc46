#include "display/checkout/quick_checkout_dialogs.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

#include <qcoro/qcorosignal.h>

#include "core/errors/exception_utils.h"

namespace {

// Relays the end of a dialog, however it ends: closed by a button or a tap
// outside, or taken away with its window.
class DialogEnd : public QObject {
  Q_OBJECT

 public:
  explicit DialogEnd(QObject* dialog) {
    connect(dialog, SIGNAL(closed(QVariant)), this, SLOT(relay()), Qt::QueuedConnection);
    connect(dialog, &QObject::destroyed, this, &DialogEnd::relay, Qt::QueuedConnection);
  }

 signals:
  void ended();

 public slots:
  void relay() {
    if (done_) return;
    done_ = true;
    emit ended();
  }

 private:
  bool done_ = false;
};

}  // namespace

QuickCheckoutDialogs::QuickCheckoutDialogs(std::function<QQuickItem*()> host) : host_(std::move(host)) {}

QObject* QuickCheckoutDialogs::show(const char* kind, const QVariantList& arguments) {
  QQuickItem* host = host_ ? host_() : nullptr;
  QQmlEngine* engine = host ? qmlEngine(host) : nullptr;
  if (!engine) return nullptr;
  // Kept while its engine lives: the dialogs it raises run their handlers
  // in its scope.
  if (!dialogs_ || qmlEngine(dialogs_) != engine) {
    QQmlComponent component(engine,
                            QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Checkout/CheckoutDialogs.qml")));
    dialogs_ = component.create();
    if (!dialogs_) {
      ExceptionUtils::logRuntime(component.errorString(), QString(), QStringLiteral("QuickCheckoutDialogs"),
                                 QString::fromLatin1(kind));
      return nullptr;
    }
    dialogs_->setParent(engine);
  }
  QVariant shown;
  QVariantList all{QVariant::fromValue<QObject*>(host)};
  all.append(arguments);
  if (arguments.size() == 1) {
    QMetaObject::invokeMethod(dialogs_.data(), kind, Q_RETURN_ARG(QVariant, shown), Q_ARG(QVariant, all[0]),
                              Q_ARG(QVariant, all[1]));
  } else {
    QMetaObject::invokeMethod(dialogs_.data(), kind, Q_RETURN_ARG(QVariant, shown), Q_ARG(QVariant, all[0]),
                              Q_ARG(QVariant, all[1]), Q_ARG(QVariant, all[2]));
  }
  return shown.value<QObject*>();
}

QCoro::Task<> QuickCheckoutDialogs::showNotice(QString title, QString content) {
  QObject* dialog = show("notice", {title, content});
  if (!dialog) co_return;
  const auto end = std::make_unique<DialogEnd>(dialog);
  co_await qCoro(end.get(), &DialogEnd::ended);
}

void QuickCheckoutDialogs::showAlert(QString title) {
  show("alert", {title});
}

#include "quick_checkout_dialogs.moc"
