#pragma once

#include <QWidget>

class FaxSession;
class QLabel;
class QPushButton;

// The small window in which a fax session says what it is doing. It stays above every window, also
// those that other programs open later, and has no title bar: the user cannot close it.
class ProgressWindow : public QWidget {
public:
    ProgressWindow();

    // Makes room for the Cancel button and shows it.
    void ShowCancelButton();
    // The session that Cancel acts on.
    void SetSession(FaxSession* fax) { session_ = fax; }
    void SetText(const QString& text);

private:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    QLabel* text_;
    QPushButton* cancel_button_;
    FaxSession* session_ = nullptr;
};
