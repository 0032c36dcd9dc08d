// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CTarnwickDoc.h"

#include <QFileInfo>

#include <algorithm>
#include <iostream>
#include <new>

#include "app/CTarnwickApp.h"
#include "app/CTarnwickView.h"
#include "app/FullTitlesSetting.h"
#include "app/UserPrompts.h"
#include "app/files/FileAccess.h"
#include "app/files/SafeFileWriter.h"
#include "app/interchange/InterchangeFile.h"
#include "editor/EditorConstants.h"
#include "network/CNetworkEditor.h"
#include "network/MapFile.h"

// Holds one map in memory with its path, title and windows, and carries it to and from files.
// Opening reads the whole file, then either converts an interchange format or parses a map file,
// and reports failures through the application's prompts. Saving runs from DoFileSave through
// DoSave, which settles the target and any conflict, to OnSaveDocument, which writes. The disk
// stamp taken when a map file is opened or saved lets DoSave notice later changes by others. The
// map's own modified flag decides both the save question and the star in the window titles.
CTarnwickDoc::CTarnwickDoc(CTarnwickApp& app) : m_app(app) { m_map.SetFullTitles(FullTitlesSetting::Saved()); }

CTarnwickDoc::~CTarnwickDoc() = default;

bool CTarnwickDoc::OnNewDocument()
{
    m_map.Reset();
    SetModifiedFlag(false);
    m_fresh = true;
    return true;
}

// After false the map may be partly filled, so the caller must drop the document, as
// OpenDocumentFile does.
bool CTarnwickDoc::OnOpenDocument(const QString& path)
{
    QString error;
    std::optional<std::string> bytes = FileAccess::Read(path, &error);
    if (!bytes) {
        m_app.Prompts().ReportError(error);
        return false;
    }
    const std::string format = InterchangeFile::FormatOf(path);
    if (!format.empty()) {
        std::size_t skipped = 0;
        const QStringList pages = InterchangeFile::PagesToChoose(format, *bytes);
        // An empty list means there is nothing to choose and page 0 is read. A negative answer is
        // a cancel and ends the opening without an error message.
        const int page = pages.isEmpty() ? 0
                                         : m_app.Prompts().AskChoice(
                                               QStringLiteral("\"%1\" has %2 pages. Open which?").arg(path).arg(pages.size()),
                                               pages);
        if (page < 0)
            return false;
        if (!InterchangeFile::Read(path, format, *bytes, m_map, &error, &skipped, static_cast<std::size_t>(page))) {
            m_app.Prompts().ReportError(error);
            return false;
        }
        // Skipped content does not fail the import; it is only summed up on the error stream.
        if (skipped != 0)
            std::cerr << "tarnwick: " << InterchangeFile::SkippedSummary(path, skipped).toStdString() << '\n';
        // No disk stamp is taken on this path, since the document gets no file of its own until it
        // is saved.
        m_imported = true;
        SetModifiedFlag(false);
        m_fresh = true;
        return true;
    }
    std::size_t records = 0;
    try {
        records = Serialize(*bytes);
    } catch (const std::bad_alloc&) {
        // The half-read map goes with the document, which is not opened.
        m_app.Prompts().ReportError(FileAccess::NotEnoughMemory(path));
        return false;
    }
    // Content without a single record may not be a map at all, so the user decides. A file of zero
    // bytes opens as an empty map without a question.
    if (records == 0 && !bytes->empty() && !m_app.Prompts().AskOpenWithoutMap(path))
        return false;
    // Made from the very bytes that were parsed, so it describes what this map was read from.
    m_diskStamp = DiskStamp::Of(path, *bytes);
    SetModifiedFlag(false);
    m_fresh = true;
    return true;
}

bool CTarnwickDoc::OnSaveDocument(const QString& path)
{
    QString error;
    const std::string bytes = FormatMapFile(m_map);
    // The map counts as saved only once the file is safely in place.
    if (!FileAccess::WriteAtomically(path, bytes, &error)) {
        m_app.Prompts().ReportError(error);
        return false;
    }
    m_diskStamp = DiskStamp::Of(path, bytes);
    m_map.SetModified(false);
    SetModifiedFlag(false);
    // Told last, when the map no longer counts as modified and its stamp matches the new file.
    m_app.OnDocumentSaved(*this);
    return true;
}

std::size_t CTarnwickDoc::Serialize(const std::string& bytes) { return ReadMapFile(m_map, bytes); }

