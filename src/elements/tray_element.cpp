#include "elements/tray_element.h"

#include "basics/numbers.h"
#include "elements/painting.h"
#include "elements/record_bytes.h"
#include "platform/printer.h"
#include "printers/form_type.h"
#include "printers/installed_printers.h"
#include "printers/saved_settings.h"
#include "printers/tray_dialog.h"
#include "printers/value_names.h"

QByteArray TrayElement::CopyOut() const {
    RecordWriter out(kGroupOffset, record_.Group);
    out.Header(record_).Style(record_.style).Position(record_).Integer(record_.Tray);
    return out.Fields(
        {record_.TrayName, record_.formName, FlagText(record_.Thermal), record_.DeviceName});
}

void TrayElement::CopyIn(QByteArrayView record) {
    TrayRecord read = record_;
    RecordReader in(record, kGroupOffset, read);
    read.Tray = in.Header().Style(read.style).Position().Integer();
    const QStringList fields = in.Fields();
    read.TrayName = fields.value(0);
    if (fields.size() > 1) {
        read.formName = fields[1];
        read.Thermal = fields.value(2) == FlagText(true);
        read.DeviceName = fields.value(3, read.DeviceName);
    }
    record_ = std::move(read);
}

void TrayElement::divineTray(QStringView trayNumber) { record_.Tray = ToInteger(Val(trayNumber)); }

void TrayElement::Render(Surface& pic, PictureLoader& loader, double ratio, bool xorMode) {
    ApplyToPrinter();
    if (ratio == kApplyOnly || pic.IsPrinter()) return;
    ReturnToPage(pic);
    IDesignElement::Render(pic, loader, ratio, xorMode);
}

// What the printer refuses stays as it was.
void TrayElement::ApplyToPrinter() const {
    if (!record_.DeviceName.isEmpty()) SelectPrinter(record_.DeviceName, Qt::CaseSensitive);
    if (record_.formName.isEmpty()) {
        saved_printer::ApplyPaperSize();
    } else {
        FormType(forms_file_).SelectPrintForm(record_.formName);
    }
    if (record_.Tray != 0) CurrentPrinter().SetPaperBin(record_.Tray);
}

// A smaller paper that the element itself has chosen must not leave it out of the user's reach.
void TrayElement::ReturnToPage(const Surface& pic) {
    if (record_.MouseLeft > pic.ScaleWidth()) {
        record_.MouseLeft = 0;
        MarkChanged();
    }
    if (record_.MouseTop > pic.ScaleHeight()) {
        record_.MouseTop = 0;
        MarkChanged();
    }
}

QString TrayElement::Label() const {
    const QString bin =
        record_.TrayName.isEmpty() ? value_names::PaperBinName(record_.Tray) : record_.TrayName;
    QStringList rows{" Tray:" + bin + ' '};
    if (!record_.formName.isEmpty()) rows << " Page Size: " + record_.formName + ' ';
    if (record_.Thermal) rows << " Thermal: " + FlagText(true) + ' ';
    if (!record_.DeviceName.isEmpty()) rows << " Device: " + record_.DeviceName + ' ';
    return rows.join(kRowEnd);
}

void TrayElement::TakeSize(Surface& pic, PictureLoader&) {
    if (!pic.IsPrinter()) FitToText(record_, pic, Label());
}

void TrayElement::Draw(const Drawing& drawing) {
    TakeSize(drawing.pic, drawing.loader);
    const QRectF place = PlaceIn(drawing);
    DrawLabelGround(drawing.pic, place, drawing.xorMode);
    if (!drawing.xorMode) PrintRows(drawing.pic, place.topLeft(), Label());
}

bool TrayElement::Edit() {
    TrayDialog dialog(forms_file_);
    dialog.Preselect(record_.formName, record_.Thermal, record_.DeviceName);
    dialog.SetTray(static_cast<std::int16_t>(record_.Tray));
    dialog.Show();
    if (!dialog.Changed()) return false;
    record_.Tray = dialog.Tray();
    record_.TrayName = dialog.TrayName();
    record_.formName = dialog.FormName();
    record_.Thermal = dialog.thermal_;
    record_.DeviceName = dialog.device_name;
    return true;
}
