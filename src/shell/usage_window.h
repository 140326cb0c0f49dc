#pragma once

#include <QWidget>

class QPlainTextEdit;

class UsageWindow : public QWidget {
public:
    UsageWindow();

    void Addline(const QString& Msg);

protected:
    void changeEvent(QEvent* event) override;

private:
    QPlainTextEdit* text_;
};

// In a window of its own, or on standard output when there is no display.
void ShowUsage();
