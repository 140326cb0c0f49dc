#include <QTreeWidget>

#include "platform/settings.h"
#include "printers/printer_setup_dialog.h"
#include "support/dialog_driver.h"

namespace {

class AddressBook : public Installation {
public:
    static QString Stored() { return settings::Get(settings::kEmail, "ContactList"); }
    static void Store(const QString& rows) {
        settings::Save(settings::kEmail, "ContactList", rows);
    }

    static void Add(const QWidget& window, const QStringList& fields) {
        for (int i = 0; i < 4; ++i) Type(window, QString("txtContact_%1").arg(i), fields.value(i));
        Press(window, "cmdContact_0");
    }

    static void Click(const QWidget& window, int row, bool twice = false) {
        auto& list = Find<QTreeWidget>(window, "ListContact1");
        const QPoint place = list.visualItemRect(list.topLevelItem(row)).topLeft() + QPoint(4, 4);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place);
        if (twice) QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, place);
    }
};

TEST_F(AddressBook, NewNamesAreStoredAtOnceWithSeparatorsTurnedToBlanks) {
    PrinterSetupDialog setup;
    setup.Bind();
    Add(setup, {"Acme\tTyres", "sales@example.com", "555\r\n0100", "a\nb"});
    for (const char* refused : {"", "ACME", "acme tyres"}) Add(setup, {refused, "x@example.com"});
    Add(setup, {"Acm"});
    EXPECT_EQ(Stored(), "Acme Tyres\tsales@example.com\t555 0100\ta b\r\nAcm\t\t\t");
}

TEST_F(AddressBook, OpenSetupWindowKeepsWhatAPickerChanged) {
    Store("Acme Tyres\r\nBay Motors\t\t\t\r\nCity Parts\t\t\t");
    PrinterSetupDialog setup;
    setup.Bind();

    DialogUser user([](QDialog& picker) {
        Click(picker, 0);
        Press(picker, "cmdContact_1");
        Add(picker, {"Dale Garage"});
    });
    PrinterSetupDialog().ShowAddressBook();

    Click(setup, 1, true);
    EXPECT_TRUE(setup.isVisible());
    Press(setup, "cmdContact_1");
    setup.close();
    EXPECT_EQ(Stored(), "City Parts\t\t\t\r\nDale Garage\t\t\t");
}

TEST_F(AddressBook, PickerGivesTheDoubleClickedContactAndSavesNoSettings) {
    Store("Acme Tyres\t\t\t\r\nBay Motors\tbay@example.com\t555 0101\ttrade");
    settings::Save(settings::kEmail, "SMTPServer", "mail.example.com");
    const auto pick = [](bool twice) {
        DialogUser user([=](QDialog& picker) { Click(picker, 1, twice); });
        PrinterSetupDialog picker;
        picker.ShowAddressBook();
        QString name = "?", email = "?", fax = "?";
        picker.GetContactInfo(name, email, fax);
        return QStringList{name, email, fax}.join('|');
    };

    EXPECT_EQ(pick(true), "Bay Motors|bay@example.com|555 0101");
    EXPECT_EQ(pick(false), "||");
    EXPECT_EQ(settings::Get(settings::kEmail, "SMTPServer"), "mail.example.com");
}

}  // namespace
