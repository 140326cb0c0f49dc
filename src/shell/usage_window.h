#pragma once

#include <QWidget>

class QPlainTextEdit;

class UsageWindow : public QWidget {
public:
    UsageWindow();

    void AddLine(const QString& line);

protected:
    void changeEvent(QEvent* event) override;

private:
    QPlainTextEdit* text_;
};

// In a window of its own, or on standard output when there is no display.
void ShowUsage();
