#include "elements/variable_elements.h"

#include "elements/painting.h"
#include "elements/property_groups.h"
#include "elements/record_bytes.h"
#include "elements/variable_text.h"
#include "platform/picture_surface.h"
#include "platform/printer.h"

namespace {

constexpr QStringView kPageNumber = u"PageNumber";

// A barcode has its start and stop character between the group byte and the rest.
constexpr int kVariableGroupOffset = 7;
constexpr int kBarcodeGroupOffset = 6;

// Text measures the same on every surface, so a merge needs no printer to justify its values.
void KeepRightEdge(VariableRecord& record) {
    PictureSurface ruler;
    UseFont(ruler, record.font);
    const auto width = static_cast<float>(ruler.TextWidth(record.text));
    record.left = record.left + record.width - width;
    record.width = width;
}

QString PrintedText(const VariableRecord& record, const Surface& surface) {
    if (record.text != kPageNumber) return record.text;
    if (const auto* printer = dynamic_cast<const Printer*>(&surface)) {
        return QString::number(printer->Page());
    }
    return record.page_number_text.isEmpty() ? record.text : record.page_number_text;
}

QByteArray WriteVariable(RecordWriter& out, const VariableRecord& record) {
    out.Integer(record.ignore_whitespace).Integer(static_cast<int>(record.page_method));
    out.Integer(record.right_justify).StreamLine(record).Position(record).FontBlock(record.font);
    return out.Fields({record.text, record.font.name, record.dependant_variable,
                       record.replacements, record.page_number_text});
}

void ReadVariable(RecordReader& in, VariableRecord& record) {
    record.ignore_whitespace = in.Integer();
    record.page_method = static_cast<PageRule>(in.Integer());
    record.right_justify = in.Integer();
    const QStringList fields = in.StreamLine().Position().FontBlock(record.font).Fields();
    record.text = fields.value(0);
    record.font.name = fields.value(1);
    record.dependant_variable = fields.value(2);
    record.replacements = fields.value(3);
    record.page_number_text = fields.value(4);
}

ElementProperties OfferVariable(const VariableRecord& record) {
    ElementProperties properties = OfferCommon(record);
    OfferFont(record.font, properties);
    properties.grid_text = record.text;
    properties.right_justify = record.right_justify;
    properties.ignore_whitespace = record.ignore_whitespace;
    properties.replacements = record.replacements;
    return properties;
}

void TakeVariable(const ElementProperties& properties, VariableRecord& record) {
    TakeCommon(properties, record);
    record.font = FontOf(properties);
    record.text = properties.grid_text;
    record.right_justify = properties.right_justify;
    record.ignore_whitespace = properties.ignore_whitespace;
    record.replacements = properties.replacements;
}

}  // namespace

template <class Record>
bool FillableElement<Record>::Fill(QStringView pair) {
    VariableRecord& record = this->record_;
    if (record.text == kPageNumber) return false;
    auto filled = FillVariableText(record.text, pair, record.replacements);
    if (!filled) return false;
    record.text = std::move(*filled);
    if (record.right_justify != 0) KeepRightEdge(record);
    return true;
}

template <class Record>
bool FillableElement<Record>::SetPageNumber(int number) {
    this->record_.page_number_text = QString::number(number);
    return this->record_.text == kPageNumber;
}

template <class Record>
void FillableElement<Record>::TakeSize(Surface& surface, PictureLoader&) {
    UseFont(surface, this->record_.font);
    FitToText(this->record_, surface, PrintedText(this->record_, surface));
}

template <class Record>
void FillableElement<Record>::Draw(const DesignElement::Drawing& drawing) {
    if (drawing.xor_mode) {
        this->DrawRectangle(drawing);
        return;
    }
    VariableRecord& record = this->record_;
    const QString text = PrintedText(record, drawing.surface);
    UseFont(drawing.surface, record.font);
    FitToText(record, drawing.surface, text);
    PrintRows(drawing.surface, this->PlaceIn(drawing).topLeft(), text,
              {.skip_blank = record.ignore_whitespace != 0, .frame = RowFrame()});
}

template class FillableElement<VariableRecord>;
template class FillableElement<BarcodeRecord>;

QByteArray VariableElement::CopyOut() const {
    RecordWriter out(kVariableGroupOffset, record_.group);
    return WriteVariable(out, record_);
}

void VariableElement::CopyIn(QByteArrayView record) {
    VariableRecord read;
    RecordReader in(record, kVariableGroupOffset, read);
    ReadVariable(in, read);
    record_ = std::move(read);
}

void VariableElement::TakeFont(const ElementFont& font) {
    record_.font = font;
    MarkChanged();
}

bool VariableElement::Edit() {
    ElementProperties properties = OfferVariable(record_);
    if (!ElementEditor::Run(EditorMode::Variable, properties)) return false;
    TakeVariable(properties, record_);
    return true;
}

QByteArray BarcodeElement::CopyOut() const {
    RecordWriter out(kBarcodeGroupOffset, record_.group);
    out.Character(record_.start_stop.isEmpty() ? QChar(u' ') : record_.start_stop.front());
    return WriteVariable(out, record_);
}

void BarcodeElement::CopyIn(QByteArrayView record) {
    BarcodeRecord read;
    RecordReader in(record, kBarcodeGroupOffset, read);
    read.start_stop = in.Character();
    ReadVariable(in, read);
    record_ = std::move(read);
}

QString BarcodeElement::RowFrame() const {
    return record_.start_stop == u' ' ? QString() : record_.start_stop;
}

bool BarcodeElement::Edit() {
    ElementProperties properties = OfferVariable(record_);
    properties.start_stop = record_.start_stop;
    if (!ElementEditor::Run(EditorMode::Barcode, properties)) return false;
    TakeVariable(properties, record_);
    record_.start_stop = properties.start_stop;
    return true;
}
