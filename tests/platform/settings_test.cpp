#include "platform/settings.h"

#include <thread>

#include "platform/paper_forms.h"
#include "support/installation.h"

namespace {

using Settings = Installation;

TEST_F(Settings, AnyTextSurvivesAsKeyAndAsValue) {
    const QStringList texts = {"\\\\server\\laser", " padded ", "a=b", "[x]", ";y",
                               "two\r\nlines\t",    "%41 100%", "é€þ"};
    for (const QString& text : texts) ASSERT_TRUE(settings::Save("Printing", text, text));
    for (const QString& text : texts) EXPECT_EQ(settings::Get("PRINTING", text.toUpper()), text);
    EXPECT_EQ(settings::Keys("Printing"), texts);
}

TEST_F(Settings, AFileEditedByHandIsReadAndKeepsItsComments) {
    const QString file = HostPath("config/Karvane32.ini");
    WriteFile(file, "; mine\n[printing]\nCopies = 2\nEmpty=\n\n[KVX]\nForms=3.0\n");
    EXPECT_EQ(settings::Get("Printing", "copies"), "2");
    EXPECT_EQ(settings::Get("Printing", "Empty", "fallback"), "");
    EXPECT_EQ(settings::Get("Printing", "Forms", "fallback"), "fallback");

    settings::Save("Printing", "Duplex", "1");
    settings::Remove("Printing", "Empty");
    EXPECT_EQ(ReadFile(file),
              "; mine\r\n[printing]\r\nCopies = 2\r\nDuplex=1\r\n\r\n[KVX]\r\nForms=3.0\r\n");
}

TEST_F(Settings, WritersAtOnceLoseNothing) {
    {
        std::vector<std::jthread> writers;
        for (int writer = 0; writer < 4; ++writer) {
            writers.emplace_back([writer] {
                for (int i = 0; i < 10; ++i)
                    settings::Save("KVX", QString::number(writer * 10 + i), "");
            });
        }
    }
    EXPECT_EQ(settings::Keys("KVX").size(), 40);
}

TEST_F(Settings, AddedPaperFormsFollowTheStandardOnesWhichStay) {
    using paper_forms::Result;
    EXPECT_EQ(paper_forms::Add("Tag", 50000, 25000), Result::Done);
    EXPECT_EQ(paper_forms::Add("TAG", 60000, 25000), Result::NameTaken);
    EXPECT_EQ(paper_forms::Add("Flat", 60000, 0), Result::InvalidSize);
    EXPECT_EQ(paper_forms::All().back(), (PaperForm{"Tag", 50000, 25000}));
    EXPECT_EQ(paper_forms::Remove("A4"), Result::BuiltIn);
    EXPECT_EQ(paper_forms::Remove("tag"), Result::Done);
    EXPECT_FALSE(paper_forms::Find("Tag"));
}

}  // namespace
