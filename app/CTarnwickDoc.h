// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "app/files/DiskStamp.h"
#include "app/recovery/AutosavedMap.h"
#include "network/CNetworkEntityContainer.h"

class CTarnwickApp;
class CTarnwickView;

// One open map: its container, its file, its title and the views that show it. The document
// framework of the application (CTarnwickApp) creates, opens, saves and closes it.
class CTarnwickDoc : public AutosavedMap {
public:
    explicit CTarnwickDoc(CTarnwickApp& app);
    virtual ~CTarnwickDoc();
    CTarnwickDoc(const CTarnwickDoc&) = delete;
    CTarnwickDoc& operator=(const CTarnwickDoc&) = delete;

    // The map: paper size, symbols in drawing order, links, undo snapshots, modified flag.
    CNetworkEntityContainer m_map;

    virtual bool OnNewDocument();
    // Reads the file; a file error is reported and gives false. A file with bytes but no line of
    // a map is opened as an empty map only when the user agrees, since saving would replace it.
    virtual bool OnOpenDocument(const QString& path);
    // Writes the file atomically; a file error is reported and gives false, the map stays modified.
    virtual bool OnSaveDocument(const QString& path);
    // Replaces the map by the map file's contents; returns how many of its lines were records.
    virtual std::size_t Serialize(const std::string& bytes);

    virtual bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    // Brings the flag up to date from the map, then asks whether to save when it is set.
    // False when the user cancels or the save fails: whatever was closing stays open.
    virtual bool SaveModified();

    // Save: to the document's file, or as Save As when it has none.
    bool DoFileSave();
    // Save As when path is empty (the file dialog asks for one). A file that someone else has
    // changed since it was opened or saved is never overwritten without asking.
    bool DoSave(const QString& path);

    const CNetworkEntityContainer& GetMap() const override { return m_map; }
    const QString& GetTitle() const override { return m_title; }
    void SetTitle(const QString& title);
    const QString& GetPathName() const override { return m_pathName; }
    void SetPathName(const QString& path);
    // The file as this map last read or wrote it.
    const DiskStamp& GetDiskStamp() const override { return m_diskStamp; }
    void SetDiskStamp(const DiskStamp& stamp) { m_diskStamp = stamp; }

    void AddView(CTarnwickView* view);
    void RemoveView(CTarnwickView* view);
    const std::vector<CTarnwickView*>& GetViews() const { return m_views; }
    bool IsDragging() const override;
    // "Tarnwi1" with one window, "Tarnwi1:1", "Tarnwi1:2", ... with several.
    void UpdateFrameTitles();
    // The windows' titles show whether the map has unsaved changes now.
    void UpdateChangeMark();

    // True from New or Open until the first view is made: only that view clears the map's
    // modified flag, so that a further window on a changed map keeps the changes.
    bool TakeFreshFlag();
    // The map came from another program's file (draw.io, GraphML): Save must not write the map
    // file over it, so the document takes no path from it.
    bool IsImported() const { return m_imported; }

private:
    CTarnwickApp& m_app;
    QString m_title;
    QString m_pathName;
    DiskStamp m_diskStamp;
    bool m_modified = false;
    bool m_fresh = true;
    bool m_titleShowsChanges = false;
    bool m_imported = false;
    std::vector<CTarnwickView*> m_views;
};
