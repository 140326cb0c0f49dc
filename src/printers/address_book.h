#pragma once

#include <QList>
#include <QString>

struct Contact {
    QString name;
    QString email;
    QString fax;
    QString other;

    bool operator==(const Contact&) const = default;
};

// The user's one list of correspondents, kept in the settings.
namespace address_book {

QList<Contact> Load();

// Stores what turned `before` into `after`, keeping whatever other windows have stored meanwhile.
// False when the settings could not be written.
bool SaveChanges(const QList<Contact>& before, const QList<Contact>& after);

// Tabs and line breaks separate the stored fields and rows, so each becomes a blank.
QString CleanField(QString text);

// Whether a contact's name begins with this one as a whole word, without regard to case.
bool HoldsName(const QList<Contact>& contacts, const QString& name);

}  // namespace address_book
