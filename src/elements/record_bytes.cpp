#include "elements/record_bytes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "basics/ansi.h"
#include "basics/numbers.h"
#include "basics/run_error.h"
#include "elements/pack_utils.h"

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
    bytes_.append(pack_utils::MKI(static_cast<std::int16_t>(value)));
    return *this;
}

RecordWriter& RecordWriter::Long(std::int32_t value) {
    bytes_.append(pack_utils::MKL(value));
    return *this;
}

RecordWriter& RecordWriter::Single(float value) {
    bytes_.append(pack_utils::MKS(value));
    return *this;
}

RecordWriter& RecordWriter::Flag(bool flag) { return Integer(flag ? -1 : 0); }

RecordWriter& RecordWriter::Header(const CommonRecord& record) {
    return Integer(static_cast<int>(record.PageMethod)).StreamLine(record);
}

RecordWriter& RecordWriter::StreamLine(const CommonRecord& record) {
    Integer(static_cast<int>(record.StreamMode)).Integer(record.StreamNumber);
    return LayerAndLock(record);
}

RecordWriter& RecordWriter::LayerAndLock(const CommonRecord& record) {
    return Integer(record.ZIndex).Flag(record.Locked);
}

RecordWriter& RecordWriter::Style(const ShapeStyle& style) {
    Long(style.fillColor).Long(style.borderColor);
    return Integer(static_cast<int>(style.fillStyle)).Integer(static_cast<int>(style.drawStyle));
}

RecordWriter& RecordWriter::Position(const CommonRecord& record) {
    Single(record.MouseLeft).Single(record.MouseTop);
    Single(record.MouseWidth).Single(record.MouseHeight);
    return Single(record.DiffX).Single(record.DiffY);
}

RecordWriter& RecordWriter::FontBlock(const ElementFont& font) {
    Flag(font.fontBold).Single(font.fontSize);
    Flag(font.fontStrikeThru).Flag(font.fontUnderline).Flag(font.FontItalic);
    return Long(font.FontColor);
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
    return Fields({record.DependantVariable, FlagText(rows.streamRepeat),
                   FlagText(rows.heightMultiple), rows.heightMultipleText, rows.fontName,
                   NumberText(rows.fontSize), FlagText(rows.fontBold), FlagText(rows.FontItalic)});
}

RecordReader::RecordReader(QByteArrayView bytes, int group_offset, CommonRecord& record)
    : record_(record) {
    if (bytes.size() <= group_offset) throw RunError(RunError::kInvalidCall);
    record_.Group = static_cast<unsigned char>(bytes[group_offset]);
    rest_ = bytes.sliced(group_offset + 1);
}

QByteArrayView RecordReader::Take(qsizetype count) {
    const QByteArrayView taken = rest_.first(std::min(count, rest_.size()));
    rest_ = rest_.sliced(taken.size());
    return taken;
}

QString RecordReader::Character() { return FromAnsi(Take(1)); }
int RecordReader::Integer() { return pack_utils::CVI(Take(2)); }
std::int32_t RecordReader::Long() { return pack_utils::CVL(Take(4)); }
float RecordReader::Single() { return pack_utils::CVS(Take(4)); }

RecordReader& RecordReader::Header() {
    record_.PageMethod = static_cast<PageRule>(Integer());
    return StreamLine();
}

RecordReader& RecordReader::StreamLine() {
    record_.StreamMode = static_cast<StreamPart>(Integer());
    record_.StreamNumber = Integer();
    return LayerAndLock();
}

RecordReader& RecordReader::LayerAndLock() {
    record_.ZIndex = Flag() ? 1 : 0;
    record_.Locked = Flag();
    return *this;
}

RecordReader& RecordReader::Style(ShapeStyle& style) {
    style.fillColor = Long();
    style.borderColor = Long();
    style.fillStyle = static_cast<FillStyle>(Integer());
    style.drawStyle = static_cast<DrawStyle>(Integer());
    return *this;
}

RecordReader& RecordReader::Position() {
    for (float* field : {&record_.MouseLeft, &record_.MouseTop, &record_.MouseWidth,
                         &record_.MouseHeight, &record_.DiffX, &record_.DiffY}) {
        *field = Single();
    }
    return *this;
}

RecordReader& RecordReader::FontBlock(ElementFont& font) {
    font.fontBold = Flag();
    font.fontSize = Single();
    font.fontStrikeThru = Flag();
    font.fontUnderline = Flag();
    font.FontItalic = Flag();
    font.FontColor = Long();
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
        const double value = index < fields.size() ? Val(fields[index]) : single;
        if (std::abs(value) <= std::numeric_limits<float>::max())
            single = static_cast<float>(value);
    };
    read_text(0, record_.DependantVariable);
    read_flag(1, rows.streamRepeat);
    read_flag(2, rows.heightMultiple);
    read_text(3, rows.heightMultipleText);
    read_text(4, rows.fontName);
    read_single(5, rows.fontSize);
    read_flag(6, rows.fontBold);
    read_flag(7, rows.FontItalic);
}

QByteArray WriteShapeRecord(const ShapeRecord& record) {
    RecordWriter out(kGroupOffset, record.Group);
    return out.Header(record).Style(record.style).Position(record).Rest(record.DependantVariable);
}

ShapeRecord ReadShapeRecord(QByteArrayView bytes) {
    ShapeRecord read;
    RecordReader in(bytes, kGroupOffset, read);
    read.DependantVariable = in.Header().Style(read.style).Position().Rest();
    return read;
}
