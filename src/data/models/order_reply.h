#pragma once

#include <QByteArray>

#include <functional>
#include <optional>
#include <vector>

#include "data/models/order_aggregate.h"
#include "data/models/order_reader.h"

// An order search's reply read straight from its bytes, into the records
// OrderReader gives from the decoded reply, with no JSON tree between.
namespace OrderReply {

struct Orders {
  // Of the reply's "data" list, each entry as OrderReader::read gives it
  // (an entry without "d_order" left out); none when "data" is absent or
  // no list.
  std::vector<AOrder> orders;
  // The reply's "lastPage" as a page number; 0 when it names none.
  int lastPage = 0;
  // Whether the reply has a "lastPage" at all.
  bool namesLastPage = false;
};

// None where the body is not a JSON object without an "error", or where
// reading it from the bytes could differ from the decoded reply (a number
// simdjson does not keep as nlohmann does, an entry whose read throws): the
// caller then decodes it and reads the tree as before, which reports it alike.
std::optional<Orders> read(const QByteArray& body, const OrderReader::Options& options);

// The same, the orders appended to `read.orders` and its last page set;
// false, with `read.orders` as it was, where read() gives none.
bool readInto(const QByteArray& body, const OrderReader::Options& options, Orders& read);

// One order object (the reply of a read by id) as OrderReader::read gives
// it; none where the body is not an object with a "d_order" and without an
// "error", or where reading it from the bytes could differ from the
// decoded reply: the caller then decodes it as before.
std::optional<AOrder> readOne(const QByteArray& body, const OrderReader::Options& options);

// A request's takeBody (RequestOptions) that reads the reply into `read` and
// sets `taken` where it can; any other reply it leaves to be decoded.
std::function<bool(const QByteArray& body)> taking(OrderReader::Options options, Orders& read, bool& taken);
// The same, appending to `read` as readInto does: the pages of one search
// read into one list.
std::function<bool(const QByteArray& body)> appending(OrderReader::Options options, Orders& read, bool& taken);

}  // namespace OrderReply
