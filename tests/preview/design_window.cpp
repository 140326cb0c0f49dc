#include "design_window.h"

#include <QLabel>
#include <QToolBar>
#include <QWindow>

#include "elements/element_list.h"
#include "platform/printer.h"

DesignWindow::DesignWindow() {
    WriteFile(kDictionary,
              "CUSTOMER~0~1~0~1~~Customer\r\nORDER~0~2~0~1~~Order number\r\n"
              "TERMS~0~3~0~1~~Terms\r\nJOB~0~4~0~1~~Job number\r\nPART~0~5~0~1~~Part\r\n");
    control.SetTemplatePaths(kDictionary, kTemplates);
    window.resize(780, 780);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 60000));
}

void DesignWindow::Merge(const MergeFile& file, int mode) {
    WriteFile(kSpool + "job.mrg", file.Bytes());
    control.PrintMerge(kSpool + "job.mrg", mode);
}

QString DesignWindow::Label(const QString& name) const { return Find<QLabel>(window, name).text(); }

QPoint DesignWindow::PixelOf(QPointF place) const {
    const Printer& printer = CurrentPrinter();
    const QPointF gap(printer.Margins().left(), printer.Margins().top());
    return ((place + gap) * control.PreviewRatio() / kMmPerPixel).toPoint();
}

void DesignWindow::ClickButton(const QString& key) {
    QAction& action = Entry(key);
    QWidget* button = qobject_cast<QToolBar*>(action.parent())->widgetForAction(&action);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

void DesignWindow::PressAt(QPointF place, Qt::KeyboardModifiers keys) {
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, keys, InWindow(place));
}

void DesignWindow::MoveTo(QPointF place) {
    QTest::mouseMove(window.windowHandle(), InWindow(place));
}

void DesignWindow::ReleaseAt(QPointF place) {
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, InWindow(place));
}

void DesignWindow::Click(QPointF place, Qt::KeyboardModifiers keys) {
    PressAt(place, keys);
    ReleaseAt(place);
}

void DesignWindow::Drag(QPointF from, QPointF to) {
    PressAt(from);
    MoveTo((from + to) / 2);
    MoveTo(to);
    ReleaseAt(to);
}

void DesignWindow::Key(Qt::Key key, Qt::KeyboardModifiers keys) {
    ASSERT_TRUE(window.focusWidget());
    QTest::keyClick(window.focusWidget(), key, keys);
}

void DesignWindow::Draw(const QString& tool, QPointF from, QPointF to, const Act& fill_in) {
    const DialogUser user([&](QDialog& dialog) {
        if (fill_in) fill_in(dialog);
        ClickControl(dialog, dialog.objectName() == "fTray" ? "cmdOk" : "cmdOK(0)");
    });
    ClickButton(tool);
    Drag(from, to);
}

void DesignWindow::OpenMenu(QPointF place) {
    QTest::mouseClick(&Page(), Qt::RightButton, {}, PixelOf(place));
}

void DesignWindow::Choose(const QString& entry) {
    QAction& action = Entry(entry);
    auto* menu = qobject_cast<QMenu*>(action.parent());
    if (auto* outer = qobject_cast<QMenu*>(menu->parent())) {
        outer->setActiveAction(menu->menuAction());
    }
    ASSERT_TRUE(menu->isVisible() && action.isEnabled()) << entry.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(&action).center());
}

void DesignWindow::Command(const QString& entry) {
    OpenMenu();
    Choose(entry);
}

void DesignWindow::SaveAs(const QString& name) {
    const DialogUser user([&](QDialog& dialog) { AnswerFileDialog(dialog, name); });
    ClickButton("Save");
}

std::vector<ElementPtr> DesignWindow::Saved() {
    SaveAs("saved.rpt");
    std::vector<ElementPtr> elements;
    for (const QByteArray& line : ReadFile(kTemplates + "saved.rpt").split('\n')) {
        const QByteArrayList fields = line.split(':');
        if (const auto type = TypeOfTag(QByteArrayView(fields[0]))) {
            elements.emplace_back(NewElement(*type))->CopyIn(QByteArray::fromHex(fields[1]));
        }
    }
    return elements;
}

bool DesignWindow::Changed() {
    MessageLog log;
    control.OfferToSaveTemplate();
    return !log.shown.empty();
}

void DesignWindow::ClickControl(QDialog& dialog, const QString& button) {
    auto& control = Find<QAbstractButton>(dialog, button);
    QTest::mouseClick(&control, Qt::LeftButton, {}, {8, control.height() / 2});
}

void DesignWindow::TypeInto(QDialog& dialog, const QString& box, const QString& text) {
    auto& control = Find<QWidget>(dialog, box);
    QTest::keyClick(&control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&control, text);
}

void DesignWindow::AnswerFileDialog(QDialog& dialog, const QString& name) {
    // Until the name box has the focus, the list of files overwrites what is typed.
    ASSERT_TRUE(WaitUntil([&] { return Find<QWidget>(dialog, "fileNameEdit").hasFocus(); }));
    Type(dialog, "fileNameEdit", name);
    dialog.accept();
}
