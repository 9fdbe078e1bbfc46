#pragma once

#include <QtQml/qqmlregistration.h>

#include <memory>

#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_editor.h"

// An editor page raised over the window through the dialog host, for an
// editor opened from inside another screen (a client from the order's
// clients sheet). The editor's close closes the dialog; a tap beside it is
// the editor's cancel, so that changes are never dropped without the
// question.
class FormEditorDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(FormEditor* editor READ editor CONSTANT)

 public:
  // `options.close` is taken by the dialog: the editor's close closes it.
  FormEditorDialog(std::unique_ptr<FormModel> form, FormEditor::Options options, QObject* parent = nullptr);
  ~FormEditorDialog() override;

  QUrl source() const override;
  void dismiss() override;

  FormEditor* editor() const { return editor_.get(); }

 private:
  std::unique_ptr<FormEditor> editor_;
};
