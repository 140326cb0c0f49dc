#include "designer/image_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "basics/run_error.h"
#include "designer/dialog_controls.h"
#include "winhelpers/common_dialog.h"
#include "winhelpers/dialog_flags.h"

ImageFrame::ImageFrame(ElementProperties& properties)
    : AttributeFrame(properties), file_label_(PlainLabel("Label4")) {
    QPushButton* find_button = MakeButton("cmdImage", "&Find Image");
    connect(find_button, &QPushButton::clicked, this, &ImageFrame::FindImage);
    file_label_->setMinimumHeight(3 * fontMetrics().lineSpacing());
    file_label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* row = Compact<QHBoxLayout>(this);
    row->addWidget(file_label_, 1);
    row->addWidget(find_button);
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

void ImageFrame::ShowImageFile() { file_label_->setText("Image File: " + properties_.image_file); }
