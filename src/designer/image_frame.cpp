#include "designer/image_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "basics/run_error.h"
#include "designer/dialog_controls.h"
#include "winhelpers/common_dialog.h"
#include "winhelpers/dialog_flags.h"

ImageFrame::ImageFrame(ElementProperties& properties)
    : AttributeFrame(properties), Label4(PlainLabel("Label4")) {
    QPushButton* cmdImage = MakeButton("cmdImage", "&Find Image");
    connect(cmdImage, &QPushButton::clicked, this, &ImageFrame::FindImage);
    Label4->setMinimumHeight(3 * fontMetrics().lineSpacing());
    Label4->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* row = Compact<QHBoxLayout>(this);
    row->addWidget(Label4, 1);
    row->addWidget(cmdImage);
    ShowImageFile();
}

void ImageFrame::FindImage() {
    CommonDialog dialog;
    dialog.cancel_error = true;
    dialog.title = "Choose an Image file to Load.";
    dialog.flags = kFileMustExist | kFileNoFolderChange;
    dialog.filter =
        "All Files (*.*)|*.*|Bitmap Files (*.bmp)|*.bmp|Gif Files (*.gif)|*.gif|"
        "Jpeg Files (*.jpg)|*.jpg";
    dialog.filter_index = 2;
    try {
        dialog.ShowOpen(window());
    } catch (const RunError&) {
        return;
    }
    properties_.image_file = dialog.filename;
    ShowImageFile();
}

void ImageFrame::ShowImageFile() { Label4->setText("Image File: " + properties_.image_file); }
