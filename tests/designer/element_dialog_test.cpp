#include "designer/element_dialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>

#include "support/dialog_driver.h"
#include "templates/dictionary.h"

namespace {

using enum EditorMode;
using testing::ElementsAre;
using Act = std::function<void(QDialog&)>;

class PropertyDialog : public Installation {
protected:
    PropertyDialog() {
        dictionary::entries = {{"Town", "The town"}, {"name", "The name"}, {"Amount", "The sum"}};
    }

    // Takes the dialog's variables when it was confirmed.
    bool Edit(EditorMode mode, const Act& act, const QString& caption = {}) {
        const DialogUser user(act);
        ElementDialog dialog(properties);
        dialog.Bind(mode, caption);
        if (dialog.Selected()) properties = dialog;
        return dialog.Selected();
    }

    void Confirm(
        EditorMode mode, const Act& act = [](QDialog&) {}) {
        EXPECT_TRUE(Edit(mode, [&](QDialog& dialog) {
            act(dialog);
            Press(dialog, "cmdOK(0)");
        }));
    }

    static void Choose(QDialog& dialog, const char* list, const char* name) {
        Find<QComboBox>(dialog, list).setCurrentText(name);
    }

    ElementProperties properties;
};

TEST_F(PropertyDialog, OkAloneHandsEveryValueBackAndClosingConfirmsNothing) {
    properties.font_name = "Courier New";
    properties.font_size = 10.5;
    properties.text = u"No\u00A0break\r\n\r\nlone\nfeed"_qs;
    properties.grid_text = "name Town\r\nAmount";
    properties.right_justify = 1;
    properties.dependant_variable = "Town\t\tTown";
    properties.replacements = u"\"a\" = \"b\"\u00FE\"c\" = \"\""_qs;
    properties.start_stop = "$";
    properties.fill_style = 7;
    properties.draw_style = 6;
    properties.stream_number = -3;
    properties.stream_mode = 1;
    properties.page_method = 2;
    const ElementProperties before = properties;

    for (const EditorMode mode : {Text, Box, Line, Variable, Circle, Image, Barcode}) {
        Confirm(mode);
        EXPECT_TRUE(properties == before) << int(mode);
        EXPECT_FALSE(Edit(mode, [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }));
    }
}

TEST_F(PropertyDialog, ValuesOutOfRangeOpenAsTheDefaults) {
    properties.page_method = 3;
    properties.stream_mode = -1;
    properties.fill_style = 8;
    properties.draw_style = 700;
    properties.right_justify = 2;
    properties.ignore_whitespace = -1;
    Confirm(Box, [](QDialog& dialog) {
        EXPECT_TRUE(Find<QAbstractButton>(dialog, "optPage(0)").isChecked());
    });
    Confirm(Variable);
    EXPECT_TRUE(properties == ElementProperties());
}

TEST_F(PropertyDialog, EachModeHasItsTitleAndItsHelp) {
    const struct {
        EditorMode mode;
        const char *title, *topic;
    } kModes[] = {
        {Text, "Text Attributes", "Text"},
        {Box, "Box Attributes", "Boxes"},
        {Line, "Line Attributes", "Lines"},
        {Variable, "Variable Attributes", "Variables"},
        {Circle, "Circle Attributes", "Circles"},
        {Image, "Image Attributes", "Pictures"},
        {Barcode, "Variable Attributes", "Variables"},
    };
    for (const auto& expected : kModes) {
        Edit(expected.mode, [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), expected.title);
            EXPECT_EQ(dialog.findChild<QWidget*>("frmBarcode") != nullptr,
                      expected.mode == Barcode);
            EXPECT_FALSE(Find<QWidget>(dialog, "txtStreamLineNum").isEnabled());
            Press(dialog, "cmdOK(2)");
            EXPECT_TRUE(
                Find<QTextBrowser>(dialog, "topic").toPlainText().startsWith(expected.topic));
        });
    }
}

TEST_F(PropertyDialog, TheStreamAreaHasNoRulesToEdit) {
    const Act look = [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Stream area graphics.");
        EXPECT_FALSE(Find<QWidget>(dialog, "frameStream").isVisible());
        EXPECT_FALSE(Find<QWidget>(dialog, "optPage(1)").isEnabled());
        EXPECT_FALSE(Find<QWidget>(dialog, "cmdDepVar(0)").isEnabled());
    };
    Edit(Box, look, "Stream area graphics.");
}

