#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "platform/channels/channel_value.h"
#include "platform/poslink/poslink_schema.h"

class PosLinkRecord;
using PosLinkRecordPtr = std::shared_ptr<const PosLinkRecord>;

// One record of a POSLink host interface. Every field is optional and starts
// unset; values pass through unchanged (amounts, dates and codes are texts).
// On the channel a record is a map with every key of its class, in field
// order: unset fields as null, enumerations as their position, nested
// records as plain maps, lists as lists whose record elements the codec tags.
class PosLinkRecord : public ChannelCustomValue {
 public:
  // Throws std::invalid_argument for a class the interface does not have.
  PosLinkRecord(const PosLinkApiSchema& schema, const QString& className);

  const PosLinkApiSchema& schema() const { return *schema_; }
  const QString& className() const { return spec().name; }
  int typeByte() const { return spec().typeByte; }

  // Setters and getters throw std::invalid_argument for a field the class
  // lacks or of another kind, and for an enumeration value it lacks.
  PosLinkRecord& setText(const QString& field, std::optional<QString> value);
  PosLinkRecord& setFlag(const QString& field, std::optional<bool> value);
  PosLinkRecord& setEnum(const QString& field, std::optional<QString> valueName);
  PosLinkRecord& setRecord(const QString& field, PosLinkRecordPtr value);
  PosLinkRecord& setList(const QString& field, std::optional<ChannelList> value);

  std::optional<QString> text(const QString& field) const;
  std::optional<bool> flag(const QString& field) const;
  // The value's name, and its text form "Enumeration.Value".
  std::optional<QString> enumName(const QString& field) const;
  std::optional<QString> enumText(const QString& field) const;
  PosLinkRecordPtr record(const QString& field) const;
  std::optional<ChannelList> list(const QString& field) const;
  bool isSet(const QString& field) const;

  ChannelMap encode() const;
  // Reads a record of `className` from its map form; throws
  // std::invalid_argument when the value is not a map or a field is not of
  // its kind (a number for a text, 0 or 1 for a flag, an enumeration
  // position past its last value, a list element of another class).
  static std::shared_ptr<PosLinkRecord> decode(const PosLinkApiSchema& schema, const QString& className,
                                               const ChannelValue& value);

  bool equals(const ChannelCustomValue& other) const override;

 private:
  PosLinkRecord(const PosLinkApiSchema& schema, int classIndex);
  const PosLinkApiSchema::Class& spec() const { return schema_->classes()[static_cast<std::size_t>(index_)]; }
  std::size_t fieldAt(const QString& field, PosLinkApiSchema::Kind kind) const;
  static std::shared_ptr<PosLinkRecord> decodeClass(const PosLinkApiSchema& schema, int classIndex,
                                                    const ChannelValue& value);

  const PosLinkApiSchema* schema_;
  int index_;
  // Unset fields are null; enumerations hold their position.
  std::vector<ChannelValue> values_;
};

// The record inside a channel value, or none when it holds another value.
PosLinkRecordPtr asPosLinkRecord(const ChannelValue& value);
