#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

#include "display/settings/appearance/setting_controls.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// One row of a choice dialog: its label and whether it is ticked.
struct SettingsChoiceRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(bool ticked MEMBER ticked)

 public:
  QString label;
  bool ticked = false;

  bool operator==(const SettingsChoiceRow&) const = default;
};

// What the choice dialogs share: a title, a cancel (or a tap beside) that
// only closes, and a confirm that closes and hands the dialog's result on
// once.
class SettingsPickerDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)

 public:
  void dismiss() override { close(); }
  QString title() const { return title_; }
  virtual QAbstractItemModel* rows() = 0;

  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel() { close(); }

 protected:
  SettingsPickerDialog(QString title, std::function<void(QString)> chosen);
  virtual QString result() const = 0;

 private:
  QString title_;
  std::function<void(QString)> chosen_;
};

// The dialog of several positions of a list (the required fields, the
// kiosk's options, the order types): tick and untick rows, then confirm
// hands the selection on, as the row stores it, and closes; cancel and a
// tap beside only close.
class SettingsChoiceDialog : public SettingsPickerDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")

 public:
  // Positions of `labels`, handed on as "2,0,1".
  static std::shared_ptr<SettingsChoiceDialog> switchPicker(QString title, std::vector<int> selected, QStringList labels,
                                                            std::function<void(QString)> chosen);
  // The order types but all types, handed on as their stored codes ("1,3").
  static std::shared_ptr<SettingsChoiceDialog> orderTypes(const std::vector<DOrderType>& selected,
                                                          std::function<void(QString)> chosen);

  QUrl source() const override;
  QAbstractItemModel* rows() override { return &rows_; }
  const std::vector<SettingsChoiceRow>& rowList() const { return rows_.records(); }

  Q_INVOKABLE void toggle(int index);

 private:
  SettingsChoiceDialog(QString title, QStringList labels, std::vector<int> selected,
                       std::function<QString(const SettingControls::SwitchSelection&)> result,
                       std::function<void(QString)> chosen);
  QString result() const override { return result_(selection_); }
  void showRows();

  QStringList labels_;
  SettingControls::SwitchSelection selection_;
  std::function<QString(const SettingControls::SwitchSelection&)> result_;
  RecordListModel<SettingsChoiceRow> rows_;
};

// A raised choice dialog of several positions, as the pages open it; false
// without a dialog host.
bool showSwitchPicker(const KitDialogHostLookup& host, std::function<void(QString)> chosen, std::vector<int> selected,
                      QString title, QStringList labels);

// One row of a single choice: its label, what it stands for (shown under
// the label when it differs from none) and whether it is the choice.
struct SettingsOneChoiceRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString detail MEMBER detail)
  Q_PROPERTY(bool chosen MEMBER chosen)

 public:
  QString label;
  QString detail;
  bool chosen = false;

  bool operator==(const SettingsOneChoiceRow&) const = default;
};

// The dialog of one value out of a list (a group of items, a sound): a tap
// makes a row the choice, confirm hands its value on (the current value when
// nothing was tapped) and closes; cancel and a tap beside only close.
class SettingsOneChoiceDialog : public SettingsPickerDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")

 public:
  // Rows titled by `labels` with the value of the same position under each;
  // a value without its label (or a label without its value) is left out.
  static std::shared_ptr<SettingsOneChoiceDialog> groupPicker(QString current, QString title, QStringList labels,
                                                              QStringList values, std::function<void(QString)> chosen);
  // One row per sound name. Choosing plays nothing.
  static std::shared_ptr<SettingsOneChoiceDialog> soundPicker(QString current, QString title, QStringList sounds,
                                                              std::function<void(QString)> chosen);

  QUrl source() const override;
  QAbstractItemModel* rows() override { return &rows_; }
  const std::vector<SettingsOneChoiceRow>& rowList() const { return rows_.records(); }

  Q_INVOKABLE void choose(int index);

 private:
  SettingsOneChoiceDialog(QString current, QString title, QStringList labels, QStringList values, bool details,
                          std::function<void(QString)> chosen);
  QString result() const override { return selection_; }
  void showRows();

  QString selection_;
  QStringList labels_;
  QStringList values_;
  bool details_;
  RecordListModel<SettingsOneChoiceRow> rows_;
};

