// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recovery/RecoveryDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Choice = RecoveryChoice;

struct Option {
    Choice choice;
    const char* text;
};

// The value of each choice, not its position here, decides its button ID and grid column: Restore
// is 0 in column 3, Discard 1 in column 4, Later 2 in column 5.
constexpr Option kOptions[] = {{Choice::Restore, "&Restore"}, {Choice::Discard, "&Discard"}, {Choice::Later, "&Later"}};

QString FolderOf(const RecoveryEntry& entry)
{
    if (entry.originalPath.isEmpty())
        return QStringLiteral("never saved");
    return QDir::toNativeSeparators(QFileInfo(entry.originalPath).absolutePath());
}

}

// Adds one row per entry in the order given and one button group per row to m_rows, so that index
// i means the same map in entries, m_rows and Choices.
RecoveryDialog::RecoveryDialog(const std::vector<RecoveryEntry>& entries, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Recover Maps"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Tarnwick ended without saving these maps. What shall be done with each?"), this));
    auto* grid = new QGridLayout();
    layout->addLayout(grid);
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const RecoveryEntry& entry = entries[row];
        const int line = static_cast<int>(row);
        auto* name = new QLabel(entry.keptCopy.isEmpty() ? entry.DisplayName()
                                                         : QStringLiteral("%1 (save cut short)").arg(entry.DisplayName()),
                                this);
        name->setObjectName(QStringLiteral("Name"));
        // A map that was never saved is listed as "untitled", so its tooltip gives the window
        // title, which can tell two such maps apart.
        name->setToolTip(entry.originalPath.isEmpty() ? entry.title : entry.originalPath);
        grid->addWidget(name, line, 0);
        // Two maps of the same name in different folders are told apart by the folder.
        auto* folder = new QLabel(FolderOf(entry), this);
        folder->setObjectName(QStringLiteral("Folder"));
        folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(folder, line, 1);
        grid->addWidget(new QLabel(QLocale().toString(entry.time.toLocalTime(), QLocale::ShortFormat), this), line, 2);
        // All radio buttons have the dialog as parent, so without a group for each row they would
        // exclude one another across rows, and only one in the whole dialog could be checked.
        auto* group = new QButtonGroup(this);
        for (const Option& option : kOptions) {
            auto* button = new QRadioButton(QString::fromLatin1(option.text), this);
            group->addButton(button, static_cast<int>(option.choice));
            grid->addWidget(button, line, 3 + static_cast<int>(option.choice));
        }
        // With one button checked from the start, checkedId never gives -1, which Choices would
        // cast to no valid choice.
        group->button(static_cast<int>(Choice::Restore))->setChecked(true);
        m_rows.push_back(group);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// Gives one choice per entry, in the order the constructor got them. A dialog that is still open,
// or was closed with Escape, has a result other than Accepted and so answers Later throughout.
std::vector<RecoveryChoice> RecoveryDialog::Choices() const
{
    std::vector<Choice> choices;
    for (const QButtonGroup* group : m_rows)
        choices.push_back(result() == QDialog::Accepted ? static_cast<Choice>(group->checkedId()) : Choice::Later);
    return choices;
}
