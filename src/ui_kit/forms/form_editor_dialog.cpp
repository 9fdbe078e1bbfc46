/*
 * Hosts a form editor in an overlay: the constructor replaces the options' close with one that
 * closes this dialog, so whatever finishes the editor also takes the overlay away.
 */
#include "ui_kit/forms/form_editor_dialog.h"

#include <QPointer>

FormEditorDialog::FormEditorDialog(std::unique_ptr<FormModel> form, FormEditor::Options options,
                                   QObject* parent)
    : KitOverlayDialog(parent) {
  const QPointer<FormEditorDialog> self(this);
  options.close = [self] {
    // The editor can finish after the dialog was dismissed, so an already closed one is left
    // alone.
    if (self && self->isOpen()) self->close();
  };
  editor_ = std::make_unique<FormEditor>(std::move(form), std::move(options));
}

FormEditorDialog::~FormEditorDialog() = default;

QUrl FormEditorDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/forms/KitEditorDialog.qml"));
}

void FormEditorDialog::dismiss() {
  // The window goes away: nothing can be asked any more.
  if (isOpen()) close();
}
