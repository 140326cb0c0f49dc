#include "pictor/image_view.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>

#include "platform/dialog_border.h"
#include "platform/picture_loader.h"
#include "winhelpers/icons.h"
#include "winhelpers/window_style.h"

namespace {

// What the window's frame and title bar take of its stated size.
constexpr int kFrameWidthTwips = 100;
constexpr int kFrameHeightTwips = 400;

int Scaled(int length, int numerator, int denominator) {
    return static_cast<int>(
        std::min<qint64>(qint64{length} * numerator / denominator, QWIDGETSIZE_MAX));
}

}  // namespace

ImageView::ImageView() : picture_(new QLabel(this)) {
    // Only the viewer sizes its window; the user can move and close it, no more.
    SetFixedDialogBorder(*this);
    setObjectName("fImageView");
    setWindowTitle("Karvane - ");
    setWindowIcon(icons::Program());
    setFixedSize(TwipsToPixels(4680 - kFrameWidthTwips, 3615 - kFrameHeightTwips));
    picture_->setObjectName("Image1");
    picture_->setFrameShape(QFrame::Box);
    picture_->setScaledContents(true);
    picture_->installEventFilter(this);
}

bool ImageView::ShowPicture(const QString& file) {
    setWindowTitle(windowTitle() + file.section(u'\\', -1));
    const QImage picture = PictureLoader().Load(file);
    if (picture.isNull()) return false;

    picture_->setPixmap(QPixmap::fromImage(picture));
    natural_ = picture.size().grownBy(picture_->contentsMargins());
    RestoreNaturalSize();
    return true;
}

void ImageView::RestoreNaturalSize() {
    setWindowState(Qt::WindowNoState);
    picture_->setGeometry({QPoint(), natural_});
    setFixedSize(natural_);
    show();
}

// A tall picture follows the window's width, any other its height.
void ImageView::resizeEvent(QResizeEvent*) {
    if (natural_.isEmpty()) return;
    if (natural_.width() < natural_.height()) {
        picture_->resize(width(), Scaled(natural_.height(), width(), natural_.width()));
    } else {
        picture_->resize(Scaled(natural_.width(), height(), natural_.height()), height());
    }
}

bool ImageView::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return false;
    RestoreNaturalSize();
    return true;
}
