#pragma once

#include <array>

#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The setup window's choice of how documents are e-mailed.
class EmailPage : public QGroupBox {
public:
    EmailPage();

    void Load();
    void Save() const;

private:
    void EnableForMethod();
    // The boxes are a choice of at most one.
    void UntickOthers(const QCheckBox* kept);

    QRadioButton* built_in_;
    QRadioButton* other_program_;
    QLineEdit* smtp_server_;
    QLineEdit* sender_address_;
    std::array<QCheckBox*, 4> mail_programs_{};
};
