#pragma once

#include <initializer_list>

#include <QByteArray>
#include <QStringList>

#include "elements/records.h"

// The blocks that element records are built from. A record starts with reserved zero bytes and the
// group byte, and ends with a text part whose fields are separated by zero bytes.

// Where most kinds have their group byte.
inline constexpr int kGroupOffset = 11;

class RecordWriter {
public:
    RecordWriter(int group_offset, int group);

    RecordWriter& Character(QChar character);
    RecordWriter& Integer(int value);
    RecordWriter& Long(std::int32_t value);
    RecordWriter& Single(float value);
    RecordWriter& Flag(bool flag);

    // Each of these three ends with the next.
    RecordWriter& Header(const CommonRecord& record);
    RecordWriter& StreamLine(const CommonRecord& record);
    RecordWriter& LayerAndLock(const CommonRecord& record);

    RecordWriter& Style(const ShapeStyle& style);
    RecordWriter& Position(const CommonRecord& record);
    // Without the name, which belongs to the text part.
    RecordWriter& FontBlock(const ElementFont& font);

    // These end the record.
    QByteArray Rest(QStringView text = {});
    QByteArray Fields(std::initializer_list<QStringView> fields);
    QByteArray RuleFields(const CommonRecord& record, const RowRule& rows);

private:
    QByteArray bytes_;
};

// The counterpart of RecordWriter. Reading a number past the end throws RunError.
class RecordReader {
public:
    RecordReader(QByteArrayView bytes, int group_offset, CommonRecord& record);

    QString Character();
    int Integer();
    std::int32_t Long();
    float Single();
    bool Flag() { return Integer() != 0; }

    RecordReader& Header();
    RecordReader& StreamLine();
    RecordReader& LayerAndLock();
    RecordReader& Style(ShapeStyle& style);
    RecordReader& Position();
    RecordReader& FontBlock(ElementFont& font);

    QString Rest() const;
    // None when the text part is empty.
    QStringList Fields() const;
    // A field that is missing or does not convert leaves its property as it is.
    void RuleFields(RowRule& rows) const;

private:
    QByteArrayView Take(qsizetype count);

    QByteArrayView rest_;
    CommonRecord& record_;
};

// The layout that circles and markers share.
QByteArray WriteShapeRecord(const ShapeRecord& record);
ShapeRecord ReadShapeRecord(QByteArrayView bytes);
