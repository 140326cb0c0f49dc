#include <QComboBox>
#include <QLabel>
#include <QTabBar>

#include "design_window.h"
#include "designer/selection.h"
#include "elements/text_element.h"
#include "support/pdf.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

MATCHER_P(IsNear, expected, "") {
    const auto near = [](double a, double b) { return std::abs(a - b) < 0.8; };
    return near(arg.x(), expected.x()) && near(arg.y(), expected.y()) &&
           near(arg.width(), expected.width()) && near(arg.height(), expected.height());
}

MATCHER_P2(StartsAt, x, y, "") { return QLineF(arg.topLeft(), QPointF(x, y)).length() < 1; }

constexpr QColor kFill{225, 225, 225};

class Designing : public DesignWindow {
protected:
    Designing() { control.EnterDesignMode(); }

    QRectF SavedPlace(int index) { return BoundingBox(*Saved().at(index)); }

    static Act Words(const QString& text) {
        return [text](QDialog& dialog) { TypeInto(dialog, "Text1", text); };
    }

    static void Insert(QDialog& dialog, const QString& name) {
        QTest::keyClicks(&Find<QComboBox>(dialog, "cmbVars"), name);
        ClickControl(dialog, "cmdVar(0)");
    }

    static Act OnlyWith(const QString& text, const QString& name) {
        return [=](QDialog& dialog) {
            TypeInto(dialog, "Text1", text);
            QTest::keyClicks(&Find<QComboBox>(dialog, "cmbVars2"), name);
            ClickControl(dialog, "cmdDepVar(0)");
        };
    }

    static void LowerTray(QDialog& dialog) {
        ClickEntry(Find<QListWidget>(dialog, "lstTrays"), "2");
    }
};

TEST_F(Designing, ATemplateDrawnFromNothingPrintsTheDataWhereItWasDrawn) {
    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(HostPath("logo.bmp")));

    ClickButton("New");
    Choose("mnuPortrait(0)");
    EXPECT_EQ(Label("lblFileName"), "report1.rpt");
    Draw("StreamArea", {190, 200}, {10, 100});
    Draw("Text", {20, 105}, {20, 105}, Words("Parts"));
    Draw("Var", {30, 115}, {30, 115}, [](QDialog& dialog) {
        Insert(dialog, "PART");
        ClickControl(dialog, "optStream(1)");
    });
    Draw("Var", {20, 40}, {20, 40}, [](QDialog& dialog) { Insert(dialog, "CUSTOMER"); });
    Draw("Var", {20, 60}, {20, 60}, [](QDialog& dialog) {
        Insert(dialog, "TERMS");
        QTest::keyClick(dialog.findChild<QTabBar*>(), Qt::Key_Right);
        TypeInto(dialog, "txtReplace(0)", "C");
        TypeInto(dialog, "txtReplace(1)", "Cash");
        ClickControl(dialog, "cmdReplace(0)");
    });
    Draw("Text", {20, 70}, {20, 70}, OnlyWith("Ordered", "ORDER"));
    Draw("Text", {20, 80}, {20, 80}, OnlyWith("Booked", "JOB"));
    Draw("Box", {60, 240}, {20, 220});
    Draw("Line", {80, 240}, {120, 220});
    Draw("Circle", {160, 230}, {150, 230});
    Draw("Picture", {150, 10}, {150, 10}, [&](QDialog& dialog) {
        const DialogUser user(
            [&](QDialog& files) { AnswerFileDialog(files, HostPath("logo.bmp")); });
        ClickControl(dialog, "cmdImage");
    });
    Draw("Barcode", {100, 60}, {100, 60}, [](QDialog& dialog) { Insert(dialog, "JOB"); });
    Draw("Tray", {10, 5}, {10, 5}, LowerTray);
    Draw("NoAdjustment", {50, 5}, {50, 5});
    Draw("NoPageNumber", {100, 5}, {100, 5});
    EXPECT_EQ(Saved().size(), 15u);
    EXPECT_FALSE(Changed());

    WriteFile(kSpool + "job.mrg",
              MergeFile()
                  .Template("saved.rpt")
                  .Static({"CUSTOMER~Haulage", "TERMS~C", "ORDER~", "JOB~J1042"})
                  .Record({"PART~Filter"})
                  .Record({"PART~Gasket"})
                  .Bytes());
    PrintPreview printing;
    printing.MakeSilent();
    printing.SetTemplatePaths({}, kTemplates);
    printing.PrintMerge(kSpool + "job.mrg", 1);
    EXPECT_THAT(message_log.Texts(), IsEmpty());
    ASSERT_THAT(office.Bins(), ElementsAre(2));

    const Pdf pdf(office.Jobs()[0].path);
    const QPointF margin(5, 5);
    const auto word = [&](const char* text) { return pdf.Find(text).translated(-margin); };
    EXPECT_THAT(word("Haulage"), StartsAt(20, 40));
    EXPECT_THAT(word("Cash"), StartsAt(20, 60));
    EXPECT_THAT(word("Booked"), StartsAt(20, 80));
    EXPECT_THAT(word("Parts"), StartsAt(20, 100));
    EXPECT_THAT(word("Filter"), StartsAt(30, 104));
    EXPECT_THAT(word("Gasket"), StartsAt(30, 108));
    for (const char* absent : {"Ordered", "Tray", "Page"}) {
        EXPECT_THAT(pdf.Text(), testing::Not(HasText(absent)));
    }
    EXPECT_THAT(pdf.Barcodes(), ElementsAre("J1042"));

    const QImage sheet = pdf.Raster();
    for (const QRectF& figure :
         {QRectF(10, 100, 180, 100), QRectF(20, 220, 40, 20), QRectF(80, 220, 40, 20),
          QRectF(150, 220, 20, 20), QRectF(150, 10, 25.4, 12.7)}) {
        const QRectF place = figure.translated(margin);
        EXPECT_THAT(InkBounds(sheet, place.adjusted(-5, -5, 5, 5)), IsNear(place));
    }
    EXPECT_TRUE(InkBounds(sheet, {85, 225, 10, 5}).isNull()) << "the line rises to the right";
}

