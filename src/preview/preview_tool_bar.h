#pragma once

#include <map>

#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;

enum class Tool {
    Print,
    PrinterSetup,
    Previous,
    Next,
    TextFile,
    Refresh,
    Design,
    Fax,
    Email,
    Help
};

// The row of buttons with the page count and the zoom list. It only reports what the user chose.
class PreviewToolBar : public QWidget {
    Q_OBJECT

public:
    explicit PreviewToolBar(QWidget* parent = nullptr);

    QAction& Button(Tool tool) const { return *buttons_.at(tool); }
    // Pages count from 1. With none the label is empty.
    void ShowPageInfo(int count, int first_shown, int last_shown);
    void ShowZoom(int index);

signals:
    void ButtonClick(Tool tool);
    void ZoomChosen(int index);

private:
    void resizeEvent(QResizeEvent* event) override;
    QWidget* MakeButtons();
    QWidget* MakeZoom();

    std::map<Tool, QAction*> buttons_;
    QGridLayout* grid_;
    QLabel* page_info_;
    QComboBox* zoom_list_ = nullptr;
};
