#pragma once

#include <functional>
#include <stdexcept>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "support/installation.h"

template <typename Control>
Control& Find(const QWidget& window, const QString& name) {
    auto* control = window.findChild<Control*>(name);
    if (!control) throw std::runtime_error("no control " + name.toStdString());
    return *control;
}

inline void Press(const QWidget& window, const QString& button) {
    Find<QAbstractButton>(window, button).click();
}

inline void Type(const QWidget& window, const QString& box, const QString& text) {
    Find<QLineEdit>(window, box).setText(text);
}

inline QStringList Entries(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
    return texts;
}

inline void ClickEntry(QListWidget& list, const QString& beginning) {
    const QListWidgetItem* item = list.findItems(beginning, Qt::MatchStartsWith).value(0);
    ASSERT_TRUE(item) << beginning.toStdString();
    list.scrollToItem(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(item).topLeft() + QPoint(4, 4));
}

// Plays the user in each modal dialog that opens while it lives, and closes what is left open.
class DialogUser {
public:
    explicit DialogUser(std::function<void(QDialog&)> act) {
        QObject::connect(&timer_, &QTimer::timeout, [this, act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog == outer_) return;
            ++visits;
            act(*dialog);
            dialog->close();
        });
        timer_.start(1);
    }

    int visits = 0;

private:
    const QWidget* outer_ = QApplication::activeModalWidget();
    QTimer timer_;
};