TEST_F(Designing, AToolDrawsOneElementAndOnlyOneStreamArea) {
    Draw("StreamArea", {10, 100}, {190, 200});
    Draw("StreamArea", {10, 10}, {50, 50});
    EXPECT_THAT(message_log.Texts(), ElementsAre("Only one Stream Object is allowed per page."));
    Draw("Box", {20, 110}, {30, 120});
    Draw("Box", {20, 190}, {30, 210});
    {
        const DialogUser cancels([](QDialog&) {});
        ClickButton("Circle");
        PressAt({50, 50});
        MoveTo({40, 70});
        EXPECT_THAT(
            Label("lblLocation").toStdString(),
            testing::MatchesRegex(R"(Circle: 50\.[0-9]{2},50\.[0-9]{2} Radius 10\.[0-9]{2})"));
        ReleaseAt({40, 70});
        Drag({10, 10}, {50, 50});
        EXPECT_EQ(cancels.visits, 1);
    }
    EXPECT_TRUE(Entry("Arrow").isChecked());

    const std::vector<ElementPtr> saved = Saved();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[1]->StreamNumber(), 1);
    EXPECT_EQ(saved[2]->StreamNumber(), 0);
}

TEST_F(Designing, ADragShowsOutlinesOnlyAndLeavesNoTrace) {
    Draw("Box", {20, 20}, {60, 40});
    Click({30, 30});
    Command("mnuGroup");  // its number is dragged along
    PressAt({30, 30});
    MoveTo({130, 130});
    const QImage first_visit = Screen();
    EXPECT_EQ(ShownAt({30, 30}), kFill);
    EXPECT_EQ(ShownAt({130, 130}), Qt::white);
    MoveTo({80, 150});
    EXPECT_NE(Screen(), first_visit);
    MoveTo({130, 130});
    EXPECT_EQ(Screen(), first_visit);

    ReleaseAt({130, 130});
    EXPECT_EQ(ShownAt({30, 30}), Qt::white);
    EXPECT_EQ(ShownAt({130, 130}), kFill);
    EXPECT_THAT(SavedPlace(0), IsNear(QRectF(120, 120, 40, 20)));
}

