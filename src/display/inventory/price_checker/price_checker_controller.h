#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/clock.h"
#include "core/json/json.h"
#include "data/db/connection_type.h"
#include "display/inventory/price_checker/price_check_lookup.h"
#include "display/inventory/price_checker/price_checker_texts.h"
#include "ui_kit/record_list_model.h"

// The waits before a leaving code is checked: none for the first wrong
// codes in a row, then one that doubles with every further wrong code, so
// that a customer at the station cannot try codes quickly.
class PriceCheckerExitPauses {
 public:
  static constexpr int kFreeWrongCodes = 5;
  static constexpr qint64 kFirstPauseMs = 1000;
  static constexpr qint64 kLongestPauseMs = 30000;

  qint64 pauseMs() const;
  void record(bool right) { wrongInRow_ = right ? 0 : wrongInRow_ + 1; }

 private:
  int wrongInRow_ = 0;
};

// The price checker ("/price-checker"): a customer station that answers a
// scanned or typed code with the item's card for a few seconds and then
// waits for the next code. The drawer's exit takes the exit code and leads
// to the PIN screen; where the title bar has the menu button instead, the
// PIN of an employee who may open the station leads to the Vantor menu.
// Neither leads back into the screens of whoever was signed in unasked.
//
// Lives while its page is shown; nothing it holds is stored.
class PriceCheckerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the price checker")
  Q_PROPERTY(Status status READ status NOTIFY resultsChanged)
  Q_PROPERTY(QAbstractItemModel* cards READ cards CONSTANT)
  Q_PROPERTY(bool showingCards READ showingCards NOTIFY resultsChanged)
  Q_PROPERTY(QString barcode READ barcode WRITE setBarcode NOTIFY barcodeChanged)
  Q_PROPERTY(QVariantMap texts READ textsMap NOTIFY textsChanged)
  Q_PROPERTY(int interval READ interval NOTIFY intervalChanged)
  Q_PROPERTY(bool notFoundShown READ notFoundShown NOTIFY notFoundChanged)
  Q_PROPERTY(bool exitOpen READ exitOpen NOTIFY exitChanged)
  Q_PROPERTY(bool exitChecking READ exitChecking NOTIFY exitChanged)
  Q_PROPERTY(QString exitMessage READ exitMessage NOTIFY exitChanged)
  Q_PROPERTY(bool menuButton READ menuButton CONSTANT)

 public:
  enum class Status { waiting, looking, found, notFound, failed };
  Q_ENUM(Status)

  struct Services {
    // Sets the base address and answers the dialect of the server behind it.
    std::function<QCoro::Task<ConnectionType>()> endpoint;
    // POST "/getReport" {"query"} with the device's bearer token: the body of
    // a 200 answer, none for any other answer.
    std::function<QCoro::Task<std::optional<Json>>(QString query)> report;
    std::shared_ptr<Clock> clock;
    std::function<bool(const QString& typed)> exitCodeMatches;
    std::function<QCoro::Task<>()> popToAuthPin;
    // The title bar's menu button leads there; none: the bar has the drawer.
    std::function<void()> openMenu;
    // Asks an employee's PIN for the menu; true once one who may open the
    // station has typed it.
    std::function<QCoro::Task<bool>()> askStaffPin;
  };

  // How long the not-found message stays.
  static constexpr qint64 kNotFoundMs = 3000;
  static constexpr int kInitialIntervalSeconds = 7;

  explicit PriceCheckerController(Services services, QObject* parent = nullptr);
  ~PriceCheckerController() override;

  Status status() const { return status_; }
  QAbstractItemModel* cards() { return &cards_; }
  const std::vector<PriceCheckCard>& shownCards() const { return cards_.records(); }
  bool showingCards() const { return cards_.rowCount() > 0; }
  QString barcode() const { return barcode_; }
  void setBarcode(const QString& text);
  const PriceCheckerTexts& texts() const { return texts_; }
  QVariantMap textsMap() const { return texts_.toMap(); }
  int interval() const { return interval_; }
  bool notFoundShown() const { return notFoundShown_; }
  bool exitOpen() const { return exitOpen_; }
  bool exitChecking() const { return exitChecking_; }
  QString exitMessage() const { return exitMessage_; }
  bool menuButton() const { return static_cast<bool>(services_.openMenu); }

  // The check button: the field's code is looked up and stays in the field.
  Q_INVOKABLE void check();
  // Enter in the field (a wedge scanner's end of code): the code is looked
  // up and the field empties at once.
  Q_INVOKABLE void submit(const QString& code);
  Q_INVOKABLE void clearCards();
  Q_INVOKABLE void closeNotFound();
  // "ru", "en" or "kk".
  Q_INVOKABLE void setLanguage(const QString& language);
  // The interval dialog's "Ok".
  Q_INVOKABLE void applyInterval(const QString& typed);
  // The drawer's exit item.
  Q_INVOKABLE void openExit();
  // The title bar's menu button.
  Q_INVOKABLE void leaveToMenu();
  Q_INVOKABLE void cancelExit();
  Q_INVOKABLE void tryExit(const QString& code);

 signals:
  void resultsChanged();
  void barcodeChanged();
  void textsChanged();
  void intervalChanged();
  void notFoundChanged();
  void exitChanged();
  // The barcode field takes the keyboard again, so that the next scan of
  // a wedge scanner lands in it.
  void barcodeFocusWanted();

 private:
  void lookUp(const QString& code);
  void answered(std::optional<PriceCheckLookup::Answer> answer);
  void showNotFound();
  void setStatus(Status status);
  void exitChecked(bool right);

  Services services_;
  Status status_ = Status::waiting;
  RecordListModel<PriceCheckCard> cards_;
  QString barcode_;
  PriceCheckerTexts texts_ = PriceCheckerTexts::initial();
  int interval_ = kInitialIntervalSeconds;
  bool notFoundShown_ = false;
  std::unique_ptr<Clock::Alarm> clearing_;
  std::unique_ptr<Clock::Alarm> notFoundClosing_;
  bool exitOpen_ = false;
  bool exitChecking_ = false;
  QString exitMessage_;
  PriceCheckerExitPauses pauses_;
  // Tells the work still waiting on the network or the clock that the page went.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
