#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "display/venue/venue_page_ports.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/forms/form_machine.h"

// The form editor's options of a venue page on the kit's editor page: the
// page's dialog host, its way back pops the route, and one title key for a
// new record and an opened one. An empty `deleteQuestionKey` asks the
// generic question.
FormEditor::Options venuePageEditorOptions(const VenuePagePorts& ports, const QString& titleKey,
                                           const QString& deleteQuestionKey = QString());

// A venue page on the kit's editor page: the editor of one record, whose
// writes go through the page's named machine, and the page's title (the
// record's name as opened, or the "add" title), both fixed for the page.
//
// Lives per page; the page's own members go before its editor does.
class VenueEditorPage : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(FormEditor* editor READ editor CONSTANT)
  Q_PROPERTY(QString title READ title CONSTANT)

 public:
  ~VenueEditorPage() override;

  FormEditor* editor() const { return editor_.get(); }
  FormModel* form() const { return editor_->form(); }
  QString title() const { return title_; }

 protected:
  explicit VenueEditorPage(QObject* parent) : QObject(parent) {}

  // Takes the page's editor over `form`: Cancel during a save stops
  // waiting on `machine`, and its late answer is told on the form.
  template <typename Machine>
  void setEditor(std::unique_ptr<FormModel> form, FormEditor::Options options, FormMachine<Machine>& machine,
                 QString title) {
    editor_ = std::make_unique<FormEditor>(std::move(form), std::move(options));
    linkFormWaits(machine, *editor_);
    title_ = std::move(title);
  }

 private:
  std::unique_ptr<FormEditor> editor_;
  QString title_;
};