TEST_F(Designing, GripsResizeAndArrowKeysNudgeUnlessLocked) {
    Draw("Box", {20, 20}, {60, 40});
    Drag({10, 10}, {70, 50});
    MoveTo({60, 40});
    EXPECT_EQ(Page().cursor().shape(), Qt::SizeFDiagCursor);
    Drag({60, 40}, {80, 70});
    const QRectF resized = SavedPlace(0);
    EXPECT_THAT(resized, IsNear(QRectF(20, 20, 60, 50)));

    Key(Qt::Key_Right);
    Key(Qt::Key_Up, Qt::ControlModifier);
    Command("menuDELock(1)");
    Key(Qt::Key_Down);
    Drag({40, 40}, {100, 100});
    EXPECT_THAT(SavedPlace(0), IsAt(resized.translated(1, -0.5)));

    Command("menuDELock(0)");
    Key(Qt::Key_Left);
    EXPECT_THAT(SavedPlace(0), IsAt(resized.translated(0, -0.5)));
}

// A pixel or two from a level or upright line is on it; four are beside it.
TEST_F(Designing, AClickBesideAThinLineWithinAPixelOrTwoPicksIt) {
    Draw("Line", {20, 60}, {100, 60});
    Draw("Line", {150, 20}, {150, 100});
    const double pixel = kMmPerPixel / control.PreviewRatio();
    const struct {
        int line;
        int pixels;  // from its stroke, across it
        bool picked;
    } clicks[] = {{0, 1, true},  {0, -2, true}, {0, 4, false},
                  {1, -1, true}, {1, 2, true},  {1, -4, false}};
    for (const auto& click : clicks) {
        Click({200, 150});
        const QRectF before[] = {SavedPlace(0), SavedPlace(1)};
        const QPointF place = click.line == 0
                                  ? QPointF(60, before[0].top() + click.pixels * pixel)
                                  : QPointF(before[1].left() + click.pixels * pixel, 50);
        Click(place);
        Key(Qt::Key_Down);
        for (const int line : {0, 1}) {
            const bool moved = click.picked && line == click.line;
            EXPECT_THAT(SavedPlace(line), IsAt(before[line].translated(0, moved)))
                << "line " << click.line << ", " << click.pixels << " pixels";
        }
    }
}

TEST_F(Designing, EveryEditMarksTheTemplateAsChanged) {
    Draw("Line", {20, 20}, {60, 40});
    Draw("Tray", {100, 100}, {100, 100}, LowerTray);
    SaveAs("edited.rpt");
    Click({30, 30});
    EXPECT_FALSE(Changed());

    const auto edit_tray = [&] {
        Click({102, 102});
        const DialogUser user([](QDialog& dialog) {
            ClickEntry(Find<QListWidget>(dialog, "lstTrays"), "1");
            ClickControl(dialog, "cmdOk");
        });
        Command("menuDe(0)");
        EXPECT_FALSE(Page().isVisible());
        EXPECT_TRUE(WaitUntil([&] { return Page().isVisible(); }));
    };
    const std::function<void()> kEdits[] = {
        [&] {
            Drag({30, 30}, {40, 60});
        },
        [&] { Command("menuZAxis(0)"); },
        [&] { Command("menuDe(1)"); },
        edit_tray,
    };
    for (const auto& edit : kEdits) {
        edit();
        EXPECT_TRUE(Changed()) << &edit - kEdits;
        SaveAs("edited.rpt");
    }
}

