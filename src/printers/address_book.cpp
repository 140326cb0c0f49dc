#include "printers/address_book.h"

#include <algorithm>

#include <QStringList>

#include "platform/settings.h"

namespace {

const QString kKey = QStringLiteral("ContactList");
const QString kRowEnd = QStringLiteral("\r\n");

bool Store(const QList<Contact>& contacts) {
    QStringList rows;
    for (const Contact& contact : contacts) {
        rows << QStringList{contact.name, contact.email, contact.fax, contact.other}.join('\t');
    }
    return settings::Save(settings::kEmail, kKey, rows.join(kRowEnd));
}

}  // namespace

namespace address_book {

QList<Contact> Load() {
    QList<Contact> contacts;
    for (const QString& row :
         settings::Get(settings::kEmail, kKey).split(kRowEnd, Qt::SkipEmptyParts)) {
        const QStringList fields = row.split('\t');
        contacts.append({fields.value(0), fields.value(1), fields.value(2), fields.value(3)});
    }
    return contacts;
}

bool SaveChanges(const QList<Contact>& before, const QList<Contact>& after) {
    QList<Contact> contacts = Load();
    QList<Contact> added = after;
    for (const Contact& contact : before) {
        if (!added.removeOne(contact)) contacts.removeOne(contact);
    }
    return Store(contacts + added);
}

QString CleanField(QString text) {
    return text.replace(kRowEnd, " ").replace('\r', ' ').replace('\n', ' ').replace('\t', ' ');
}

bool HoldsName(const QList<Contact>& contacts, const QString& name) {
    return std::ranges::any_of(contacts, [&](const Contact& contact) {
        return contact.name.startsWith(name, Qt::CaseInsensitive) &&
               (contact.name.size() == name.size() ||
                !contact.name[name.size()].isLetterOrNumber());
    });
}

}  // namespace address_book
