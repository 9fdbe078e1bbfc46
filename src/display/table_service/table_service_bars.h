#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/bloc/bloc_base.h"
#include "ui_kit/timed_message.h"

class Clock;
class MergeTablesBloc;
class TablesBloc;
class TransferOrderBloc;
struct TablesState;

// What the merge and transfer bars are shown over: the application-wide
// machines and the ways back the tables screen offers.
struct TableServiceBarServices {
  std::shared_ptr<TablesBloc> tables;
  std::shared_ptr<MergeTablesBloc> merge;
  std::shared_ptr<TransferOrderBloc> transfer;
  std::shared_ptr<Clock> clock;
  // Back to the tables screen, which reloads without the merge and transfer flags.
  std::function<void()> backToTables;
  // Back to the order list a transfer was started from.
  std::function<void()> backToOrderList;
};

// The room picker both bars carry: the rooms of the tables state and the
// bar's own current room, which it sends to the tables machine.
class TableServiceRoomPicker : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("part of the merge and transfer bars")
  Q_PROPERTY(QStringList rooms READ rooms NOTIFY roomsChanged)
  Q_PROPERTY(int roomIndex READ roomIndex NOTIFY roomsChanged)
  Q_PROPERTY(QString roomName READ roomName NOTIFY roomsChanged)

 public:
  explicit TableServiceRoomPicker(std::shared_ptr<TablesBloc> tables, QObject* parent = nullptr);

  QStringList rooms() const { return rooms_; }
  int roomIndex() const { return roomIndex_; }
  QString roomName() const;
  Q_INVOKABLE void chooseRoom(int index);

 signals:
  void roomsChanged();

 private:
  void show(const TablesState& state);

  std::shared_ptr<TablesBloc> tables_;
  Subscription watching_;
  QStringList rooms_;
  int roomIndex_ = 0;
};

// The bar of merge mode: the chosen tables, the room picker and Merge.
// Made by the tables screen for as long as it shows the bar.
class MergeTablesBarController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the tables screen")
  Q_PROPERTY(QString selectedNames READ selectedNames NOTIFY selectionChanged)
  Q_PROPERTY(bool mergeOn READ mergeOn NOTIFY selectionChanged)
  Q_PROPERTY(TableServiceRoomPicker* picker READ picker CONSTANT)
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)

 public:
  static constexpr qint64 kMessageMs = 1000;

  explicit MergeTablesBarController(TableServiceBarServices services, QObject* parent = nullptr);

  QString selectedNames() const;
  bool mergeOn() const;
  TableServiceRoomPicker* picker() { return &picker_; }
  QString message() const { return message_.text(); }

  Q_INVOKABLE void merge();
  Q_INVOKABLE void back();

 signals:
  void selectionChanged();
  void messageChanged();

 private:
  TableServiceBarServices s_;
  TableServiceRoomPicker picker_;
  TimedMessage message_;
  Subscription watching_;
};

// The bar of transfer mode: From, To, the room picker and Transfer. Made by
// the tables screen for as long as it shows the bar.
class TransferOrderBarController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the tables screen")
  Q_PROPERTY(QString fromText READ fromText NOTIFY choiceChanged)
  Q_PROPERTY(QString toText READ toText NOTIFY choiceChanged)
  Q_PROPERTY(bool fromFocused READ fromFocused NOTIFY choiceChanged)
  Q_PROPERTY(bool toFocused READ toFocused NOTIFY choiceChanged)
  Q_PROPERTY(bool transferOn READ transferOn NOTIFY choiceChanged)
  Q_PROPERTY(TableServiceRoomPicker* picker READ picker CONSTANT)
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)

 public:
  static constexpr qint64 kPickMessageMs = 1000;
  static constexpr qint64 kTransferMessageMs = 5000;

  explicit TransferOrderBarController(TableServiceBarServices services, QObject* parent = nullptr);

  QString fromText() const;
  QString toText() const;
  bool fromFocused() const;
  bool toFocused() const;
  bool transferOn() const;
  TableServiceRoomPicker* picker() { return &picker_; }
  // The newest of the two messages still shown.
  QString message() const;

  Q_INVOKABLE void fromTapped();
  Q_INVOKABLE void toTapped();
  // A tap on a table of the floor while the bar is shown.
  Q_INVOKABLE void pickTable(const QString& tableId);
  Q_INVOKABLE void transfer();
  Q_INVOKABLE void back();

 signals:
  void choiceChanged();
  void messageChanged();

 private:
  TableServiceBarServices s_;
  TableServiceRoomPicker picker_;
  TimedMessage pickMessage_;
  TimedMessage transferMessage_;
  bool transferShownLast_ = false;
  Subscription watching_;
};