TEST_F(Designing, TheMenuOffersWhatTheSelectionAllows) {
    Draw("Box", {20, 20}, {40, 40});
    Draw("Box", {60, 20}, {80, 40});
    const auto offered = [&] {
        OpenMenu();
        auto& menu = Find<QMenu>(window, "menuDesignElement");
        QStringList captions;
        for (const QAction* entry : menu.actions()) {
            if (entry->isEnabled() && !entry->isSeparator()) captions << entry->iconText();
        }
        menu.close();
        return captions.join('|');
    };
    EXPECT_EQ(offered(), "Select All|Group / Ungroup|Show/Hide Group Numbers");
    Click({30, 30});
    EXPECT_EQ(offered(),
              "Unlock Selected|Lock Selected|Bring to Front|Send To Back|Select All|Copy|"
              "Properties|Delete|Center On Page|Group / Ungroup|Show/Hide Group Numbers");
    Command("menuCopy(0)");
    Click({70, 30}, Qt::ControlModifier);
    EXPECT_THAT(offered(), HasText("Copy|Paste|Font Properties|Delete|Align|Make Same Size|"
                                   "Horizontal Spacing|Vertical Spacing|"));
}

TEST_F(Designing, ArrangingCommandsDoWhatTheySay) {
    Draw("Box", {10, 10}, {20, 16});
    Draw("Box", {20, 30}, {36, 38});  // the one looked at
    Draw("Box", {70, 90}, {100, 110});
    SaveAs("three.rpt");
    const QRectF before = SavedPlace(1);
    const QRectF first = SavedPlace(0);
    const QRectF last = SavedPlace(2);
    const QPointF middle = (first.topLeft() + last.topLeft()) / 2;
    const auto with_left = [&](double left) { return before.translated(left - before.left(), 0); };
    const auto with_top = [&](double top) { return before.translated(0, top - before.top()); };

    const std::pair<const char*, QRectF> kCommands[] = {
        {"menuDEAlign(0)", with_left(last.left())},
        {"menuDEAlign(1)", with_top(last.top())},
        {"menuDEAlign(2)", with_left(last.right() - before.width())},
        {"menuDEAlign(3)", with_top(last.bottom() - before.height())},
        {"menuDEMakeSameSize(0)", {before.topLeft(), QSizeF(last.width(), before.height())}},
        {"menuDEMakeSameSize(1)", {before.topLeft(), QSizeF(before.width(), last.height())}},
        {"menuDEMakeSameSize(2)", {before.topLeft(), last.size()}},
        {"menuDEHorizSpacing(0)", with_left(middle.x())},
        {"menuDEHorizSpacing(1)", with_left(middle.x() + 0.25)},
        {"menuDEHorizSpacing(2)", with_left(middle.x() - 0.25)},
        {"menuDEVertSpacing(0)", with_top(middle.y())},
        {"menuDEVertSpacing(1)", with_top(middle.y() + 0.25)},
        {"menuDEVertSpacing(2)", with_top(middle.y() - 0.25)},
        {"menuDECenter(0)", with_top((287 - before.height()) / 2)},
        {"menuDECenter(1)", with_left((200 - before.width()) / 2)},
        {"menuDECenter(2)", before.translated(QPointF(100, 143.5) - before.center())},
    };
    for (const auto& [entry, expected] : kCommands) {
        control.LoadTemplate("three.rpt");
        Command("menuSelectAllDE");
        Command(entry);
        const QRectF place = SavedPlace(1);
        EXPECT_LT((place.topLeft() - expected.topLeft()).manhattanLength(), 0.05) << entry;
        EXPECT_THAT(place, IsAt(expected)) << entry;
    }
}

TEST_F(Designing, TheFrontLayerCoversTheBackOne) {
    Draw("Box", {20, 20}, {60, 60});
    Draw("StreamArea", {40, 40}, {80, 80});
    Click({30, 30});
    Command("menuZAxis(0)");
    EXPECT_EQ(ShownAt({50, 50}), kFill);
    Command("menuZAxis(1)");
    EXPECT_EQ(ShownAt({50, 50}), QColor(200, 200, 200));
}

