#include "app/CTarnwickView.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QTimer>

#include "app/AppResources.h"
#include "app/CChildFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/PrintScale.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkEditorMenu.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "platform/GdiConstants.h"
#include "platform/qt/QtDC.h"
#include "platform/qt/QtWindowSystem.h"

namespace {

int PictureOfCommand(UINT id)
{
    switch (id) {
    case ID_ADD_SERVER: return SYMBOL_SERVER;
    case ID_ADD_CLIENT: return SYMBOL_CLIENT;
    case ID_ADD_PRINTER: return SYMBOL_PRINTER;
    case ID_ADD_HUB: return SYMBOL_HUB;
    case ID_ADD_MODEM: return SYMBOL_MODEM;
    case ID_ADD_INTERNET: return SYMBOL_INTERNET;
    default: return 0;
    }
}

}

CTarnwickView::CTarnwickView(CTarnwickApp& app, CTarnwickDoc& document)
    : m_app(app), m_document(document), m_editor(std::make_unique<CNetworkEditor>())
{
    QtWindowSystem::Instance()->AttachToWidget(m_window, this);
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
    // Only the first window of a new or opened map starts it unmodified; a further window
    // keeps the changes the map has.
    if (m_document.TakeFreshFlag())
        m_document.m_map.SetModified(false);
    m_screenResolutionX = WindowSystem::Current()->GetScreenPixelsPerInch();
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

bool CTarnwickView::OnCommand(UINT id)
{
    if (int picture = PictureOfCommand(id)) {
        m_editor->BeginPlacing(std::make_unique<CNetworkSymbol>(picture));
        return true;
    }
    switch (id) {
    case ID_EDIT_UNDO: m_editor->OnEditUndo(); return true;
    case ID_EDIT_CUT: m_editor->OnEditCut(); return true;
    case ID_EDIT_COPY: m_editor->OnEditCopy(); return true;
    case ID_EDIT_PASTE: m_editor->OnEditPaste(); return true;
    case ID_LINK_LABEL: m_editor->OnLinkLabel(); return true;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT: OnFilePrint(); return true;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); return true;
    default: return false;
    }
}

bool CTarnwickView::IsCommandEnabled(UINT id) const
{
    switch (id) {
    case ID_EDIT_UNDO: return m_document.m_map.GetUndoCount() > 0;
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
    case ID_LINK_LABEL: {
        // The canvas's own popup decides, so that both always agree.
        CNetworkEditorMenu popup;
        CMenu* menu = popup.GetPopupMenu(m_editor.get());
        return menu && !(menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED);
    }
    default: return true;
    }
}

void CTarnwickView::OnDraw(CDC* dc, bool printing)
{
    if (!printing)
        return;
    COLORREF paper = m_editor->GetBackgroundColor();
    double scale = PrintScale(dc->GetDeviceCaps(LOGPIXELSX), m_screenResolutionX);
    CSize size = m_editor->GetVirtualSize();
    CRect page(0, 0, static_cast<int>(size.cx * scale), static_cast<int>(size.cy * scale));
    m_editor->SetRedraw(false);
    m_editor->SetBackgroundColor(RGB(255, 255, 255));
    m_editor->Print(dc, page, scale);
    m_editor->SetBackgroundColor(paper);
    m_editor->SetRedraw(true);
}

bool CTarnwickView::PrintTo(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    {
        QtDC dc(&painter);
        OnDraw(&dc, true);
    }
    return painter.end();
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
    preview.exec();
}
