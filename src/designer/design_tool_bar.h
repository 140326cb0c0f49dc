#pragma once

#include <QWidget>

struct DesignTool;
class QActionGroup;
class QBoxLayout;
class QLabel;
class QToolBar;

// The bar of the design tools, and the two labels beside it.
class DesignToolBar : public QWidget {
    Q_OBJECT

public:
    DesignToolBar();

    void PressArrow();
    void DisableVariableTool();
    void ShowFileName(const QString& name);
    void ShowLocation(const QString& text);

signals:
    void OpenWanted();
    void SaveWanted();
    void NewWanted(bool landscape);
    void ToolChosen(const DesignTool& tool);
    void VerticalAdjustWanted();

private:
    void resizeEvent(QResizeEvent* event) override;
    QAction* AddButton(const char* key, const char* tip, void (*icon)(QPainter&));
    void AddNewButton();
    void AddTools();
    QWidget* MakeLabels();

    QBoxLayout* layout_;
    QToolBar* tool_bar_;
    QActionGroup* tools_;
    QLabel* file_name_;
    QLabel* location_;
};
