#pragma once

#include "elements/design_element.h"

// Chooses the document's printer, paper and bin. It shows as a label, and never on paper.
class TrayElement final : public RecordElement<TrayRecord> {
public:
    using RecordElement::RecordElement;

    ElementType Type() const override { return ElementType::Tray; }
    QByteArray CopyOut() const override;
    void CopyIn(QByteArrayView record) override;
    // Sets up the current printer first, whatever the surface.
    void Render(Surface& surface, PictureLoader& loader, double ratio, bool xor_mode) override;

    const QString& Form() const { return record_.form_name; }
    bool Thermal() const { return record_.thermal; }
    // Takes the bin from the number that starts the text. Throws RunError when that is too large.
    void TakeTrayFrom(QStringView text);
    int Tray() const { return record_.tray; }
    void SetTray(int bin) { record_.tray = bin; }
    // Where the page sizes of Windows 95/98 are kept, for the printer and for the property box.
    // It is not part of the record: whoever takes the element onto a page tells it.
    void SetFormsFile(const QString& forms_file) { forms_file_ = forms_file; }

private:
    void ApplyToPrinter() const;
    QString Label() const;
    void ReturnToPage(const Surface& surface);

    void TakeSize(Surface& surface, PictureLoader& loader) override;
    void Draw(const Drawing& drawing) override;
    bool Edit() override;

    QString forms_file_;
};
