#pragma once

#include <array>
#include <functional>

#include <QWidget>

#include "printers/address_book.h"

class QLineEdit;
class QTreeWidget;

// The address book's entry boxes and list. Every change is stored at once.
class AddressBookPage : public QWidget {
public:
    AddressBookPage();

    std::function<void(const Contact&)> on_double_click;

    void Load();
    void Save();
    void AddName();
    void DeleteName();
    void ClearBoxes();

protected:
    bool eventFilter(QObject* box, QEvent* event) override;

private:
    QWidget* MakeEntryFrame();
    QWidget* MakeListFrame();
    void ShowContacts();

    std::array<QLineEdit*, 4> boxes_{};
    QTreeWidget* contact_list_ = nullptr;

    QList<Contact> loaded_;    // as last read from the settings
    QList<Contact> contacts_;  // with this window's changes that are not stored yet
};
