#pragma once

#include <QMetaType>
#include <QString>

#include <vector>

#include "core/json/json.h"
#include "data/db/connection_type.h"

// One item as the price checker's card shows it; a part left empty is not
// drawn.
struct PriceCheckCard {
  Q_GADGET
  Q_PROPERTY(QString barcode MEMBER barcode)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(QString description MEMBER description)
  Q_PROPERTY(QString description2 MEMBER description2)
  Q_PROPERTY(QString articul MEMBER articul)

 public:
  QString barcode;  // the stored code that matched
  QString name;
  QString picture;  // an address
  QString price;    // two decimals, no currency sign
  QString description;
  QString description2;
  QString articul;

  bool operator==(const PriceCheckCard&) const = default;
};

// How the price checker asks the back office (or the venue's server) for a
// scanned code and reads its answer.
namespace PriceCheckLookup {

// The one statement sent to "/getReport": the live items whose main barcode
// or one of whose live additional barcodes is `code`, one row per item. The
// code enters only as a literal of `dialect`; the rest is written so that
// both servers read it alike.
QString statement(const QString& code, ConnectionType dialect);

enum class AnswerKind { notFound, found, unreadable };

struct Answer {
  AnswerKind kind = AnswerKind::unreadable;
  std::vector<PriceCheckCard> cards;
  QString problem;  // what made it unreadable
};

// The body of a 200 answer: false or no row with a value is not found; a
// list of rows gives one card per row with a value; anything else, or a
// price that is not a number, is unreadable.
Answer read(const Json& body);

// The seconds a result stays, as typed in the interval dialog: a whole
// number as it stands, 5 for anything else.
int intervalOf(const QString& typed);

}  // namespace PriceCheckLookup
