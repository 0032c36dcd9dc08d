// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CTarnwickView.h"

#include <QAction>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QResizeEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QHelpEvent>

#include <algorithm>
#include <vector>

#include "app/CChildFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/ViewOptions.h"
#include "app/print/PageTiling.h"
#include "app/print/PrintScale.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkSymbol.h"
#include "network/DrawingArea.h"
#include "network/MapFingerprint.h"
#include "network/NetworkConstants.h"
#include "network/SymbolTooltip.h"
#include "platform/GdiConstants.h"
#include "platform/qt/paint/QtDC.h"
#include "platform/qt/paint/QtText.h"
#include "platform/qt/window/QtWindowSystem.h"

namespace {

// Printed maps are on white paper, whatever the canvas's background.
constexpr COLORREF kPrintedPaper = RGB(255, 255, 255);

}

CTarnwickView::CTarnwickView(CTarnwickApp& app, CTarnwickDoc& document)
    : m_app(app), m_document(document), m_editor(std::make_unique<CNetworkEditor>())
{
    QtWindowSystem::Instance()->AttachToWidget(m_window, this);
    m_editor->SetZoomObserver([this] { emit zoomChanged(); });
    m_document.AddView(this);
}

CTarnwickView::~CTarnwickView()
{
    // The canvas goes before the map it shows.
    m_editor.reset();
    m_document.RemoveView(this);
    m_app.OnViewDestroyed(m_document);
}

CChildFrame* CTarnwickView::GetFrame() const { return qobject_cast<CChildFrame*>(parentWidget()); }

void CTarnwickView::SetFrameTitle(const QString& title)
{
    if (CChildFrame* frame = GetFrame())
        frame->setWindowTitle(title);
    setWindowTitle(title);
}

void CTarnwickView::OnInitialUpdate()
{
    if (m_editor->GetSafeHwnd()) {
        m_editor->ResetInteraction();
        return;
    }
    CRect client;
    m_window.GetClientRect(&client);
    m_document.m_map.SetClipboardHandler(&m_app.m_clipboardHandler);
    m_editor->Create(WS_CHILD | WS_VISIBLE, client, &m_window, &m_document.m_map);
    ViewOptions::ApplyTo(*m_editor);
    // Only the first window of a new or opened map starts it unmodified; a further window
    // keeps the changes the map has.
    if (m_document.TakeFreshFlag())
        m_document.m_map.SetModified(false);
    m_screenResolutionX = WindowSystem::Current()->GetScreenPixelsPerInch();
    if (QWidget* canvas = QtWindowSystem::HostWidget(*m_editor))
        canvas->installEventFilter(this);
}

bool CTarnwickView::eventFilter(QObject* watched, QEvent* event)
{
    // The canvas paints after every change it makes (and when it is shown or scrolled).
    if (event->type() == QEvent::Paint)
        RepaintOtherViews();
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const CNetworkSymbol* symbol = m_editor->SymbolAt(CPoint(help->pos().x(), help->pos().y()));
        if (symbol)
            QToolTip::showText(help->globalPos(), ToQString(SymbolTooltip(*symbol)), static_cast<QWidget*>(watched));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CTarnwickView::RepaintOtherViews()
{
    const std::vector<CTarnwickView*>& views = m_document.GetViews();
    if (views.size() < 2)
        return;
    m_shownFingerprint = MapFingerprint::Of(m_document.m_map);
    for (CTarnwickView* view : views) {
        // Its own paint then finds the map as shown here and repaints no further window.
        if (view != this && view->m_shownFingerprint != m_shownFingerprint && view->m_editor->GetSafeHwnd())
            view->m_editor->RedrawWindow(RDW_INVALIDATE);
    }
}

void CTarnwickView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_editor->GetSafeHwnd())
        return;
    m_editor->MoveWindow(CRect(0, 0, event->size().width(), event->size().height()));
    m_editor->RedrawWindow();
    // The document area resizes a window that it restores from maximized before it shows it
    // again; the canvas paints once more when that is done.
    QTimer::singleShot(0, this, [this] { m_editor->RedrawWindow(); });
}

void CTarnwickView::AddSymbol(int picture) { m_editor->BeginPlacing(std::make_unique<CNetworkSymbol>(picture)); }

