#pragma once

#include "basics/status_channel.h"

// Turns the status messages of fax and e-mail jobs into lines of the main window's two lists. A
// message with a field missing, or for a line that does not exist, only shows its pane.
class StatusReceiver : public StatusBox {
public:
    void SetText(const QString& text) override;
    // After an e-mail message the number of its line, otherwise the message itself.
    QString Text() const override { return text_; }

private:
    QString text_ = "Text1";
};
