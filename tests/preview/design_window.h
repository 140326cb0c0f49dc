#pragma once

#include <QMenu>

#include "elements/design_element.h"
#include "preview/print_preview.h"
#include "support/dialog_driver.h"
#include "support/merge_file.h"

// A control in a window of its own, and a user at its mouse and keyboard. Places are millimetres
// from the corner of the printable area, as the position label shows them.
class DesignWindow : public Installation {
protected:
    using Act = std::function<void(QDialog&)>;
    static inline const QString kDictionary = "C:\\brindle\\main\\rdict.bin";

    DesignWindow();

    void Merge(const MergeFile& file, int mode);
    QWidget& Page() const { return Find<QWidget>(window, "picPagePreview(0)"); }
    QAction& Entry(const QString& name) const { return Find<QAction>(window, name); }
    QString Label(const QString& name) const;
    QPoint PixelOf(QPointF place) const;
    QImage Screen() const { return Page().grab().toImage(); }
    QColor ShownAt(QPointF place) const { return Screen().pixelColor(PixelOf(place)); }

    void ClickButton(const QString& key);
    void PressAt(QPointF place, Qt::KeyboardModifiers keys = {});
    void MoveTo(QPointF place);
    void ReleaseAt(QPointF place);
    void Click(QPointF place, Qt::KeyboardModifiers keys = {});
    void Drag(QPointF from, QPointF to);
    void Key(Qt::Key key, Qt::KeyboardModifiers keys = {});

    // Uses the tool, then fills in and confirms the dialog that it opens.
    void Draw(const QString& tool, QPointF from, QPointF to, const Act& fill_in = {});
    void OpenMenu(QPointF place = {180, 250});
    // From the menu that is open.
    void Choose(const QString& entry);
    void Command(const QString& entry);

    void SaveAs(const QString& name);
    // The elements as they reach the template file.
    std::vector<ElementPtr> Saved();
    // Whether closing the window would ask about saving.
    bool Changed();

    static void ClickControl(QDialog& dialog, const QString& button);
    static void TypeInto(QDialog& dialog, const QString& box, const QString& text);
    static void AnswerFileDialog(QDialog& dialog, const QString& name);

    PrintPreview control;
    QWidget& window = *control.Widget();

private:
    QPoint InWindow(QPointF place) const { return Page().mapTo(&window, PixelOf(place)); }
};
