#include <map>

#include "elements/element_editor.h"
#include "samples.h"

namespace {

struct ScriptedEditor : ElementEditor {
    std::function<void(ElementProperties&)> change = [](ElementProperties&) {};
    bool confirm = true;
    std::optional<EditorMode> mode;
    QString caption;
    ElementProperties offered;

    bool Edit(EditorMode asked, const QString& title, ElementProperties& properties) override {
        mode = asked;
        caption = title;
        offered = properties;
        change(properties);
        return confirm;
    }
};

const std::map<ElementType, EditorMode> kModes = {
    {ElementType::Text, EditorMode::Text},     {ElementType::Variable, EditorMode::Variable},
    {ElementType::Box, EditorMode::Box},       {ElementType::Line, EditorMode::Line},
    {ElementType::Circle, EditorMode::Circle}, {ElementType::Image, EditorMode::Image},
    {ElementType::Stream, EditorMode::Box},    {ElementType::Barcode, EditorMode::Barcode},
};

class Editing : public Installation {
protected:
    ScriptedEditor editor;
};

TEST_F(Editing, EveryPropertyTravelsThroughTheDialogBothWays) {
    for (const auto& [type, mode] : kModes) {
        const Sample sample = SampleOf(type);
        SCOPED_TRACE(sample.tag.toStdString());
        sample.Element()->EditProperties();
        EXPECT_EQ(editor.mode, mode);
        EXPECT_EQ(editor.offered.is_stream, type != ElementType::Stream);
        EXPECT_EQ(editor.caption, type == ElementType::Stream ? "Stream area graphics." : "");

        // A new element, with only what no dialog shows, is to become the sample's twin.
        const ElementPtr twin = NewElement(type);
        twin->SetGroup(200);
        twin->SetZIndex(1);
        twin->SetLocked(true);
        twin->SetOffsetX(1);
        twin->SetOffsetY(2);
        if (auto* variable = dynamic_cast<VariableElement*>(twin.get())) variable->SetPageNumber(7);
        if (auto* barcode = dynamic_cast<BarcodeElement*>(twin.get())) barcode->SetPageNumber(7);
        twin->WriteOutput();

        ScriptedEditor copying;
        copying.change = [&](ElementProperties& properties) { properties = editor.offered; };
        EXPECT_FALSE(twin->EditProperties());
        EXPECT_TRUE(twin->NeedsSave());
        EXPECT_EQ(twin->CopyOut(), sample.Record());
    }
}

TEST_F(Editing, CancellingChangesNothing) {
    editor.confirm = false;
    editor.change = [](ElementProperties& properties) { properties = {}; };
    for (const auto& [type, mode] : kModes) {
        const ElementPtr element = SampleOf(type).Element();
        EXPECT_TRUE(element->EditProperties());
        EXPECT_EQ(element->CopyOut(), SampleOf(type).Record());
        EXPECT_FALSE(element->NeedsSave());
    }
}

TEST_F(Editing, NewTextOrPictureWithoutContentIsRefused) {
    EXPECT_TRUE(ImageElement().EditProperties());
    EXPECT_TRUE(TextElement().EditProperties());
    EXPECT_THAT(message_log.Texts(), testing::ElementsAre(HasText("No text was entered!  This")));

    editor.change = [](ElementProperties& properties) { properties.text.clear(); };
    TextElement text(SampleRecord<TextElement>());
    EXPECT_FALSE(text.EditProperties());
    EXPECT_EQ(text.Text(), "");
}

TEST_F(Editing, MarkersAreAcceptedWithoutADialog) {
    NoAdjustmentMarker marker;
    EXPECT_FALSE(marker.EditProperties());
    EXPECT_FALSE(editor.mode);
}

TEST_F(Editing, CommonFontGoesOnlyToTextsAndVariables) {
    for (const Sample& sample : Samples()) {
        const ElementPtr element = sample.Element();
        element->TakeFont({.name = "Times New Roman"});
        const bool takes = sample.type == ElementType::Text || sample.type == ElementType::Variable;
        EXPECT_EQ(element->CopyOut().contains("Times"), takes) << sample.tag.toStdString();
        EXPECT_EQ(element->NeedsSave(), takes);
    }
}

}  // namespace
