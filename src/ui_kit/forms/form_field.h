#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/json/json.h"
#include "ui_kit/record_list_model.h"

class FieldInputValidator;

// One choice of a choice field as its drop-down lists it.
struct FormChoice {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(bool chosen MEMBER chosen)

 public:
  QString id;
  QString text;
  bool chosen = false;

  bool operator==(const FormChoice&) const = default;
};

// One field of a form: its declaration, its value (as text for the typed
// kinds, the chosen ids for the choice kinds, a state for a flag), the error
// its checks find, and whether it differs from the row it was loaded from.
// An error is shown once the field was edited or a save was tried.
//
// Owned by its FormModel.
class FormField : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by its form from the editor's field table")
  Q_PROPERTY(QString key READ key CONSTANT)
  Q_PROPERTY(Kind kind READ kind CONSTANT)
  Q_PROPERTY(QString labelKey READ labelKey CONSTANT)
  Q_PROPERTY(QString hintKey READ hintKey CONSTANT)
  Q_PROPERTY(QString searchHintKey READ searchHintKey CONSTANT)
  Q_PROPERTY(bool required READ required CONSTANT)
  Q_PROPERTY(bool hasMinimum READ hasMinimum CONSTANT)
  Q_PROPERTY(bool hasMaximum READ hasMaximum CONSTANT)
  Q_PROPERTY(double minimum READ minimum CONSTANT)
  Q_PROPERTY(double maximum READ maximum CONSTANT)
  // Rows of FormChoice, each marked when chosen.
  Q_PROPERTY(QAbstractItemModel* choices READ choices CONSTANT)
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(bool checked READ checked NOTIFY changed)
  Q_PROPERTY(int choiceIndex READ choiceIndex NOTIFY changed)
  Q_PROPERTY(QVariant value READ value NOTIFY changed)
  Q_PROPERTY(QString error READ shownError NOTIFY changed)
  // The checks find nothing now, shown or not (a colour's swatch draws only then).
  Q_PROPERTY(bool valid READ isValid NOTIFY changed)
  Q_PROPERTY(bool dirty READ dirty NOTIFY changed)
  Q_PROPERTY(bool visible READ visible NOTIFY changed)
  Q_PROPERTY(bool readOnly READ readOnly CONSTANT)
  Q_PROPERTY(bool secret READ secret CONSTANT)
  Q_PROPERTY(int actionIcon READ actionIcon CONSTANT)

 public:
  // Money is a price: never below nothing unless its field sets a lower
  // bound; a percent stays within 0-100 unless its field sets others, and
  // keeps of what is typed only its leading digits with one point and the
  // digits after it (percentShape).
  enum class Kind { Text, Number, Money, Quantity, Choice, MultiChoice, Flag, Date, Time, Colour, Picture, Percent };
  Q_ENUM(Kind)

  // What a field is, as an editor's field table declares it. `key` is the
  // column of the row the form edits; the label and hint are message keys.
  struct Spec {
    QString key;
    Kind kind = Kind::Text;
    QString labelKey;
    bool required = false;
    // Numbers: the least and greatest value; texts: the least and greatest length.
    std::optional<double> minimum;
    std::optional<double> maximum;
    // A rule of core/validators, asked after the field's own checks.
    std::shared_ptr<const FieldInputValidator> validator;
    // A check of the editor's own over the text, asked last: the message
    // when it fails. It may read more than the field (another field, a
    // list read later); recheck() asks it again.
    std::function<std::optional<QString>(const QString&)> check;
    std::vector<FormChoice> choices;
    QString hintKey;
    // A choice field whose open list has a search box at its top, with this
    // hint; empty for none.
    QString searchHintKey;
    bool visible = true;
    // Shapes typed text before it is kept (a phone mask); none keeps it as typed.
    std::function<QString(const QString&)> shape;
    // How a flag is stored when the row does not say (a text column of "1"/"0").
    QString flagOn = QStringLiteral("1");
    QString flagOff = QStringLiteral("0");
    // The box takes no typing; a tap on it asks for the field's action (a
    // colour chosen in its dialog).
    bool readOnly = false;
    // A password or PIN: its box shows dots for what is typed.
    bool secret = false;
    // A button at the box's end asking for the field's action (a scanner):
    // the kit's icon code point, 0 for none.
    int actionIcon = 0;
  };

  explicit FormField(Spec spec, QObject* parent = nullptr);

  // What a percent field keeps of a typed text: "12a" keeps "12", "1.2.3"
  // "1.2", "a1" nothing.
  static QString percentShape(const QString& typed);
  ~FormField() override;

  const Spec& spec() const { return spec_; }
  QString key() const { return spec_.key; }
  Kind kind() const { return spec_.kind; }
  QString labelKey() const { return spec_.labelKey; }
  QString hintKey() const { return spec_.hintKey; }
  QString searchHintKey() const { return spec_.searchHintKey; }
  // The field must be filled: its table says so, or its own rules refuse
  // the empty text (the mark the page shows beside its label).
  bool required() const { return required_; }
  bool hasMinimum() const { return lowest().has_value(); }
  bool hasMaximum() const { return highest().has_value(); }
  double minimum() const { return lowest().value_or(0); }
  double maximum() const { return highest().value_or(0); }
  QAbstractItemModel* choices() { return &choices_; }
  QString text() const { return text_; }
  bool checked() const { return checked_; }
  // The first chosen choice's position; -1 when none is chosen.
  int choiceIndex() const;
  QStringList chosenIds() const { return chosen_; }
  // The value in its kind's type: text, a number (none while the text is
  // not one), the flag, the chosen id or ids, a date or a time.
  QVariant value() const;
  // The error the checks find now, shown or not.
  QString error() const { return refusal_.isEmpty() ? checkError_ : refusal_; }
  QString shownError() const { return touched_ || !refusal_.isEmpty() ? error() : QString(); }
  bool dirty() const;
  bool visible() const { return visible_; }
  bool readOnly() const { return spec_.readOnly; }
  bool secret() const { return spec_.secret; }
  int actionIcon() const { return spec_.actionIcon; }
  // The operator asked for what the editor does for this field.
  Q_INVOKABLE void act() { emit actionAsked(); }
  bool isValid() const { return error().isEmpty(); }

  Q_INVOKABLE void setText(const QString& text);
  // Sets the text from the editor itself (a refill, a mask's prefix, a
  // picked place): kept unshaped and not counted as an edit, so that an
  // error shows as it did before.
  void fill(const QString& text);
  Q_INVOKABLE void setChecked(bool checked);
  // Chooses the choice at `index` (-1 chooses none); a multi-choice field
  // turns that choice on or off instead.
  Q_INVOKABLE void choose(int index);
  Q_INVOKABLE void chooseId(const QString& id);

  void setVisible(bool visible);
  // The choices change (a list read later); a chosen id that is gone stays
  // chosen until the operator chooses again, so that nothing is lost unseen.
  void setChoices(std::vector<FormChoice> choices);
  // A refusal the server gave for this field; cleared by the next edit.
  void setRefusal(const QString& text);
  // Shows the error from now on (a save was tried).
  void touch();
  // Checks again and shows the error from now on (a step's Next); true when
  // the field passes.
  bool validate();
  // Runs the checks again, so that a rule reading another field follows it.
  void recheck();

  // Loads the column's value; the field is clean after it.
  void load(const Json& column);
  // The column's value to store: the loaded value while the field is clean,
  // else the value in the form the loaded value had (a number stays a
  // number, a text a text, a flag its stored form).
  Json column() const;

 signals:
  // One signal for every changing property: a field changes as one.
  void changed();
  void actionAsked();

 private:
  void edited();
  void check();
  void showChoices();
  std::optional<double> number() const;
  // The bounds in force: the field's own, else its kind's.
  std::optional<double> lowest() const;
  std::optional<double> highest() const;

  Spec spec_;
  bool required_ = false;
  RecordListModel<FormChoice> choices_;
  Json loaded_;
  QString text_;
  QString loadedText_;
  bool checked_ = false;
  bool loadedChecked_ = false;
  QStringList chosen_;
  QStringList loadedChosen_;
  QString checkError_;
  QString refusal_;
  bool touched_ = false;
  bool visible_ = true;
};

using FormFieldSpec = FormField::Spec;
