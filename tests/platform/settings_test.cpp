#include "platform/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include <QDateTime>
#include <QFile>

#include "basics/run_error.h"
#include "platform/files.h"
#include "platform/paper_forms.h"
#include "support/installation.h"

namespace {

class Settings : public Installation {
protected:
    const QString file = HostPath("config/Karvane32.ini");
};

TEST_F(Settings, AnyTextSurvivesAsKeyAndAsValue) {
    const QStringList texts = {"\\\\server\\laser", " padded ", "a=b", "[x]", ";y",
                               "two\r\nlines\t",    "%41 100%", "é€þ"};
    for (const QString& text : texts) ASSERT_TRUE(settings::Save("Printing", text, text));
    for (const QString& text : texts) EXPECT_EQ(settings::Get("PRINTING", text.toUpper()), text);
    EXPECT_EQ(settings::Keys("Printing"), texts);
}

TEST_F(Settings, AFileEditedByHandIsReadAndKeepsItsComments) {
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

// Each way in which another process or a person may change the file.
TEST_F(Settings, AChangeFromOutsideIsSeenAndKeptByTheNextSave) {
    const auto rewrite_in_place = [&](const QByteArray& text) {
        QFile in_place(file);
        ASSERT_TRUE(in_place.open(QIODevice::ReadWrite | QIODevice::Truncate));
        in_place.write(text);
        // As a person would, at least a moment after the last change.
        in_place.setFileTime(QDateTime::currentDateTime().addSecs(1),
                             QFileDevice::FileModificationTime);
    };
    const std::pair<const char*, std::function<void(const QByteArray&)>> ways[] = {
        {"replaced", [&](const QByteArray& text) { files::Replace(file, text); }},
        {"rewritten, as long as before", rewrite_in_place},
        {"rewritten, longer", [&](const QByteArray& text) { rewrite_in_place(text + "\r\n"); }},
    };
    int copies = 1;
    for (const auto& [way, change] : ways) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(settings::Save("Printing", "Copies", QString::number(copies)));
        ASSERT_EQ(settings::Get("Printing", "Copies"), QString::number(copies));

        change("[Printing]\r\nCopies=" + QByteArray::number(++copies) + "\r\n");
        EXPECT_EQ(settings::Get("Printing", "Copies"), QString::number(copies));
        ASSERT_TRUE(settings::Save("KVX", "Forms", way));
        EXPECT_EQ(settings::Get("Printing", "Copies"), QString::number(copies));
        EXPECT_THAT(ReadFile(file), HasText("Copies=" + QByteArray::number(copies)));
    }
}

TEST_F(Settings, AFileThatIsNoPlainFileOrTooLargeIsNeitherReadNorReplaced) {
    const std::pair<const char*, std::function<void()>> kinds[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(file), 0600), 0); }},
        {"a device", [&] { ASSERT_TRUE(QFile::link("/dev/zero", file)); }},
        {"too large",
         [&] {
             WriteFile(file, "[Printing]\r\nCopies=2\r\n");
             QFile(file).resize(40 << 20);
         }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        QFile::remove(file);
        make();
        const files::Version before = files::VersionOf(file).value();
        try {
            settings::CheckReadable();
            ADD_FAILURE() << "no error";
        } catch (const RunError& error) {
            EXPECT_THAT(error.description(), HasText(file));
        }
        EXPECT_EQ(settings::Get("Printing", "Copies", "none"), "none");
        EXPECT_FALSE(settings::Save("Printing", "Copies", "3"));
        EXPECT_EQ(files::VersionOf(file), before);
    }
    QFile::remove(file);
    EXPECT_NO_THROW(settings::CheckReadable());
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