void CTarnwickView::DrawPrinted(CDC* dc, double zoom, CSize size)
{
    COLORREF paper = m_editor->GetBackgroundColor();
    CRect page(0, 0, static_cast<int>(size.cx * zoom), static_cast<int>(size.cy * zoom));
    m_editor->SetRedraw(false);
    m_editor->SetBackgroundColor(kPrintedPaper);
    m_editor->Print(dc, page, zoom);
    m_editor->SetBackgroundColor(paper);
    m_editor->SetRedraw(true);
}

bool CTarnwickView::PrintTo(QPrinter& printer) { return PrintTo(printer, PrintScaling::Saved()); }

bool CTarnwickView::PrintTo(QPrinter& printer, PrintScaling::Mode mode)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double zoom = PrintScale(printer.logicalDpiX(), m_screenResolutionX);
    // A paper that follows the window prints the drawing with its margin, not the window's area.
    const CSize paperSize = m_document.m_map.GetPaperSize();
    const bool followsWindow = paperSize.cx == 0 || paperSize.cy == 0;
    const CSize virtualSize = m_editor->GetVirtualSize();
    const CRect area = followsWindow ? DrawingArea::Of(m_document.m_map) : CRect(0, 0, virtualSize.cx, virtualSize.cy);
    const CSize picture(static_cast<int>(area.Width() * zoom), static_cast<int>(area.Height() * zoom));
    const CSize page(printer.width(), printer.height());
    std::vector<PrintedPage> pages = mode == PrintScaling::Mode::FitToPage
                                         ? std::vector<PrintedPage>{PageTiling::FitToPage(picture, page)}
                                         : PageTiling::ActualSize(picture, page);
    // Pages of nothing but paper are left out; an empty map still prints its one page.
    if (followsWindow && pages.size() > 1)
        std::erase_if(pages, [&](const PrintedPage& printed) { return !ShowsAnything(printed, page, area, zoom); });
    bool ok = true;
    for (std::size_t i = 0; i < pages.size() && ok; ++i) {
        if (i > 0)
            ok = printer.newPage();
        painter.save();
        painter.setClipRect(0, 0, page.cx, page.cy);
        // The area's top-left at the page's offset.
        painter.translate(pages[i].offset.x - area.left * zoom * pages[i].scale,
                          pages[i].offset.y - area.top * zoom * pages[i].scale);
        {
            QtDC dc(&painter);
            DrawPrinted(&dc, zoom * pages[i].scale, CSize(std::max(area.right, 0), std::max(area.bottom, 0)));
        }
        painter.restore();
    }
    return painter.end() && ok;
}

bool CTarnwickView::ShowsAnything(const PrintedPage& printed, CSize page, const CRect& area, double zoom) const
{
    // The page's piece of the picture, in paper units.
    const double scale = zoom * printed.scale;
    const double left = area.left - printed.offset.x / scale;
    const double top = area.top - printed.offset.y / scale;
    const double right = left + page.cx / scale;
    const double bottom = top + page.cy / scale;
    const std::vector<CRect> boxes = DrawingArea::Boxes(m_document.m_map);
    return std::any_of(boxes.begin(), boxes.end(), [&](const CRect& box) {
        return box.left < right && box.right > left && box.top < bottom && box.bottom > top;
    });
}

void CTarnwickView::OnFilePrint()
{
    QPrinter& printer = m_app.GetPrinter();
    printer.setDocName(m_document.GetTitle());
    if (m_app.Prompts().AskPrinter(printer) && !PrintTo(printer))
        m_app.Prompts().ReportError(QStringLiteral("Cannot print \"%1\".").arg(m_document.GetTitle()));
}

void CTarnwickView::OnFilePrintPreview()
{
    QPrinter& printer = m_app.GetPrinter();
    printer.setDocName(m_document.GetTitle());
    QPrintPreviewDialog preview(&printer, window());
    preview.setWindowTitle(QStringLiteral("Print Preview - %1").arg(m_document.GetTitle()));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* previewPrinter) {
        PrintTo(*previewPrinter);
    });
    // The scaling choice first on the preview's toolbar, where a narrow window does not hide
    // it: each change is saved and shown at once.
    if (auto* tools = preview.findChild<QToolBar*>()) {
        auto* choice = new PrintScalingChoice(tools);
        QAction* first = tools->actions().value(0);
        tools->insertSeparator(first);
        tools->insertWidget(tools->actions().value(0), choice);
        if (auto* pages = preview.findChild<QPrintPreviewWidget*>())
            connect(choice, &PrintScalingChoice::changed, pages, &QPrintPreviewWidget::updatePreview);
    }
    preview.exec();
}
