#pragma once

#include <QDialog>

#include "winhelpers/dialog_calls.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

// The font dialog. It offers the faces a page can be drawn in, the stand-in faces among them, and
// draws its sample as a page would.
class FontChooser : public QDialog {
public:
    explicit FontChooser(const FontRequest& request);

    Font ChosenFont() const;
    Colour ChosenColour() const;

    void accept() override;

private:
    void OfferFaces(const Font& font);
    void OfferSizes(double size);
    QGroupBox* MakeEffects(const FontRequest& request);
    std::optional<double> TypedSize() const;
    void DrawSample();

    const int smallest_;
    const int largest_;
    QLineEdit* name_;
    QListWidget* names_;
    QListWidget* styles_;
    QLineEdit* size_;
    QListWidget* sizes_;
    QCheckBox* strike_;
    QCheckBox* underline_;
    QComboBox* colours_;
    QLabel* sample_;
};
