#include "printers/controls.h"

#include <QFontMetrics>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

#include "platform/dialog_border.h"
#include "winhelpers/window_style.h"

namespace {

// The style leaves a long caption a pixel or two from the frame; this one keeps about a character's
// room on either side of it, as the short captions have anyway.
class CaptionButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    QSize sizeHint() const override { return Roomy(QPushButton::sizeHint()); }
    QSize minimumSizeHint() const override { return Roomy(QPushButton::minimumSizeHint()); }

private:
    QSize Roomy(QSize hint) const {
        const QFontMetrics metrics = fontMetrics();
        const int side = metrics.averageCharWidth() + 3;
        return hint.expandedTo({metrics.size(Qt::TextShowMnemonic, text()).width() + 2 * side, 0});
    }
};

}  // namespace

QPushButton* MakeButton(const QString& name, const QString& caption) {
    QPushButton* button = Named<CaptionButton>(name, caption);
    button->setAutoDefault(false);
    return button;
}

void MakeToolWindow(QDialog& window, const QString& name, const QString& caption) {
    window.setObjectName(name);
    window.setWindowTitle(caption);
    SetFixedDialogBorder(window);
}

void FixOnScreen(QDialog& window, int width, int height) {
    window.ensurePolished();
    // Layouts learn of new texts only through later events, or once they are shown.
    for (QWidget* child : window.findChildren<QWidget*>()) child->updateGeometry();
    for (QLayout* layout : window.findChildren<QLayout*>()) layout->invalidate();

    QSize size = TwipsToPixels(width, height).expandedTo(window.layout()->totalMinimumSize());
    size.setHeight(std::max(size.height(), window.layout()->minimumHeightForWidth(size.width())));
    window.setFixedSize(size);
    if (!window.isVisible()) {
        window.move(window.screen()->availableGeometry().center() - window.rect().center());
    }
}
