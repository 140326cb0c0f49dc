#include "printers/controls.h"

#include <QLayout>
#include <QPushButton>
#include <QScreen>

#include "platform/dialog_border.h"
#include "winhelpers/window_style.h"

QPushButton* MakeButton(const QString& name, const QString& caption) {
    auto* button = Named<QPushButton>(name, caption);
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
