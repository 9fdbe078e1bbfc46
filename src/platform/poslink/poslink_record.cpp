#include "platform/poslink/poslink_record.h"

#include <stdexcept>

namespace {

using Kind = PosLinkApiSchema::Kind;

[[noreturn]] void fail(const QString& text) {
  throw std::invalid_argument(text.toStdString());
}

}  // namespace

PosLinkRecordPtr asPosLinkRecord(const ChannelValue& value) {
  if (!value.is<ChannelValue::Custom>()) return nullptr;
  return std::dynamic_pointer_cast<const PosLinkRecord>(value.as<ChannelValue::Custom>());
}

PosLinkRecord::PosLinkRecord(const PosLinkApiSchema& schema, const QString& className)
    : PosLinkRecord(schema, schema.classIndex(className)) {}

PosLinkRecord::PosLinkRecord(const PosLinkApiSchema& schema, int classIndex)
    : schema_(&schema), index_(classIndex), values_(spec().fields.size()) {}

std::size_t PosLinkRecord::fieldAt(const QString& field, Kind kind) const {
  const auto& fields = spec().fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name != field) continue;
    if (fields[i].kind != kind)
      fail(className() + QStringLiteral(".") + field + QStringLiteral(" is of another kind"));
    return i;
  }
  fail(className() + QStringLiteral(" has no field ") + field);
}

PosLinkRecord& PosLinkRecord::setText(const QString& field, std::optional<QString> value) {
  values_[fieldAt(field, Kind::text)] = value ? ChannelValue(*value) : ChannelValue();
  return *this;
}

PosLinkRecord& PosLinkRecord::setFlag(const QString& field, std::optional<bool> value) {
  values_[fieldAt(field, Kind::flag)] = value ? ChannelValue(*value) : ChannelValue();
  return *this;
}

PosLinkRecord& PosLinkRecord::setEnum(const QString& field, std::optional<QString> valueName) {
  const std::size_t i = fieldAt(field, Kind::enumeration);
  if (!valueName) {
    values_[i] = ChannelValue();
    return *this;
  }
  const auto& values = schema_->enums()[static_cast<std::size_t>(spec().fields[i].type)].values;
  for (std::size_t position = 0; position < values.size(); ++position) {
    if (values[position] == *valueName) {
      values_[i] = ChannelValue(static_cast<qint64>(position));
      return *this;
    }
  }
  fail(QStringLiteral("no value ") + *valueName);
}

PosLinkRecord& PosLinkRecord::setRecord(const QString& field, PosLinkRecordPtr value) {
  const std::size_t i = fieldAt(field, Kind::record);
  if (value && (&value->schema() != schema_ || value->index_ != spec().fields[i].type))
    fail(className() + QStringLiteral(".") + field + QStringLiteral(" takes another class"));
  values_[i] = value ? ChannelValue(ChannelValue::Custom(value)) : ChannelValue();
  return *this;
}

PosLinkRecord& PosLinkRecord::setList(const QString& field, std::optional<ChannelList> value) {
  const auto& fields = spec().fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name != field) continue;
    if (fields[i].kind != Kind::recordList && fields[i].kind != Kind::textList)
      fail(field + QStringLiteral(" is not a list"));
    values_[i] = value ? ChannelValue(std::move(*value)) : ChannelValue();
    return *this;
  }
  fail(className() + QStringLiteral(" has no field ") + field);
}

std::optional<QString> PosLinkRecord::text(const QString& field) const {
  const ChannelValue& v = values_[fieldAt(field, Kind::text)];
  return v.isNull() ? std::nullopt : std::optional<QString>(v.as<QString>());
}

std::optional<bool> PosLinkRecord::flag(const QString& field) const {
  const ChannelValue& v = values_[fieldAt(field, Kind::flag)];
  return v.isNull() ? std::nullopt : std::optional<bool>(v.as<bool>());
}

std::optional<QString> PosLinkRecord::enumName(const QString& field) const {
  const std::size_t i = fieldAt(field, Kind::enumeration);
  if (values_[i].isNull()) return std::nullopt;
  const auto& values = schema_->enums()[static_cast<std::size_t>(spec().fields[i].type)].values;
  return values[static_cast<std::size_t>(values_[i].as<qint64>())];
}

