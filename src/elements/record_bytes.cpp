#include "elements/record_bytes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "basics/ansi.h"
#include "basics/numbers.h"
#include "basics/run_error.h"
#include "elements/packed_numbers.h"

RecordWriter::RecordWriter(int group_offset, int group) {
    constexpr qsizetype kUsualSize = 160;
    if (group < 0 || group > kLastGroup) throw RunError(RunError::kInvalidCall);
    bytes_.reserve(kUsualSize);
    bytes_.append(group_offset, '\0').append(static_cast<char>(group));
}

RecordWriter& RecordWriter::Character(QChar character) {
    bytes_.append(static_cast<char>(AnsiCode(character)));
    return *this;
}

RecordWriter& RecordWriter::Integer(int value) {
    if (!std::in_range<std::int16_t>(value)) throw RunError(RunError::kOverflow);
    bytes_.append(packed_numbers::PackInteger(static_cast<std::int16_t>(value)));
    return *this;
}

RecordWriter& RecordWriter::Long(std::int32_t value) {
    bytes_.append(packed_numbers::PackLong(value));
    return *this;
}

RecordWriter& RecordWriter::Single(float value) {
    bytes_.append(packed_numbers::PackSingle(value));
    return *this;
}

RecordWriter& RecordWriter::Flag(bool flag) { return Integer(flag ? -1 : 0); }

RecordWriter& RecordWriter::Header(const CommonRecord& record) {
    return Integer(static_cast<int>(record.page_method)).StreamLine(record);
}

RecordWriter& RecordWriter::StreamLine(const CommonRecord& record) {
    Integer(static_cast<int>(record.stream_mode)).Integer(record.stream_number);
    return LayerAndLock(record);
}

RecordWriter& RecordWriter::LayerAndLock(const CommonRecord& record) {
    return Integer(record.z_index).Flag(record.locked);
}

RecordWriter& RecordWriter::Style(const ShapeStyle& style) {
    Long(style.fill_colour).Long(style.border_colour);
    return Integer(static_cast<int>(style.fill_style)).Integer(static_cast<int>(style.draw_style));
}

RecordWriter& RecordWriter::Position(const CommonRecord& record) {
    Single(record.left).Single(record.top);
    Single(record.width).Single(record.height);
    return Single(record.offset_x).Single(record.offset_y);
}

RecordWriter& RecordWriter::FontBlock(const ElementFont& font) {
    Flag(font.bold).Single(font.size);
    Flag(font.strike_thru).Flag(font.underline).Flag(font.italic);
    return Long(font.colour);
}

QByteArray RecordWriter::Rest(QStringView text) {
    bytes_.append(ToAnsi(text));
    return std::move(bytes_);
}

QByteArray RecordWriter::Fields(std::initializer_list<QStringView> fields) {
    for (const QStringView field : fields) {
        // A zero byte in a merge value would push its tail into the font name and the fields after.
        if (!field.isEmpty()) bytes_.append(ToAnsi(field).replace('\0', ' '));
        bytes_.append('\0');
    }
    bytes_.chop(1);
    return std::move(bytes_);
}

QByteArray RecordWriter::RuleFields(const CommonRecord& record, const RowRule& rows) {
    return Fields({record.dependant_variable, FlagText(rows.stream_repeat),
                   FlagText(rows.height_multiple), rows.height_multiple_text, rows.font_name,
                   NumberText(rows.font_size), FlagText(rows.font_bold),
                   FlagText(rows.font_italic)});
}

RecordReader::RecordReader(QByteArrayView bytes, int group_offset, CommonRecord& record)
    : record_(record) {
    if (bytes.size() <= group_offset) throw RunError(RunError::kInvalidCall);
    record_.group = static_cast<unsigned char>(bytes[group_offset]);
    rest_ = bytes.sliced(group_offset + 1);
}

QByteArrayView RecordReader::Take(qsizetype count) {
    const QByteArrayView taken = rest_.first(std::min(count, rest_.size()));
    rest_ = rest_.sliced(taken.size());
    return taken;
}

QString RecordReader::Character() { return FromAnsi(Take(1)); }
int RecordReader::Integer() { return packed_numbers::UnpackInteger(Take(2)); }
std::int32_t RecordReader::Long() { return packed_numbers::UnpackLong(Take(4)); }
float RecordReader::Single() { return packed_numbers::UnpackSingle(Take(4)); }

RecordReader& RecordReader::Header() {
    record_.page_method = static_cast<PageRule>(Integer());
    return StreamLine();
}

RecordReader& RecordReader::StreamLine() {
    record_.stream_mode = static_cast<StreamPart>(Integer());
    record_.stream_number = Integer();
    return LayerAndLock();
}

RecordReader& RecordReader::LayerAndLock() {
    record_.z_index = Flag() ? 1 : 0;
    record_.locked = Flag();
    return *this;
}

RecordReader& RecordReader::Style(ShapeStyle& style) {
    style.fill_colour = Long();
    style.border_colour = Long();
    style.fill_style = static_cast<FillStyle>(Integer());
    style.draw_style = static_cast<DrawStyle>(Integer());
    return *this;
}

RecordReader& RecordReader::Position() {
    for (float* field : {&record_.left, &record_.top, &record_.width, &record_.height,
                         &record_.offset_x, &record_.offset_y}) {
        *field = Single();
    }
    return *this;
}

RecordReader& RecordReader::FontBlock(ElementFont& font) {
    font.bold = Flag();
    font.size = Single();
    font.strike_thru = Flag();
    font.underline = Flag();
    font.italic = Flag();
    font.colour = Long();
    return *this;
}

QString RecordReader::Rest() const { return FromAnsi(rest_); }

QStringList RecordReader::Fields() const {
    return rest_.isEmpty() ? QStringList() : Rest().split(QChar::Null);
}

void RecordReader::RuleFields(RowRule& rows) const {
    const QStringList fields = Fields();
    const auto read_text = [&](int index, QString& text) { text = fields.value(index, text); };
    const auto read_flag = [&](int index, bool& flag) {
        flag = ParseFlag(fields.value(index)).value_or(flag);
    };
    const auto read_single = [&](int index, float& single) {
        const double value = index < fields.size() ? LeadingNumber(fields[index]) : single;
        if (std::abs(value) <= std::numeric_limits<float>::max())
            single = static_cast<float>(value);
    };
    read_text(0, record_.dependant_variable);
    read_flag(1, rows.stream_repeat);
    read_flag(2, rows.height_multiple);
    read_text(3, rows.height_multiple_text);
    read_text(4, rows.font_name);
    read_single(5, rows.font_size);
    read_flag(6, rows.font_bold);
    read_flag(7, rows.font_italic);
}

QByteArray WriteShapeRecord(const ShapeRecord& record) {
    RecordWriter out(kGroupOffset, record.group);
    return out.Header(record).Style(record.style).Position(record).Rest(record.dependant_variable);
}

ShapeRecord ReadShapeRecord(QByteArrayView bytes) {
    ShapeRecord read;
    RecordReader in(bytes, kGroupOffset, read);
    read.dependant_variable = in.Header().Style(read.style).Position().Rest();
    return read;
}
