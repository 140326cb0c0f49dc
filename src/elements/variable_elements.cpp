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
constexpr int kVarGroupOffset = 7;
constexpr int kBarcodeGroupOffset = 6;

// Text measures the same on every surface, so a merge needs no printer to justify its values.
void KeepRightEdge(VarRecord& record) {
    PictureSurface ruler;
    UseFont(ruler, record.font);
    const auto width = static_cast<float>(ruler.TextWidth(record.VarText));
    record.MouseLeft = record.MouseLeft + record.MouseWidth - width;
    record.MouseWidth = width;
}

QString PrintedText(const VarRecord& record, const Surface& pic) {
    if (record.VarText != kPageNumber) return record.VarText;
    if (const auto* printer = dynamic_cast<const Printer*>(&pic)) {
        return QString::number(printer->Page());
    }
    return record.pageNumberText.isEmpty() ? record.VarText : record.pageNumberText;
}

QByteArray WriteVariable(RecordWriter& out, const VarRecord& record) {
    out.Integer(record.ignoreWhitespace).Integer(static_cast<int>(record.PageMethod));
    out.Integer(record.rightJustify).StreamLine(record).Position(record).FontBlock(record.font);
    return out.Fields({record.VarText, record.font.fontName, record.DependantVariable,
                       record.replacements, record.pageNumberText});
}

void ReadVariable(RecordReader& in, VarRecord& record) {
    record.ignoreWhitespace = in.Integer();
    record.PageMethod = static_cast<PageRule>(in.Integer());
    record.rightJustify = in.Integer();
    const QStringList fields = in.StreamLine().Position().FontBlock(record.font).Fields();
    record.VarText = fields.value(0);
    record.font.fontName = fields.value(1);
    record.DependantVariable = fields.value(2);
    record.replacements = fields.value(3);
    record.pageNumberText = fields.value(4);
}

ElementProperties OfferVariable(const VarRecord& record) {
    ElementProperties properties = OfferCommon(record);
    OfferFont(record.font, properties);
    properties.grid_text = record.VarText;
    properties.right_justify = record.rightJustify;
    properties.ignore_whitespace = record.ignoreWhitespace;
    properties.replacements_ = record.replacements;
    return properties;
}

void TakeVariable(const ElementProperties& properties, VarRecord& record) {
    TakeCommon(properties, record);
    record.font = FontOf(properties);
    record.VarText = properties.grid_text;
    record.rightJustify = properties.right_justify;
    record.ignoreWhitespace = properties.ignore_whitespace;
    record.replacements = properties.replacements_;
}

}  // namespace

template <class Record>
bool VariableElement<Record>::DoReplace(QStringView varnamedata) {
    VarRecord& record = this->record_;
    if (record.VarText == kPageNumber) return false;
    auto filled = FillVariableText(record.VarText, varnamedata, record.replacements);
    if (!filled) return false;
    record.VarText = std::move(*filled);
    if (record.rightJustify != 0) KeepRightEdge(record);
    return true;
}

template <class Record>
bool VariableElement<Record>::SetPageNumber(int pnumber) {
    this->record_.pageNumberText = QString::number(pnumber);
    return this->record_.VarText == kPageNumber;
}

template <class Record>
void VariableElement<Record>::TakeSize(Surface& pic, PictureLoader&) {
    UseFont(pic, this->record_.font);
    FitToText(this->record_, pic, PrintedText(this->record_, pic));
}

template <class Record>
void VariableElement<Record>::Draw(const IDesignElement::Drawing& drawing) {
    if (drawing.xorMode) {
        this->DrawRectangle(drawing);
        return;
    }
    VarRecord& record = this->record_;
    const QString text = PrintedText(record, drawing.pic);
    UseFont(drawing.pic, record.font);
    FitToText(record, drawing.pic, text);
    PrintRows(drawing.pic, this->PlaceIn(drawing).topLeft(), text,
              {.skip_blank = record.ignoreWhitespace != 0, .frame = RowFrame()});
}

template class VariableElement<VarRecord>;
template class VariableElement<BarcodeRecord>;

QByteArray VarElement::CopyOut() const {
    RecordWriter out(kVarGroupOffset, record_.Group);
    return WriteVariable(out, record_);
}

void VarElement::CopyIn(QByteArrayView record) {
    VarRecord read;
    RecordReader in(record, kVarGroupOffset, read);
    ReadVariable(in, read);
    record_ = std::move(read);
}

void VarElement::FontGlobal(const ElementFont& font) {
    record_.font = font;
    MarkChanged();
}

bool VarElement::Edit() {
    ElementProperties properties = OfferVariable(record_);
    if (!ElementEditor::Run(EditorMode::Variable, properties)) return false;
    TakeVariable(properties, record_);
    return true;
}

QByteArray BarcodeElement::CopyOut() const {
    RecordWriter out(kBarcodeGroupOffset, record_.Group);
    out.Character(record_.startStop.isEmpty() ? QChar(u' ') : record_.startStop.front());
    return WriteVariable(out, record_);
}

void BarcodeElement::CopyIn(QByteArrayView record) {
    BarcodeRecord read;
    RecordReader in(record, kBarcodeGroupOffset, read);
    read.startStop = in.Character();
    ReadVariable(in, read);
    record_ = std::move(read);
}

QString BarcodeElement::RowFrame() const {
    return record_.startStop == u' ' ? QString() : record_.startStop;
}

bool BarcodeElement::Edit() {
    ElementProperties properties = OfferVariable(record_);
    properties.start_stop = record_.startStop;
    if (!ElementEditor::Run(EditorMode::Barcode, properties)) return false;
    TakeVariable(properties, record_);
    record_.startStop = properties.start_stop;
    return true;
}