std::optional<QString> PosLinkRecord::enumText(const QString& field) const {
  const std::optional<QString> name = enumName(field);
  if (!name) return std::nullopt;
  const std::size_t i = fieldAt(field, Kind::enumeration);
  return schema_->enums()[static_cast<std::size_t>(spec().fields[i].type)].name + QStringLiteral(".") + *name;
}

PosLinkRecordPtr PosLinkRecord::record(const QString& field) const {
  return asPosLinkRecord(values_[fieldAt(field, Kind::record)]);
}

std::optional<ChannelList> PosLinkRecord::list(const QString& field) const {
  for (std::size_t i = 0; i < spec().fields.size(); ++i) {
    if (spec().fields[i].name != field) continue;
    if (values_[i].isNull()) return std::nullopt;
    return values_[i].as<ChannelList>();
  }
  fail(className() + QStringLiteral(" has no field ") + field);
}

bool PosLinkRecord::isSet(const QString& field) const {
  for (std::size_t i = 0; i < spec().fields.size(); ++i)
    if (spec().fields[i].name == field) return !values_[i].isNull();
  fail(className() + QStringLiteral(" has no field ") + field);
}

ChannelMap PosLinkRecord::encode() const {
  ChannelMap map;
  const auto& fields = spec().fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    ChannelValue value = values_[i];
    if (fields[i].kind == Kind::record && !value.isNull())
      value = ChannelValue(asPosLinkRecord(value)->encode());
    map.emplace_back(ChannelValue(fields[i].name), std::move(value));
  }
  return map;
}

std::shared_ptr<PosLinkRecord> PosLinkRecord::decode(const PosLinkApiSchema& schema, const QString& className,
                                                     const ChannelValue& value) {
  return decodeClass(schema, schema.classIndex(className), value);
}

std::shared_ptr<PosLinkRecord> PosLinkRecord::decodeClass(const PosLinkApiSchema& schema, int classIndex,
                                                          const ChannelValue& value) {
  auto record = std::shared_ptr<PosLinkRecord>(new PosLinkRecord(schema, classIndex));
  const QString& name = record->className();
  if (!value.is<ChannelMap>()) fail(name + QStringLiteral(" is not a map"));
  const auto& fields = record->spec().fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const PosLinkApiSchema::Field& field = fields[i];
    const ChannelValue& v = value.at(field.name);
    if (v.isNull()) continue;
    const QString where = name + QStringLiteral(".") + field.name;
    switch (field.kind) {
      case Kind::text:
        if (!v.is<QString>()) fail(where + QStringLiteral(" is not a text"));
        record->values_[i] = v;
        break;
      case Kind::flag:
        if (!v.is<bool>()) fail(where + QStringLiteral(" is not a flag"));
        record->values_[i] = v;
        break;
      case Kind::enumeration: {
        const auto count =
            static_cast<qint64>(schema.enums()[static_cast<std::size_t>(field.type)].values.size());
        if (!v.is<qint64>() || v.as<qint64>() < 0 || v.as<qint64>() >= count)
          fail(where + QStringLiteral(" is not a value of its enumeration"));
        record->values_[i] = v;
        break;
      }
      case Kind::record:
        record->values_[i] = ChannelValue(ChannelValue::Custom(decodeClass(schema, field.type, v)));
        break;
      case Kind::recordList:
      case Kind::textList:
        if (!v.is<ChannelList>()) fail(where + QStringLiteral(" is not a list"));
        for (const ChannelValue& element : v.as<ChannelList>()) {
          if (element.isNull()) continue;
          if (field.kind == Kind::textList) {
            if (!element.is<QString>()) fail(where + QStringLiteral(" holds a value that is not a text"));
            continue;
          }
          const PosLinkRecordPtr item = asPosLinkRecord(element);
          if (!item || &item->schema() != &schema || item->index_ != field.type)
            fail(where + QStringLiteral(" holds a value of another class"));
        }
        record->values_[i] = v;
        break;
    }
  }
  return record;
}

bool PosLinkRecord::equals(const ChannelCustomValue& other) const {
  const auto* record = dynamic_cast<const PosLinkRecord*>(&other);
  return record && record->schema_ == schema_ && record->index_ == index_ && record->values_ == values_;
}
