#pragma once

#include <QProcess>
#include <QProcessEnvironment>

#include "support/installation.h"

// A private X server with a window manager, for driving the real programs.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();

    // For a program that is to show its windows here.
    QProcessEnvironment Environment() const;

    Outcome Xdotool(const QStringList& arguments) const;
    // The id of a visible window whose title matches the expression; empty when none appears.
    QString WaitForWindow(const QString& title) const;
    // The titles of the managed windows, from the bottom of the stack to its top.
    QStringList Stacking() const;
    // The property of the window as xprop shows it, with its name.
    QString Property(const QString& window, const QString& name) const;
    // What the window manager lets the user do with the window: "CLOSE", "MINIMIZE" and so on.
    QStringList AllowedActions(const QString& window) const;
    // As its close button would.
    void Close(const QString& window) const;

private:
    QProcess server_;
    QProcess window_manager_;
    QString name_;
};
