#pragma once

class QWidget;

// Gives a window the fixed dialog border: a title bar with at most a close button, no minimise and
// no maximise button. The window's own layout fixes its size. A tool window stays one.
void SetFixedDialogBorder(QWidget& window, bool closable = true);