TEST_F(Designing, APasteLandsWhereTheMenuWasOpenedAndIsWhatPropertiesEdits) {
    Draw("Text", {20, 20}, {20, 20}, Words("First"));
    Click({22, 22});
    Command("menuCopy(0)");
    OpenMenu({100, 150});
    Choose("menuCopy(1)");
    {
        const DialogUser user([](QDialog& dialog) {
            TypeInto(dialog, "Text1", "Copy");
            ClickControl(dialog, "cmdOK(0)");
        });
        Command("menuDe(0)");
    }
    Command("menuSelectAllDE");
    {
        const DialogUser user([](QDialog& fonts) {
            Type(fonts, "fontSize", "18");
            fonts.accept();
        });
        Command("menuDe(0)");
    }

    QStringList texts;
    for (const ElementPtr& element : Saved()) {
        const TextRecord& record = dynamic_cast<TextElement&>(*element).PropertyRecord();
        texts << record.text + QString::number(record.font.size);
    }
    EXPECT_THAT(texts, ElementsAre("First18", "Copy18"));
    EXPECT_THAT(SavedPlace(1), StartsAt(100, 150));
}

TEST_F(Designing, DeletingTheStreamAreaAsksAndEndsTheStream) {
    Draw("StreamArea", {10, 100}, {190, 200});
    Draw("Box", {20, 110}, {30, 120});
    Click({100, 150});
    message_log.answers = {false, true};
    Command("menuDe(1)");
    EXPECT_EQ(Saved().size(), 2u);
    Command("menuDe(1)");
    const std::vector<ElementPtr> saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->StreamNumber(), 0);
}

TEST_F(Designing, ThePageHasTheTraysPaperUntilTheTrayIsDeleted) {
    const QSize a4 = Page().size();
    Draw("Tray", {10, 10}, {10, 10},
         [](QDialog& dialog) { ClickEntry(Find<QListWidget>(dialog, "lstForms"), "A5"); });
    EXPECT_NEAR(Page().height(), a4.width(), 1);
    Click({12, 12});
    OpenMenu({50, 50});
    Choose("menuDe(1)");
    EXPECT_EQ(Page().size(), a4);
}

TEST_F(Designing, ALabelPrintedMeanwhileDoesNotChangeThePaper) {
    Draw("Tray", {10, 10}, {10, 10},
         [](QDialog& dialog) { ClickEntry(Find<QListWidget>(dialog, "lstForms"), "A5"); });
    Draw("Box", {20, 40}, {30, 50});
    SaveAs("label.lbl");
    ClickButton("New");
    Choose("mnuPortrait(0)");
    Draw("StreamArea", {10, 100}, {190, 200});
    Draw("Box", {20, 220}, {60, 240});
    const QSize a4 = Page().size();

    WriteFile(kSpool + "job.mrg",
              MergeFile().Template("label.lbl").Printer("Label").Static({"JOB~1"}).Bytes());
    PrintPreview printing;
    printing.MakeSilent();
    printing.SetTemplatePaths({}, kTemplates);
    printing.PrintMerge(kSpool + "job.mrg", 1);
    ASSERT_EQ(labels.Jobs().size(), 1u);

    message_log.answers = {true};
    ClickButton("VerticalAdjust");
    EXPECT_EQ(Page().size(), a4);
    EXPECT_NEAR(SavedPlace(1).bottom(), 283, 0.05);
}

TEST_F(Designing, GroupsAreNumberedOnAndEndAt255) {
    Draw("Box", {20, 20}, {40, 40});
    Draw("Box", {60, 20}, {80, 40});
    const auto groups = [&] {
        std::vector<int> numbers;
        for (const ElementPtr& element : Saved()) numbers.push_back(element->Group());
        return numbers;
    };
    Click({30, 30});
    const QImage unnumbered = Screen();
    Command("mnuGroup");
    EXPECT_NE(Screen(), unnumbered);
    Command("mnuGroupOn");
    EXPECT_EQ(Screen(), unnumbered);
    Command("menuSelectAllDE");
    Command("mnuGroup");
    EXPECT_THAT(groups(), ElementsAre(0, 2));

    const std::vector<ElementPtr> saved = Saved();
    saved[1]->SetGroup(255);
    WriteFile(kTemplates + "full.lbl", saved[0]->WriteOutput() + "\r\n" + saved[1]->WriteOutput());
    control.LoadTemplate("full.lbl");
    Click({30, 30});
    Command("mnuGroup");
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("255")));
    EXPECT_THAT(groups(), ElementsAre(0, 255));
}