TEST_F(PropertyDialog, GridButtonsWorkAtTheCurrentCell) {
    const struct {
        const char* text;
        int row, column, button;
        const char* result;
    } kEdits[] = {
        {"", 0, 0, 0, "Town"},
        {"a b\r\nc", 0, 1, 0, "Town\r\na b\r\nc"},
        {"a b\r\nc", 2, 0, 0, "a b\r\nc\r\nTown"},
        {"a b\r\nc", 0, 1, 1, "a Town b\r\nc"},
        {"a b c\r\nd", 1, 3, 1, "a b c\r\nd Town"},
        {"a b\r\nc", 0, 1, 2, "c"},
        {"", 0, 0, 2, ""},
        {"a  b\r\nc", 0, 0, 3, "b\r\nc"},
        {"a  b\r\nc", 1, 0, 3, "a b"},
        {"a", 1, 1, 3, "a"},
    };
    for (const auto& edit : kEdits) {
        properties.grid_text = edit.text;
        Confirm(Variable, [&](QDialog& dialog) {
            Find<QTableWidget>(dialog, "DbGrid").setCurrentCell(edit.row, edit.column);
            Choose(dialog, "cmbVars", "Town");
            Press(dialog, QString("cmdVar(%1)").arg(edit.button));
        });
        EXPECT_EQ(properties.grid_text, edit.result) << &edit - kEdits;
    }
}

TEST_F(PropertyDialog, EnteringACellChoosesItsNameAndShowsTheDescription) {
    properties.grid_text = "Town town PageNumber";
    Edit(Variable, [](QDialog& dialog) {
        auto& names = Find<QComboBox>(dialog, "cmbVars");
        auto& description = Find<QLabel>(dialog, "lblVarDescription");
        auto& grid = Find<QTableWidget>(dialog, "DbGrid");
        EXPECT_EQ(names.itemText(1), "name");
        EXPECT_EQ(description.text(), "The town");
        QTest::keyClick(&grid, Qt::Key_Right);
        EXPECT_EQ(names.currentText(), "Town");
        QTest::keyClick(&grid, Qt::Key_Right);
        EXPECT_EQ(names.currentText(), "PageNumber");
        EXPECT_EQ(description.text(), "");
    });
}

// Where a control lies in its dialog, once the layouts have caught up.
QRect Place(const QDialog& dialog, const QString& name) {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const auto& control = Find<QWidget>(dialog, name);
    return {control.mapTo(&dialog, QPoint()), control.size()};
}

TEST_F(PropertyDialog, NothingMovesWhenADescriptionAppears) {
    dictionary::entries.push_back({"Remarks", QString("Words that wrap. ").repeated(12)});
    Edit(Variable, [](QDialog& dialog) {
        const auto places = [&] {
            return std::vector{Place(dialog, "DbGrid"), Place(dialog, "framePage"),
                               Place(dialog, "lstVars")};
        };
        const auto before = places();
        for (const char* name : {"Town", "Remarks", "PageNumber"}) {
            Choose(dialog, "cmbVars", name);
            EXPECT_EQ(places(), before) << name;
        }
    });
}

// Also in a larger font than the one the dialog was designed with.
TEST_F(PropertyDialog, EveryListShowsSeveralRowsAndTheSubstitutionBoxesTheirText) {
    const QFont usual = QApplication::font();
    QFont larger = usual;
    larger.setPointSizeF(usual.pointSizeF() * 1.5);
    QApplication::setFont(larger);
    const auto restore = qScopeGuard([&] { QApplication::setFont(usual); });
    properties.dependant_variable = "Town\tname\tAmount\tTown";
    properties.replacements = R"("Y" = "Yes")";
    for (const EditorMode mode : {Text, Box, Line, Variable, Circle, Image, Barcode}) {
        Edit(mode, [&](QDialog& dialog) {
            if (auto* tabs = dialog.findChild<QTabWidget*>("TabStrip1")) {
                tabs->setCurrentIndex(1);
                const int room = 15 * dialog.fontMetrics().averageCharWidth();
                const QRect from = Place(dialog, "txtReplace(0)");
                const QRect to = Place(dialog, "txtReplace(1)");
                EXPECT_GE(from.width(), room);
                EXPECT_GE(to.width(), room);
                // On one row, in the order of the list's entries.
                EXPECT_EQ(from.top(), to.top());
                EXPECT_LT(from.right(), to.left());
                auto& replacements = Find<QListWidget>(dialog, "lstReplace");
                EXPECT_GE(replacements.viewport()->height(), 3 * replacements.sizeHintForRow(0));
                tabs->setCurrentIndex(0);
                auto& grid = Find<QTableWidget>(dialog, "DbGrid");
                EXPECT_GE(grid.viewport()->height(), 3 * grid.rowHeight(0));
            }
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            auto& rule = Find<QListWidget>(dialog, "lstVars");
            EXPECT_GE(rule.viewport()->height(), 3 * rule.sizeHintForRow(0))
                << static_cast<int>(mode);
        });
    }
}

