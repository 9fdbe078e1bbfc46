#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "hardware/terminal/provider_dialogs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The offer of an instant deposit after a batch close: the operator
// accepts or denies it; a tap beside the alert denies it.
// Lives while it is raised: one per offer, held by the dialog host until it
// closes.
class InstantFundingPrompt : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the instant deposit offer of a batch close")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString content READ content CONSTANT)
  Q_PROPERTY(QString acceptText READ acceptText CONSTANT)
  Q_PROPERTY(QString denyText READ denyText CONSTANT)

 public:
  InstantFundingPrompt(QString title, QString content, QString acceptText, QString denyText,
                       QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { answer(false); }

  QString title() const { return title_; }
  QString content() const { return content_; }
  QString acceptText() const { return acceptText_; }
  QString denyText() const { return denyText_; }
  bool accepted() const { return accepted_; }

  // The first answer closes the alert; later ones change nothing.
  Q_INVOKABLE void answer(bool accepted);

 private:
  QString title_;
  QString content_;
  QString acceptText_;
  QString denyText_;
  bool accepted_ = false;
};

// Asks the operator over the application window; without a window the
// offer counts as denied.
// Lives as long as the application: the shell registers one for the card
// terminals' providers.
class OverlayInstantFundingDialog : public InstantFundingDialog {
 public:
  explicit OverlayInstantFundingDialog(KitDialogHostLookup host) : host_(std::move(host)) {}

  QCoro::Task<bool> ask(QString title, QString content, QString accept, QString deny) override;

 private:
  KitDialogHostLookup host_;
};