TEST_F(Designing, ZoomingKeepsUnsavedWorkAndTheOrientation) {
    ClickButton("New");
    Choose("mnuPortrait(1)");
    Draw("Box", {220, 20}, {240, 40});
    const QSize before = Page().size();
    EXPECT_GT(before.width(), before.height());

    Find<QComboBox>(window, "cmbSize").setCurrentText("40%");
    EXPECT_NEAR(Page().width(), before.width() / 2, 1);
    EXPECT_EQ(ShownAt({230, 30}), kFill);
    Drag({230, 30}, {130, 130});
    EXPECT_THAT(SavedPlace(0), StartsAt(120, 120));
    EXPECT_THAT(ReadFile(kTemplates + "saved.rpt"), HasText("LANDSCAPE:"));
}

TEST_F(DesignWindow, TheDesignWindowOpensTheDefaultTemplateAsItLies) {
    WriteFile(kTemplates + "default.rpt", "LANDSCAPE:\r\n");
    WriteFile(kDictionary, "' no entries\r\n");
    control.EnterDesignMode();
    EXPECT_EQ(Label("lblFileName"), "default.rpt");
    EXPECT_TRUE(Page().isVisible());
    EXPECT_GT(Page().width(), Page().height());
    for (const char* key : {"Print", "Design", "Fax", "Email", "Var"}) {
        EXPECT_FALSE(Entry(key).isEnabled()) << key;
    }
}

TEST_F(DesignWindow, AMergedPreviewComesBackFromDesignModeShowingTheEdit) {
    WriteFile(kTemplates + "note.rpt", TextElement(TextRecord{{}, {}, "Note"}).WriteOutput());
    Merge(MergeFile().Template("note.rpt").Static({"CUSTOMER~Haulage"}), 0);
    ClickButton("Design");
    EXPECT_EQ(Label("lblFileName"), "note.rpt");
    EXPECT_FALSE(Entry("Print").isEnabled());
    Draw("Box", {20, 100}, {60, 140});
    Draw("Var", {20, 60}, {20, 60}, [](QDialog& dialog) {
        QTest::keyClicks(&Find<QComboBox>(dialog, "cmbVars"), "CUSTOMER");
        ClickControl(dialog, "cmdVar(0)");
    });

    message_log.answers = {true};
    {
        const DialogUser user([](QDialog& dialog) { dialog.accept(); });
        ClickButton("Design");
    }
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("Save it now?")));
    EXPECT_FALSE(Page().isVisible());
    EXPECT_FALSE(Find<QWidget>(window, "Toolbar2").isVisible());
    EXPECT_TRUE(Entry("Fax").isEnabled());
    auto& shown = Find<QWidget>(window, "picPagePreview");
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.grab().toImage().pixelColor(PixelOf({40, 120})), kFill);

    ClickButton("Print");
    ASSERT_EQ(office.Jobs().size(), 1u);
    EXPECT_THAT(Pdf(office.Jobs()[0].path).Find("Haulage"), StartsAt(25, 65));
}

TEST_F(Designing, ATemplateThatCannotHoldItsRowsOpensInTheDesigner) {
    Draw("StreamArea", {10, 100}, {190, 103});
    Draw("Var", {30, 101}, {30, 101}, [](QDialog& dialog) {
        Insert(dialog, "PART");
        ClickControl(dialog, "optStream(1)");
    });
    SaveAs("tight.rpt");

    WriteFile(kSpool + "job.mrg",
              MergeFile().Template("tight.rpt").Record({"PART~Filter"}).Bytes());
    PrintPreview job;
    job.Widget()->show();
    job.SetTemplatePaths(kDictionary, kTemplates);
    job.PrintMerge(kSpool + "job.mrg", 0);
    EXPECT_EQ(message_log.shown.size(), 1u);
    EXPECT_TRUE(job.Failure());
    EXPECT_TRUE(Find<QWidget>(*job.Widget(), "picPagePreview(0)").isVisible());
    EXPECT_EQ(Find<QLabel>(*job.Widget(), "lblFileName").text(), "tight.rpt");
}

}  // namespace