// True means the map may be given up: unchanged, saved, or its changes declined. Declining leaves
// the modified flag set, so if the closing is called off elsewhere, the map still counts as
// unsaved. A failed or cancelled save gives false.
bool CTarnwickDoc::SaveModified()
{
    SetModifiedFlag(m_map.IsModified());
    if (!IsModified())
        return true;
    switch (m_app.Prompts().AskSaveChanges(m_title)) {
    case UserPrompts::SaveAnswer::Yes: return DoFileSave();
    case UserPrompts::SaveAnswer::No: return true;
    case UserPrompts::SaveAnswer::Cancel: return false;
    }
    return false;
}

bool CTarnwickDoc::DoFileSave() { return DoSave(m_pathName); }

// An empty path asks for a name. Both Save As answers call this again with one, so the newly
// chosen file passes the same checks.
bool CTarnwickDoc::DoSave(const QString& path)
{
    QString target = path;
    if (target.isEmpty()) {
        // A map not yet in a file is proposed under its name as a map file.
        target = m_app.Prompts().AskSaveFileName(m_pathName.isEmpty() ? m_title + QStringLiteral(".map") : m_pathName);
        if (target.isEmpty())
            return false;
    }
    // Never replaced, as editors keep them: the user may write the map elsewhere.
    if (SafeFileWriter::IsWriteProtected(target)) {
        switch (m_app.Prompts().AskWriteProtected(QFileInfo(target).absoluteFilePath())) {
        case UserPrompts::ProtectedAnswer::SaveAs: return DoSave(QString());
        case UserPrompts::ProtectedAnswer::Cancel: return false;
        }
    }
    // Only the document's own file is compared with the stamp. A map from /data/a.map being saved
    // as /data/b.map skips this test, as does one that has no path yet.
    if (QFileInfo(target).absoluteFilePath() == m_pathName && m_diskStamp.ChangedOnDisk(m_pathName)) {
        switch (m_app.Prompts().AskOverwriteChanged(m_pathName)) {
        case UserPrompts::OverwriteAnswer::Overwrite: break;
        case UserPrompts::OverwriteAnswer::SaveAs: return DoSave(QString());
        case UserPrompts::OverwriteAnswer::Cancel: return false;
        }
    }
    if (!OnSaveDocument(target))
        return false;
    // Set only after the write succeeded, so a failed Save As leaves the document tied to its
    // former file.
    SetPathName(target);
    return true;
}

void CTarnwickDoc::SetTitle(const QString& title)
{
    m_title = title;
    UpdateFrameTitles();
}

void CTarnwickDoc::SetPathName(const QString& path)
{
    // Kept absolute because OpenDocumentFile and DoSave compare it with absolute paths.
    m_pathName = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    m_app.AddToRecentFileList(m_pathName);
}

void CTarnwickDoc::AddView(CTarnwickView* view)
{
    m_views.push_back(view);
    UpdateFrameTitles();
}

// Every title is rebuilt because the numbers follow list positions: when the second of three
// windows goes, the third becomes number 2, and a single remaining window loses its number.
void CTarnwickDoc::RemoveView(CTarnwickView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    UpdateFrameTitles();
}

// The mode belongs to each window's editor and not to the map, so all views are asked.
bool CTarnwickDoc::IsDragging() const
{
    return std::any_of(m_views.begin(), m_views.end(), [](const CTarnwickView* view) {
        const int mode = view->GetEditor().GetInteractionMode();
        return mode == MODE_MOVING || mode == MODE_RESIZING || mode == MODE_RUBBERBAND || mode == MODE_RESIZING_PAPER;
    });
}

void CTarnwickDoc::UpdateFrameTitles()
{
    // A star apart from the name while the map has unsaved changes, in the window's title and so
    // in the main window's. Qt's "[*]" placeholder would not do: the document area copies a
    // maximized window's title into the main window's without replacing it.
    m_titleShowsChanges = m_map.IsModified();
    const QString mark = m_titleShowsChanges ? QStringLiteral(" *") : QString();
    // Changed and shown in two windows, "town.map" gives "town.map:1 *" and "town.map:2 *"; in one
    // window it gives "town.map *".
    for (std::size_t i = 0; i < m_views.size(); ++i)
        m_views[i]->SetFrameTitle(
            (m_views.size() == 1 ? m_title : QStringLiteral("%1:%2").arg(m_title).arg(i + 1)) + mark);
}

void CTarnwickDoc::UpdateChangeMark()
{
    // Compared with what the titles show now, so frequent calls rebuild them only when the star
    // has to appear or go.
    if (m_map.IsModified() != m_titleShowsChanges)
        UpdateFrameTitles();
}

// Reading clears the flag, so only the first call after a new or opened map gets true.
bool CTarnwickDoc::TakeFreshFlag() { return std::exchange(m_fresh, false); }