// One entry of the list editor.
struct SettingsEntryRow {
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)

 public:
  QString text;

  bool operator==(const SettingsEntryRow&) const = default;
};

// The editor of a list of delays in minutes: one field per entry and an add
// button; confirm hands on the filled entries joined by "," once each is a
// whole number of minutes, and says which is not otherwise.
class SettingsDelayDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT)
  Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)

 public:
  SettingsDelayDialog(QString title, QStringList entries, std::function<void(QString)> chosen,
                      QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QAbstractItemModel* entries() { return &entries_; }
  QString refusal() const { return refusal_; }

  Q_INVOKABLE void edit(int index, const QString& text);
  Q_INVOKABLE void add();
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel() { close(); }

 signals:
  void refusalChanged();

 private:
  QString title_;
  std::function<void(QString)> chosen_;
  RecordListModel<SettingsEntryRow> entries_;
  QString refusal_;
};

// Raises the colour editor on `colour` (the standard blue without one); a
// saved text that is no colour is not handed on: an alert says why.
bool showColorEditDialog(const KitDialogHostLookup& host, std::optional<QColor> colour, QString title,
                         std::function<void(QString)> chosen);

class AppearanceSettingsBloc;

// The text or number of one key of the open section: the field opens on the
// key's value (decrypted for "orderout_id"), and save stores the typed text
// (or "0"), or for a number the calculator's value within 0 to 100, with
// every earlier change of the section. A refusal of the page's check or of
// the number keeps the dialog open with its message.
class SettingsTextFieldDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString text READ text CONSTANT)
  Q_PROPERTY(bool number READ number CONSTANT)
  Q_PROPERTY(bool decimal READ decimal CONSTANT)
  Q_PROPERTY(QString hint READ hint CONSTANT)
  Q_PROPERTY(bool secret READ secret CONSTANT)
  Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)

 public:
  struct Options {
    QString key;
    QString title;
    SettingControls::NumberEntry entry;
    // The page's own check: a message key, or none to store.
    std::function<std::optional<QString>(const QString&)> validator;
    bool isOrderSettings = false;
    // The field hides what is typed (the AI key).
    bool secret = false;
  };
  SettingsTextFieldDialog(std::shared_ptr<AppearanceSettingsBloc> bloc, Options options, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return options_.title; }
  QString text() const { return text_; }
  // A number is entered on the calculator, a decimal one with two places.
  bool number() const { return options_.entry.wholeNumber || options_.entry.decimal; }
  bool decimal() const { return options_.entry.decimal; }
  QString hint() const;
  bool secret() const { return options_.secret; }
  QString refusal() const { return refusal_; }

  // Stores `typed`; false (and open) when it is refused or no row is open.
  Q_INVOKABLE bool save(const QString& typed);
  Q_INVOKABLE void cancel() { close(); }

 signals:
  void refusalChanged();

 private:
  void refuse(const QString& key);

  std::shared_ptr<AppearanceSettingsBloc> bloc_;
  Options options_;
  QString text_;
  QString refusal_;
};

// The image of one key of the open section: an address typed is stored at
// once and every screen is built again to show it; chosen bytes are
// uploaded first and stored under the key as the address the upload gives.
class SettingsImageSetter {
 public:
  SettingsImageSetter(std::shared_ptr<AppearanceSettingsBloc> bloc, QString key, std::function<void()> restartViews);
  void typed(const QString& address);
  void chosen(const QByteArray& bytes);

 private:
  std::shared_ptr<AppearanceSettingsBloc> bloc_;
  QString key_;
  std::function<void()> restartViews_;
};

// The dialog a picture comes from (a file's bytes or a typed address),
// handing what was picked to `take`: a QByteArray or a QString.
using SettingsPicturePick = std::function<void(std::function<void(QVariant picked)> take)>;

// Opens that dialog for the image of `key` of the open section; what it
// gives is stored as SettingsImageSetter stores it. False without a dialog.
bool showSettingsImagePicker(const SettingsPicturePick& pick, std::shared_ptr<AppearanceSettingsBloc> bloc,
                             QString key, std::function<void()> restartViews);
