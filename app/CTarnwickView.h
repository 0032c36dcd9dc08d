// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

#include "app/print/PrintScaling.h"
#include "platform/CWnd.h"

class CChildFrame;
class CDC;
class CNetworkEditor;
class CTarnwickApp;
class CTarnwickDoc;
class QPrinter;
struct PrintedPage;

// One window on a map: hosts a network canvas on the document's container that always fills
// it, places new symbols, and prints.
class CTarnwickView : public QWidget {
    Q_OBJECT
public:
    CTarnwickView(CTarnwickApp& app, CTarnwickDoc& document);
    ~CTarnwickView() override;

    CTarnwickDoc& GetDocument() const { return m_document; }
    CNetworkEditor& GetEditor() const { return *m_editor; }
    CChildFrame* GetFrame() const;
    void SetFrameTitle(const QString& title);
    int GetScreenResolutionX() const { return m_screenResolutionX; }

    // Creates the canvas on the document's map, or resets the one there is.
    void OnInitialUpdate();
    // A new symbol with the picture waits for the next click on the canvas, which places it.
    void AddSymbol(int picture);

    // The map on the printer, scaled as the user chose (or as given); at actual size a map
    // larger than a page goes across as many pages as it needs. False when it cannot be started.
    bool PrintTo(QPrinter& printer);
    bool PrintTo(QPrinter& printer, PrintScaling::Mode mode);
    void OnFilePrint();
    void OnFilePrintPreview();

signals:
    // The canvas's zoom changed.
    void zoomChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Watches the canvas paint: what it paints, every other window of the map shows too.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After this window painted the map as it is now: every other window of the map that has
    // not shown it so is repainted.
    void RepaintOtherViews();
    // The map on white paper at the zoom, from the surface's origin.
    // The paper from its top-left to size (paper units) at the zoom, as printing draws it.
    void DrawPrinted(CDC* dc, double zoom, CSize size);
    // Whether the page of a print of the area shows any object of the map.
    bool ShowsAnything(const PrintedPage& printed, CSize page, const CRect& area, double zoom) const;

    CTarnwickApp& m_app;
    CTarnwickDoc& m_document;
    // This widget as a platform window: the canvas's parent.
    CWnd m_window;
    std::unique_ptr<CNetworkEditor> m_editor;
    int m_screenResolutionX = 0;
    // The map's fingerprint when this window last painted, while the map has several windows.
    std::uint64_t m_shownFingerprint = 0;
};
