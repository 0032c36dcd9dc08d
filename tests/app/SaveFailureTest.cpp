// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a map through File Save and File Save As when the file cannot be written: into a folder
// without write permission, to a path that is a folder, below a regular file, into /proc, and
// onto a device with no room left. Each failure is reported in words that name the file and the
// reason, leaves the previous file byte for byte as it was and no stray file beside it, and leaves
// the map modified under its old name; once the cause is gone, the next Save succeeds.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "network/MapFile.h"
#include "network/NetworkConstants.h"
#include "tests/app/AppTestSupport.h"

namespace {

const std::string kPrevious =
    "paper:800,600;\r\n"
    "network_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\r\n"
    "network_symbol:200.000000,40.000000,232.000000,84.000000,title,2,0,139;\r\n"
    "network_link:0,2;\r\n";

// No file may grow past a few bytes while it lives, as on a device that is full.
class FullDevice {
public:
    FullDevice()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit tiny = m_previous;
        tiny.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDevice() { setrlimit(RLIMIT_FSIZE, &m_previous); }
    FullDevice(const FullDevice&) = delete;
    FullDevice& operator=(const FullDevice&) = delete;

private:
    rlimit m_previous{};
};

struct Place {
    QString folder;    // where the previous file lies
    QString previous;  // the map's file
};

struct SaveFailure {
    const char* name;
    bool needsPermissions;  // root writes where permissions forbid it
    // Prepares the failure and gives the path to save to; empty: File Save to the map's own file.
    std::function<QString(const Place&)> prepare;
    // Removes the cause again.
    std::function<void(const Place&)> undo = [](const Place&) {};
    // Active while the save runs.
    bool fullDevice = false;
};

void PrintTo(const SaveFailure& failure, std::ostream* out) { *out << failure.name; }

const SaveFailure kFailures[] = {
    {"FolderWithoutWritePermission", true,
     [](const Place& place) {
         QFile::setPermissions(place.folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         return QString();
     },
     [](const Place& place) {
         QFile::setPermissions(place.folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
     }},
    {"PathIsAFolder", false,
     [](const Place& place) {
         QDir(place.folder).mkdir("a-folder.map");
         return QDir(place.folder).filePath("a-folder.map");
     }},
    {"ParentIsARegularFile", false, [](const Place& place) { return place.previous + "/inner.map"; }},
    {"FolderOfTheSystemWhereNoFileCanBeMade", false, [](const Place&) { return QString("/proc/self/saved.map"); }},
    {"DeviceWithNoRoomLeft", false, [](const Place&) { return QString(); }, [](const Place&) {}, true},
};

class SaveFailures : public testing::TestWithParam<SaveFailure> {
protected:
    void SetUp() override
    {
        if (GetParam().needsPermissions && geteuid() == 0)
            GTEST_SKIP() << "running as root, where folder permissions do not stop a write";
        place.folder = app.Path(GetParam().name);
        QDir().mkpath(place.folder);
        place.previous = QDir(place.folder).filePath("kept.map");
        WriteBytes(place.previous, kPrevious);
        document = app.App().OpenDocumentFile(place.previous);
        ASSERT_NE(document, nullptr);
        app.Place(ID_ADD_PRINTER, 300, 300);
        ASSERT_TRUE(document->m_map.IsModified());
    }

    void Command(UINT id)
    {
        app.App().GetMainFrame()->OnCommand(id);
        AppHarness::ProcessEvents();
    }

    QStringList FolderContents() const { return QDir(place.folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    AppHarness app;
    Place place;
    CTarnwickDoc* document = nullptr;
};

TEST_P(SaveFailures, ReportTheFileAndTheReasonAndKeepThePreviousFileAndTheChanges)
{
    const SaveFailure& failure = GetParam();
    const QString target = failure.prepare(place);
    const QStringList prepared = FolderContents();
    if (target.isEmpty()) {
        std::optional<FullDevice> full;
        if (failure.fullDevice)
            full.emplace();
        Command(ID_FILE_SAVE);
    } else {
        app.Prompts().saveFileNames.push_back(target);
        Command(ID_FILE_SAVE_AS);
    }
    failure.undo(place);

    const QString written = target.isEmpty() ? place.previous : target;
    ASSERT_EQ(app.Prompts().errors.size(), 1);
    const QString error = app.Prompts().errors[0];
    const QString opening = QStringLiteral("Cannot write the file \"%1\": ").arg(written);
    EXPECT_TRUE(error.startsWith(opening)) << error.toStdString();
    EXPECT_GT(error.size(), opening.size() + 1) << "no reason given: " << error.toStdString();

    EXPECT_EQ(ReadBytes(place.previous), kPrevious);
    EXPECT_EQ(FolderContents(), prepared) << "a file was left behind";
    EXPECT_TRUE(document->m_map.IsModified());
    EXPECT_EQ(document->GetPathName(), QFileInfo(place.previous).absoluteFilePath());
    EXPECT_EQ(document->GetTitle(), "kept.map");

    // The cause gone, File Save writes the changes to the map's own file.
    Command(ID_FILE_SAVE);
    EXPECT_EQ(app.Prompts().errors.size(), 1);
    EXPECT_EQ(ReadBytes(place.previous), FormatMapFile(document->m_map));
    EXPECT_NE(ReadBytes(place.previous), kPrevious);
    EXPECT_FALSE(document->m_map.IsModified());
}

INSTANTIATE_TEST_SUITE_P(Causes, SaveFailures, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.name); });

TEST(SaveFailureOnClose, AFailedSaveWhenClosingKeepsTheMapOpenAndModified)
{
    AppHarness app;
    const QString path = app.Path("closing.map");
    WriteBytes(path, kPrevious);
    CTarnwickDoc* document = app.App().OpenDocumentFile(path);
    ASSERT_NE(document, nullptr);
    app.Place(ID_ADD_HUB, 300, 300);
    const std::size_t open = app.App().GetDocuments().size();

    app.Prompts().saveAnswers.push_back(UserPrompts::SaveAnswer::Yes);
    {
        FullDevice full;
        EXPECT_FALSE(app.App().CloseDocument(*document));
    }
    AppHarness::ProcessEvents();

    EXPECT_EQ(app.App().GetDocuments().size(), open);
    EXPECT_EQ(app.Prompts().errors.size(), 1);
    EXPECT_EQ(ReadBytes(path), kPrevious);
    EXPECT_TRUE(document->m_map.IsModified());
}

}  // namespace
