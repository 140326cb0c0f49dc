#pragma once

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include "basics/run_error.h"
#include "support/installation.h"

// The open dialog as its user has it.
struct Form {
    QDialog& dialog;

    template <typename Widget>
    Widget& Get(const char* name) const {
        auto* widget = dialog.findChild<Widget*>(name);
        if (!widget) throw std::runtime_error(std::string("no widget ") + name);
        return *widget;
    }

    void PressOk() const {
        const auto* box = dialog.findChild<QDialogButtonBox*>();
        for (auto* button : box->buttons()) {
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) button->click();
        }
    }
};

// Works the next modal dialog, and cancels it if it is still open afterwards.
inline void InNextDialog(std::function<void(const Form&)> work = [](const Form&) {}) {
    QTimer::singleShot(0, qApp, [work] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_NO_THROW(work(Form{*dialog}));
        if (dialog->isVisible()) dialog->reject();
    });
}

// Number 0 when nothing was thrown.
inline RunError ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RunError& error) {
        return error;
    }
    return RunError(0, {});
}
