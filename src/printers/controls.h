#pragma once

#include <QDialog>
#include <QString>

#include "winhelpers/named.h"

// What the windows of this folder are put together with.

// A button that Enter does not press unless it has been made the default.
QPushButton* MakeButton(const QString& name, const QString& caption);

// A caption and a close button only.
void MakeToolWindow(QDialog& window, const QString& name, const QString& caption);
// Fixes the size, given in twips and enlarged where the contents need it, and centres the window.
void FixOnScreen(QDialog& window, int width, int height);
