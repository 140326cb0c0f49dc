#pragma once

#include <QWidget>

#include "preview/page_display.h"
#include "preview/preview_tool_bar.h"

class QFrame;
class QLabel;

// The control's widget: the tool bars above the page area, and the message panel in front of it.
class PreviewView : public QWidget {
    Q_OBJECT

public:
    PreviewView();

    PreviewToolBar& ToolBar() const { return *tool_bar_; }
    PageDisplay& Display() const { return *display_; }
    // Puts the design tool bar below the preview's own; it shows and hides itself.
    void AddToolBarRow(QWidget& row);

    void EnableControls(bool enabled);
    void ShowMessage(const QString& text);
    // The merge's sign of life, painted at once.
    void ShowProcessing(const QString& text);

    // The child window or top-level window that holds the control.
    QWidget& Holder();

    QSize sizeHint() const override { return {800, 560}; }

private:
    void paintEvent(QPaintEvent* event) override;
    QFrame* MakeMessagePanel();

    QWidget* tool_bars_;
    PreviewToolBar* tool_bar_;
    PageDisplay* display_;
    QLabel* message_label_;
    QLabel* progress_label_;
    QFrame* message_panel_;
    QPointer<QWidget> had_focus_;  // when the controls were disabled
};
