#include "elements/tray_element.h"

#include "basics/numbers.h"
#include "elements/painting.h"
#include "elements/record_bytes.h"
#include "platform/printer.h"
#include "printers/form_type.h"
#include "printers/installed_printers.h"
#include "printers/saved_printer.h"
#include "printers/tray_dialog.h"
#include "printers/value_names.h"

QByteArray TrayElement::CopyOut() const {
    RecordWriter out(kGroupOffset, record_.group);
    out.Header(record_).Style(record_.style).Position(record_).Integer(record_.tray);
    return out.Fields(
        {record_.tray_name, record_.form_name, FlagText(record_.thermal), record_.device_name});
}

void TrayElement::CopyIn(QByteArrayView record) {
    TrayRecord read = record_;
    RecordReader in(record, kGroupOffset, read);
    read.tray = in.Header().Style(read.style).Position().Integer();
    const QStringList fields = in.Fields();
    read.tray_name = fields.value(0);
    if (fields.size() > 1) {
        read.form_name = fields[1];
        read.thermal = fields.value(2) == FlagText(true);
        read.device_name = fields.value(3, read.device_name);
    }
    record_ = std::move(read);
}

void TrayElement::TakeTrayFrom(QStringView text) { record_.tray = ToInteger(LeadingNumber(text)); }

void TrayElement::Render(Surface& surface, PictureLoader& loader, double ratio, bool xor_mode) {
    ApplyToPrinter();
    if (ratio == kApplyOnly || surface.IsPrinter()) return;
    ReturnToPage(surface);
    DesignElement::Render(surface, loader, ratio, xor_mode);
}

// What the printer refuses stays as it was.
void TrayElement::ApplyToPrinter() const {
    if (!record_.device_name.isEmpty()) SelectPrinter(record_.device_name, Qt::CaseSensitive);
    if (record_.form_name.isEmpty()) {
        saved_printer::ApplyPaperSize();
    } else {
        FormType(forms_file_).SelectPrintForm(record_.form_name);
    }
    if (record_.tray != 0) CurrentPrinter().SetPaperBin(record_.tray);
}

// A smaller paper that the element itself has chosen must not leave it out of the user's reach.
void TrayElement::ReturnToPage(const Surface& surface) {
    if (record_.left > surface.ScaleWidth()) {
        record_.left = 0;
        MarkChanged();
    }
    if (record_.top > surface.ScaleHeight()) {
        record_.top = 0;
        MarkChanged();
    }
}

QString TrayElement::Label() const {
    const QString bin =
        record_.tray_name.isEmpty() ? value_names::PaperBinName(record_.tray) : record_.tray_name;
    QStringList rows{" Tray:" + bin + ' '};
    if (!record_.form_name.isEmpty()) rows << " Page Size: " + record_.form_name + ' ';
    if (record_.thermal) rows << " Thermal: " + FlagText(true) + ' ';
    if (!record_.device_name.isEmpty()) rows << " Device: " + record_.device_name + ' ';
    return rows.join(kRowEnd);
}

void TrayElement::TakeSize(Surface& surface, PictureLoader&) {
    if (!surface.IsPrinter()) FitToText(record_, surface, Label());
}

void TrayElement::Draw(const Drawing& drawing) {
    TakeSize(drawing.surface, drawing.loader);
    const QRectF place = PlaceIn(drawing);
    DrawLabelGround(drawing.surface, place, drawing.xor_mode);
    if (!drawing.xor_mode) PrintRows(drawing.surface, place.topLeft(), Label());
}

bool TrayElement::Edit() {
    TrayDialog dialog(forms_file_);
    dialog.Preselect(record_.form_name, record_.thermal, record_.device_name);
    dialog.SetTray(static_cast<std::int16_t>(record_.tray));
    dialog.Show();
    if (!dialog.Changed()) return false;
    record_.tray = dialog.Tray();
    record_.tray_name = dialog.TrayName();
    record_.form_name = dialog.FormName();
    record_.thermal = dialog.thermal;
    record_.device_name = dialog.device_name;
    return true;
}