TEST_F(PropertyDialog, RulesAndSubstitutionsAreAddedRemovedAndChecked) {
    properties.dependant_variable = "Amount\tname";
    Confirm(Barcode, [](QDialog& dialog) {
        Press(dialog, "cmdDepVar(0)");
        Press(dialog, "cmdDepVar(1)");
        ClickEntry(Find<QListWidget>(dialog, "lstVars"), "Amount");
        Press(dialog, "cmdDepVar(1)");
        Press(dialog, "cmdDepVar(1)");
        Choose(dialog, "cmbVars2", "Town");
        Press(dialog, "cmdDepVar(0)");

        for (const auto& [from, to] : {std::pair("", "x"), {"a", "\""}, {"Y", "Yes"}, {"N", ""}}) {
            Type(dialog, "txtReplace(0)", from);
            Type(dialog, "txtReplace(1)", to);
            Press(dialog, "cmdReplace(0)");
        }
        QTest::keyClicks(&Find<QLineEdit>(dialog, "txtStartStop"), "+-");
    });
    EXPECT_EQ(properties.dependant_variable, "name\tTown");
    EXPECT_EQ(properties.replacements, u"\"Y\" = \"Yes\"\u00FE\"N\" = \"\""_qs);
    EXPECT_EQ(properties.start_stop, "+");
    EXPECT_THAT(message_log.Texts(),
                ElementsAre("The replace field MUST be filled out!",
                            "The character \" (inverted commas) is not allowed in here!"));
}

TEST_F(PropertyDialog, TheStreamLineIsTheNumberItsTextStartsWith) {
    properties.is_stream = true;
    for (const auto& entry :
         {std::pair("12abc", 12), {"abc", 0}, {"2.5", 2}, {" 3.5", 4}, {"1e99", 32767}}) {
        Confirm(Line, [&](QDialog& dialog) { Type(dialog, "txtStreamLineNum", entry.first); });
        EXPECT_EQ(properties.stream_number, entry.second) << entry.first;
    }
}

TEST_F(PropertyDialog, ChosenStylesAndColoursShowInThePreview) {
    properties.fill_style = 1;
    properties.border_colour = RGB(1, 2, 3);
    Confirm(Circle, [](QDialog& dialog) {
        const auto centre = [&] {
            const QImage picture = Find<QLabel>(dialog, "picBoxPreview(0)").pixmap().toImage();
            return picture.pixelColor(picture.rect().center());
        };
        {
            const DialogUser cancels([](QDialog&) {});
            Press(dialog, "cmdBoxColor(0)");
        }
        const DialogUser user([](QDialog& colours) {
            dynamic_cast<QColorDialog&>(colours).setCurrentColor(Qt::red);
            colours.accept();
        });
        Press(dialog, "cmdBoxColor(1)");
        EXPECT_EQ(centre(), Qt::white);
        Press(dialog, "optFillStyle(0)");
        Press(dialog, "optLineStyle(2)");
        EXPECT_EQ(centre(), Qt::red);
    });
    EXPECT_EQ(properties.fill_colour, RGB(255, 0, 0));
    EXPECT_EQ(properties.border_colour, RGB(1, 2, 3));
    EXPECT_EQ(properties.draw_style, 2);
}

TEST_F(PropertyDialog, TypedTextSurvivesTheFontDialog) {
    properties.font_name = "Arial";
    properties.font_size = 10;
    Confirm(Text, [](QDialog& dialog) {
        QTest::keyClicks(&Find<QPlainTextEdit>(dialog, "Text1"), "Tax\rInvoice");
        const DialogUser user([](QDialog& fonts) {
            Type(fonts, "fontSize", "14");
            Press(fonts, "underline");
            fonts.accept();
        });
        const auto& sample = Find<QLabel>(dialog, "Label1(0)");
        const int width = sample.pixmap().width();
        Press(dialog, "cmdFont(0)");
        EXPECT_NEAR(sample.pixmap().width(), width * 1.4, 2);
    });
    EXPECT_EQ(properties.text, "Tax\r\nInvoice");
    EXPECT_EQ(properties.font_name, "Arial");
    EXPECT_EQ(properties.font_size, 14);
    EXPECT_TRUE(properties.font_underline);
}

}  // namespace
