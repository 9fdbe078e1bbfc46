#pragma once

#include <QtQml/qqmllist.h>
#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/forms/row_write.h"
#include "core/json/json.h"
#include "ui_kit/forms/form_field.h"

// The form of one back-office editor: its fields, made from the editor's
// field table, over the row it edits. Saving hands the row with the edited
// columns (and every other column as it was read, its change time among
// them) to the editor's saver, the table's writes; a refusal is shown on
// the field of the column it names, else on the form. Revert goes back to
// the row as it was loaded or last stored.
//
// Lives as long as its editor; owns its fields.
class FormModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by an editor from its field table")
  // A QML list, which qmllint knows the type of (it does not know QList<FormField*>).
  Q_PROPERTY(QQmlListProperty<FormField> fields READ fieldList CONSTANT)
  Q_PROPERTY(bool valid READ valid NOTIFY changed)
  Q_PROPERTY(bool dirty READ dirty NOTIFY changed)
  Q_PROPERTY(bool saving READ saving NOTIFY changed)
  Q_PROPERTY(bool creating READ creating NOTIFY changed)
  // A refusal or failure that names no field; empty when none.
  Q_PROPERTY(QString error READ error NOTIFY changed)
  // What `error` says is news, not a failure (a late answer that stored).
  Q_PROPERTY(bool notice READ notice NOTIFY changed)

 public:
  using Saver = std::function<QCoro::Task<RowWriteOutcome>(Json row)>;
  using Remover = std::function<QCoro::Task<RowWriteOutcome>(QString id)>;

  explicit FormModel(std::vector<FormFieldSpec> specs, QObject* parent = nullptr);
  ~FormModel() override;

  QList<FormField*> fields() const { return fields_; }
  QQmlListProperty<FormField> fieldList();
  Q_INVOKABLE FormField* field(const QString& key) const;
  bool valid() const;
  bool dirty() const;
  bool saving() const { return saving_; }
  bool creating() const;
  QString error() const { return error_; }
  bool notice() const { return notice_; }

  void setSaver(Saver saver) { saver_ = std::move(saver); }
  void setRemover(Remover remover) { remover_ = std::move(remover); }
  // The row the form edits; its columns fill the fields of the same key.
  // A new record's row holds its defaults (and no id).
  void load(Json row);
  // The loaded row with every field's column as edited.
  Json row() const;
  const Json& loadedRow() const { return loaded_; }

  // Checks every field and shows their errors; with none, hands the row to
  // the saver. saved() follows a stored row, which the form then holds.
  Q_INVOKABLE void save();
  Q_INVOKABLE void revert();
  // Shows `text` on the form, in place of what it showed (a late answer to
  // a save that stopped waiting), as news when `notice` says so. Nothing
  // while a save runs.
  void tell(const QString& text, bool notice = false);
  // Removes the loaded record through the remover; removed() follows.
  Q_INVOKABLE void remove();
  // The same, for whoever waits for the end (tests, an editor's flow):
  // true when the row was stored or removed.
  QCoro::Task<bool> saveNow();
  QCoro::Task<bool> removeNow();

 signals:
  void changed();
  void saved();
  void removed();

 private:
  // Awaits a save or removal with the form marked saving; the outcome when
  // it was stored, none when it was refused (shown) or the form is gone.
  QCoro::Task<std::optional<RowWriteOutcome>> write(std::function<QCoro::Task<RowWriteOutcome>()> work,
                                                    QStringView fallbackKey);
  void showRefusal(const RowWriteOutcome& outcome, QStringView fallbackKey);
  void setSaving(bool saving);
  void fieldChanged();

  QList<FormField*> fields_;
  Json loaded_ = Json::object();
  Saver saver_;
  Remover remover_;
  QString error_;
  bool notice_ = false;
  // error_ asks to check the marked fields: it goes once none is marked.
  bool fieldsMarked_ = false;
  bool saving_ = false;
};
