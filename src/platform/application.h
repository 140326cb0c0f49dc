#pragma once

#include <QApplication>

// The application object of every program with windows. Without a display it runs off screen, so
// that documents can still be drawn. Qt is shown none of the command line.
class Application : public QApplication {
public:
    // `name` titles message boxes and starts lines on standard error.
    Application(int argc, char** argv, const QString& name);

    // The arguments after the program's name.
    const QStringList& Arguments() const { return arguments_; }

private:
    QStringList arguments_;
};

// False when DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are all unset.
bool HasDisplay();

// Handles the events that are waiting and returns.
void PumpEvents();
