#include "basics/run_error.h"
#include "elements/element_graphics.h"
#include "samples.h"

using testing::ElementsAre;
using testing::MatchesRegex;

using Records = Installation;

TEST_F(Records, EveryKindWritesBackTheLineItRead) {
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.tag.toStdString());
        const QByteArray word = sample.tag + "EXTENDED";
        ASSERT_EQ(TypeOfTag(word), sample.type);
        const ElementPtr element = CopyOfElement(*sample.Element());
        EXPECT_EQ(element->WriteOutput(), word + ":," + sample.Record().toHex().toUpper());
        EXPECT_EQ(PlaceOf(*element), (Place{10, 20, 30, 40}));
        EXPECT_EQ(element->Group(), 200);
    }
    EXPECT_FALSE(TypeOfTag(u"boxextended"));
}

TEST_F(Records, FieldsLandInTheirProperties) {
    const CommonRecord common{
        10, 20, 30, 40, 1, 2, true, 1, 3, StreamPart::Data, PageRule::LastPageOnly, "A\tB", 200};
    const ShapeStyle style{0x332211, 0x665544, FillStyle::Cross, DrawStyle::DashDot};
    const RowRule rows{true, false, "3", "Courier New", 10.5, false, true};
    const ElementFont font{
        .name = "Courier New", .size = 12.5, .bold = true, .underline = true, .colour = 0x998877};

    EXPECT_EQ(SampleRecord<BoxElement>(), (BoxRecord{common, style, rows}));
    EXPECT_EQ(SampleRecord<LineElement>(),
              (LineRecord{common, 0x665544, DrawStyle::DashDot, rows}));
    EXPECT_EQ(SampleRecord<TextElement>(), (TextRecord{common, font, "€ 5\r\nnet"}));
    EXPECT_EQ(
        SampleRecord<VariableElement>(),
        (VariableRecord{common, font, "X Y\r\nZ", 5, 1, "\"1\" = \"one\"þ\"2\" = \"\"", "7"}));
    EXPECT_EQ(SampleRecord<BarcodeElement>().start_stop, "$");

    TrayRecord tray{common, style, 2, "2: Lower", "A5", true, "Laser"};
    tray.dependant_variable.clear();
    EXPECT_EQ(SampleRecord<TrayElement>(), tray);
}

TEST_F(Records, NewElementsWriteTheirDefaults) {
    const auto tail = [](ElementType type, int offset) {
        return NewElement(type)->CopyOut().mid(offset).replace('\0', '|');
    };
    EXPECT_EQ(tail(ElementType::Box, 58), "|False|False|||0|False|False");
    EXPECT_EQ(tail(ElementType::Box, 22).left(4), "\xE1\xE1\xE1|");
    EXPECT_EQ(tail(ElementType::Stream, 22).left(4), "\xC8\xC8\xC8|");
    EXPECT_EQ(tail(ElementType::Tray, 60), "||False|");
    EXPECT_EQ(tail(ElementType::Barcode, 62), "|C39HrP36DlTt|||");
    EXPECT_EQ(tail(ElementType::Barcode, 7).left(1), "*");
}

TEST_F(Records, TruncatedRecordFailsAndChangesNothing) {
    for (const Sample& sample : Samples()) {
        const ElementPtr element = NewElement(sample.type);
        const QByteArray before = element->CopyOut();
        const qsizetype group_offset = sample.fixed.indexOf('\xC8');
        for (qsizetype size = 0; size < sample.fixed.size(); ++size) {
            SCOPED_TRACE(sample.tag.toStdString() + " " + std::to_string(size));
            message_log.shown.clear();
            EXPECT_THROW(element->CopyIn(sample.fixed.first(size)), RunError);
            EXPECT_EQ(element->CopyOut(), before);
            EXPECT_THAT(message_log.Texts().join('|').toStdString(),
                        MatchesRegex(size > group_offset ? "CV[ILS] Illegal Function Call" : "^$"));
        }
    }
}

TEST_F(Records, MissingTextFieldsKeepOrEmptyTheirPropertiesByKind) {
    BoxElement box(SampleRecord<BoxElement>());
    box.CopyIn(SampleOf(ElementType::Box).fixed + QByteArray("C\0maybe\0-1", 10));
    EXPECT_EQ(box.DependantVariable(), "C");
    EXPECT_EQ(box.PropertyRecord().rows,
              (RowRule{true, true, "3", "Courier New", 10.5, false, true}));

    TextElement text(SampleRecord<TextElement>());
    text.CopyIn(SampleOf(ElementType::Text).fixed + "Total");
    EXPECT_EQ(text.PropertyRecord().font.name, "");
    EXPECT_EQ(text.DependantVariable(), "");

    TrayElement tray(SampleRecord<TrayElement>());
    tray.CopyIn(SampleOf(ElementType::Tray).fixed + "Upper");
    EXPECT_TRUE(tray.Thermal());
    tray.CopyIn(SampleOf(ElementType::Tray).fixed + QByteArray("\0A4\0true", 8));
    EXPECT_FALSE(tray.Thermal());
    EXPECT_EQ(tray.PropertyRecord().device_name, "Laser");
}

TEST_F(Records, BoxReadsAStreamArea) {
    BoxElement box;
    box.CopyIn(SampleOf(ElementType::Stream).Record());
    EXPECT_EQ(PlaceOf(box), (Place{10, 20, 30, 40}));
    EXPECT_EQ(box.PropertyRecord().style, SampleRecord<StreamElement>().style);
    EXPECT_EQ(box.PageMethod(), PageRule::AllPages);
}

TEST_F(Records, WhatAFieldCannotHoldNeverCorruptsItsNeighbours) {
    BoxElement box;
    box.SetGroup(256);
    EXPECT_THROW(box.WriteOutput(), RunError);
    EXPECT_TRUE(box.NeedsSave());

    VariableElement variable(SampleRecord<VariableElement>());
    variable.Fill(QStringView(u"X~a\0b", 5));
    VariableElement copy;
    copy.CopyIn(variable.CopyOut());
    EXPECT_EQ(copy.PropertyRecord().font.name, "Courier New");
}

TEST_F(Records, FieldsOfATextCountFromOne) {
    QStringList fields;
    for (int n = 0; n <= 4; ++n) fields << element_graphics::GetField(u"a~~c", u"~", n);
    EXPECT_THAT(fields, ElementsAre("", "a", "", "c", ""));
}

TEST_F(Records, DeletingTheStreamAreaFreesItsElements) {
    ElementList list;
    for (const Sample& sample : Samples()) list.Append(sample.Element());
    list[0]->SetSelected(true);
    list.DeleteSelected();
    EXPECT_EQ(list[0]->Type(), ElementType::Variable);
    EXPECT_EQ(list[0]->StreamNumber(), 3);

    for (const ElementPtr& element : list)
        element->SetSelected(element->Type() >= ElementType::Box);
    list.DeleteSelected();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0]->StreamNumber(), 0);
    EXPECT_EQ(list[0]->StreamMode(), StreamPart::Title);
}
