// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window/QtWindowHost.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "platform/CWnd.h"
#include "platform/qt/paint/QtDC.h"
#include "platform/qt/window/QtHostWidget.h"
#include "platform/qt/window/QtInput.h"
#include "platform/qt/window/QtWindowSystem.h"

namespace {
// Runs a window on a Qt widget. Qt's events come in through HandleEvent and the scroll bars'
// signals, and become calls of the window's handlers; the window's own calls change the scroll
// models, the style and the backing image. Painting has two steps: the window draws into
// m_backing, then the widget's paint event copies that image to the screen. Layout derives the
// client size from the widget's size and the style, and remakes the image when needed.
// HandleEvent, DeliverSize, DeliverScroll and PaintNow do nothing until the host is attached.
int Index(int bar) { return bar == SB_VERT ? 1 : 0; }

// The SB_ code of a scroll bar action; SB_ENDSCROLL for one that has none.
UINT ScrollCode(int action)
{
    // The vertical names serve both bars, since the platform gives the horizontal codes the same
    // values: SB_LINELEFT equals SB_LINEUP.
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
    }
}

CPoint ScreenPoint(QPointF global) { return CPoint(qRound(global.x()), qRound(global.y())); }
}

// Layout already works out the client size and makes the image here. While the host is not
// attached DeliverSize sends nothing, and OnAttached catches up.
QtWindowHost::QtWindowHost(QtWindowSystem& system, CWnd& window, QWidget* parent, DWORD style, const CRect& rect)
    : QtHostBase(system, window, new QtHostWidget(*this, parent), style)
{
    QWidget* widget = Widget();
    // Qt need not clear the widget first: the image covers the client area, the bars cover their
    // strips, and ShowBackingImage fills the corner between them.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking Qt reports moves only while a button is held, and the window would get no
    // OnMouseMove or OnSetCursor for a plain move.
    widget->setMouseTracking(true);
    widget->setFocusPolicy(Qt::StrongFocus);
    for (int bar : {SB_HORZ, SB_VERT}) {
        auto* qtBar = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, widget);
        // A click on a bar must not take the keyboard focus from the window.
        qtBar->setFocusPolicy(Qt::NoFocus);
        qtBar->hide();
        // The connections have no context object and capture this; they end with the bar, which
        // the destructor deletes together with the widget.
        QObject::connect(qtBar, &QAbstractSlider::actionTriggered, [this, bar](int action) { OnBarAction(bar, action); });
        QObject::connect(qtBar, &QAbstractSlider::sliderReleased, [this, bar] { OnBarReleased(bar); });
        m_qtBars[Index(bar)] = qtBar;
        MirrorBar(bar);
    }
    // A rectangle whose right edge lies left of its left edge gives width 0, not a negative one.
    widget->setGeometry(rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0));
    Layout();
    if (style & WS_VISIBLE)
        widget->show();
}

QtWindowHost::~QtWindowHost()
{
    // The open DCs were made on m_backing, so they go while the image still exists.
    m_clientDCs.clear();
    m_paintDC.reset();
    // Takes the two scroll bars along, as they are its children.
    delete Widget();
}

void QtWindowHost::OnAttached() { DeliverSize(); }

QScrollBar* QtWindowHost::ScrollBar(int bar) const { return m_qtBars[Index(bar)]; }

CRect QtWindowHost::GetClientRect() const { return CRect(0, 0, m_clientSize.cx, m_clientSize.cy); }

void QtWindowHost::MoveWindow(const CRect& rect)
{
    QtHostBase::MoveWindow(rect);
    // A hidden widget gets its resize event only when shown; the window hears of it now.
    Layout();
}

// Gives each bar the style shows a strip at the right or bottom edge; the rest is the client area.
// A widget of 300 x 200 with WS_VSCROLL and a bar extent of 16 has a client area of 284 x 200,
// with the bar at x = 284.
void QtWindowHost::Layout()
{
    QWidget* widget = Widget();
    if (!widget)
        return;
    const int extent = widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
    const bool vertical = GetStyle() & WS_VSCROLL;
    const bool horizontal = GetStyle() & WS_HSCROLL;
    const int width = std::max(widget->width() - (vertical ? extent : 0), 0);
    const int height = std::max(widget->height() - (horizontal ? extent : 0), 0);
    ScrollBar(SB_VERT)->setGeometry(width, 0, extent, height);
    ScrollBar(SB_VERT)->setVisible(vertical);
    ScrollBar(SB_HORZ)->setGeometry(0, height, width, extent);
    ScrollBar(SB_HORZ)->setVisible(horizontal);
    // MoveWindow and the resize event that follows both come here; the second finds the size
    // unchanged and does not repeat OnSize. A size not yet delivered passes on even when it is
    // unchanged.
    if (CSize(width, height) == m_clientSize && m_sizeDelivered)
        return;
    m_clientSize = CSize(width, height);
    // In the screen's own pixels: on a screen of pixel ratio 2 every logical pixel is four.
    const qreal ratio = widget->devicePixelRatioF();
    // A client area of 284 x 200 at ratio 2 needs an image of 568 x 400 pixels. The new image has
    // lost the old content, so the window must both erase and paint again.
    if (m_backing.deviceIndependentSize() != QSizeF(width, height) || m_backing.devicePixelRatio() != ratio) {
        // An empty client area gets a null image, on which the next two calls have no effect.
        m_backing = width > 0 && height > 0 ? QImage(QSize(width, height) * ratio, QImage::Format_RGB32) : QImage();
        m_backing.setDevicePixelRatio(ratio);
        m_backing.fill(widget->palette().color(QPalette::Window));
        m_invalid = m_erase = true;
        widget->update();
    }
    DeliverSize();
}

void QtWindowHost::DeliverSize()
{
    if (!IsAttached())
        return;
    // Set before the call, so that a Layout started from within OnSize stops when the size is the
    // same.
    m_sizeDelivered = true;
    Window().OnSize(0, m_clientSize.cx, m_clientSize.cy);
}

bool QtWindowHost::GetScrollInfo(int bar, SCROLLINFO& info) const
{
    // For a bar the style does not show, info is left as it was.
    if (!(GetStyle() & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)))
        return false;
    m_bars[Index(bar)].GetInfo(info);
    return true;
}

// The model takes the values first and the Qt bar copies them. This also happens while the style
// hides the bar, so it is up to date when shown.
int QtWindowHost::SetScrollInfo(int bar, const SCROLLINFO& info, bool)
{
    int pos = m_bars[Index(bar)].SetInfo(info);
    MirrorBar(bar);
    return pos;
}

void QtWindowHost::MirrorBar(int bar)
{
    const ScrollBarModel& model = m_bars[Index(bar)];
    QScrollBar* qtBar = ScrollBar(bar);
    // setSliderPosition raises actionTriggered when the position changes. Unblocked, a position
    // set by the window would come back to it as SB_THUMBTRACK.
    QSignalBlocker blocker(qtBar);
    qtBar->setRange(model.GetMin(), model.MaxPos());
    qtBar->setPageStep(static_cast<int>(std::max<UINT>(model.GetPage(), 1)));
    qtBar->setSingleStep(1);
    qtBar->setValue(model.GetPos());
    qtBar->setSliderPosition(model.GetPos());
}

void QtWindowHost::DeliverScroll(int bar, UINT code, int pos)
{
    if (!IsAttached())
        return;
    QPoint pointer = QCursor::pos();
    // A scroll action carries no modifier keys, so GetAsyncKeyState asks the keyboard during the
    // handler.
    QtWindowSystem::MessageScope scope(this, CPoint(pointer.x(), pointer.y()), std::nullopt);
    // The handlers take an unsigned position: a slider at -5 arrives as 0.
    UINT position = static_cast<UINT>(std::max(pos, 0));
    if (bar == SB_VERT)
        Window().OnVScroll(code, position, nullptr);
    else
        Window().OnHScroll(code, position, nullptr);
}

void QtWindowHost::OnBarAction(int bar, int action)
{
    QScrollBar* qtBar = ScrollBar(bar);
    // Qt raises the signal after moving the slider position but before changing the value. An
    // arrow click at position 10 arrives as SB_LINEDOWN with 11; if the window leaves its model at
    // 10, the bar goes back to 10 below.
    DeliverScroll(bar, ScrollCode(action), qtBar->sliderPosition());
    // Qt would now move the bar by itself: it shows the position the window has set instead,
    // without that counting as another action.
    QSignalBlocker blocker(qtBar);
    qtBar->setSliderPosition(m_bars[Index(bar)].GetPos());
}

void QtWindowHost::OnBarReleased(int bar)
{
    QScrollBar* qtBar = ScrollBar(bar);
    DeliverScroll(bar, SB_THUMBPOSITION, qtBar->sliderPosition());
    // The bar ends at the position the handler left in the model, which need not be where the
    // thumb was dropped.
    MirrorBar(bar);
}

bool QtWindowHost::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    if (!QtHostBase::ModifyStyle(remove, add, flags))
        return false;
    // Without SWP_FRAMECHANGED changed scroll bar styles are stored but take effect at the next
    // Layout, for example after a resize.
    if (flags & SWP_FRAMECHANGED)
        Layout();
    return true;
}

// Requests add up: a call without RDW_INVALIDATE or RDW_ERASE does not withdraw an earlier one,
// and both marks last until a paint clears them.
void QtWindowHost::RedrawWindow(UINT flags)
{
    if (flags & RDW_INVALIDATE)
        m_invalid = true;
    if (flags & RDW_ERASE)
        m_erase = true;
    if (flags & RDW_UPDATENOW)
        UpdateWindow();
    else if (m_redrawOn && Widget())
        Widget()->update();
}

void QtWindowHost::UpdateWindow()
{
    QWidget* widget = Widget();
    // A request made while the widget is hidden or redrawing is off stays in m_invalid for a later
    // paint.
    if (!widget || !m_redrawOn || widget->isHidden())
        return;
    // The image is brought up to date first. repaint() then runs the paint event at once, which
    // finds the window valid and just copies the image.
    if (m_invalid)
        PaintNow();
    widget->repaint();
}

// Turning redrawing on paints nothing by itself; what was marked invalid meanwhile is painted at
// the next update or paint event.
void QtWindowHost::SetRedraw(bool on) { m_redrawOn = on; }

void QtWindowHost::PaintNow()
{
    // An OnPaint that calls UpdateWindow would otherwise start itself again without end.
    if (m_painting || !IsAttached())
        return;
    // A paint is sent, not posted: the message being handled stays the one that asked for it.
    m_painting = true;
    Window().OnPaint();
    m_painting = false;
    // A window that paints nothing is valid all the same, as after its default processing.
    m_invalid = false;
}

// The host owns the returned DC, which is valid until EndPaint or the next BeginPaint.
CDC* QtWindowHost::BeginPaint()
{
    m_invalid = false;
    m_paintDC = std::make_unique<QtDC>(&m_backing);
    if (m_erase) {
        // Cleared before the call, so that an erase requested from within OnEraseBkgnd is kept for
        // the next paint.
        m_erase = false;
        // A false result means that the window has not erased, so the client area is filled with
        // the palette's window colour.
        if (!Window().OnEraseBkgnd(m_paintDC.get()) && Widget()) {
            QColor window = Widget()->palette().color(QPalette::Window);
            m_paintDC->FillSolidRect(GetClientRect(), RGB(window.red(), window.green(), window.blue()));
        }
    }
    return m_paintDC.get();
}

void QtWindowHost::EndPaint(CDC* dc)
{
    if (dc == m_paintDC.get())
        m_paintDC.reset();
}

CDC* QtWindowHost::GetClientDC()
{
    // During painting the caller shares the paint DC. ReleaseClientDC does not find it in its
    // list, so it stays open until EndPaint.
    if (m_paintDC)
        return m_paintDC.get();
    m_clientDCs.push_back(std::make_unique<QtDC>(&m_backing));
    return m_clientDCs.back().get();
}

void QtWindowHost::ReleaseClientDC(CDC* dc)
{
    std::erase_if(m_clientDCs, [dc](const std::unique_ptr<QtDC>& open) { return open.get() == dc; });
    if (Widget())
        Widget()->update();
}

void QtWindowHost::ShowBackingImage()
{
    // The window paints before the image is copied, so the copy shows the new content. With
    // redrawing off the old image is shown.
    if (m_invalid && m_redrawOn)
        PaintNow();
    QWidget* widget = Widget();
    QPainter painter(widget);
    // The image carries its pixel ratio, so 568 x 400 pixels at ratio 2 fill 284 x 200 logical
    // ones.
    painter.drawImage(0, 0, m_backing);
    // The square where both bars meet: a widget of 300 x 200 with bars of 16 leaves 16 x 16 at
    // (284, 184). With one bar or none a side is 0 and nothing is filled.
    QRect corner(m_clientSize.cx, m_clientSize.cy, widget->width() - m_clientSize.cx,
                 widget->height() - m_clientSize.cy);
    if (corner.width() > 0 && corner.height() > 0)
        painter.fillRect(corner, widget->palette().color(QPalette::Window));
}

bool QtWindowHost::DeliverMouse(QMouseEvent* event)
{
    const CPoint point(qRound(event->position().x()), qRound(event->position().y()));
    // Qt gives the buttons as they are after the event: a left press includes MK_LBUTTON, the
    // release of that button does not.
    const UINT flags = MouseKeyFlags(event->buttons(), event->modifiers());
    // Opened before OnSetCursor is called, so that a SetCursor made there reaches this host's
    // widget.
    QtWindowSystem::MessageScope scope(this, ScreenPoint(event->globalPosition()), event->modifiers());
    CWnd& window = Window();
    const auto setCursor = [&](UINT message) {
        if (!System().CaptureHost())
            window.OnSetCursor(&window, HTCLIENT, message);
    };
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    switch (event->type()) {
    case QEvent::MouseMove:
        setCursor(WM_MOUSEMOVE);
        window.OnMouseMove(flags, point);
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::LeftButton) {
            setCursor(doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
            if (doubleClick)
                window.OnLButtonDblClk(flags, point);
            else
                window.OnLButtonDown(flags, point);
        } else if (event->button() == Qt::RightButton) {
            // For the right and middle buttons the second press of a double click arrives as an
            // ordinary press.
            setCursor(WM_RBUTTONDOWN);
            window.OnRButtonDown(flags, point);
        } else if (event->button() == Qt::MiddleButton) {
            setCursor(WM_MBUTTONDOWN);
            window.OnMButtonDown(flags, point);
        }
        // True for a button without a handler here as well, such as a side button.
        return press || doubleClick;
    case QEvent::MouseButtonRelease:
        if (event->button() == Qt::LeftButton)
            window.OnLButtonUp(flags, point);
        else if (event->button() == Qt::RightButton)
            window.OnRButtonUp(flags, point);
        return true;
    default:
        return false;
    }
}

bool QtWindowHost::DeliverKey(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt reports Shift+Tab as Key_Backtab, so both count as the Tab key.
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (tab && !(Window().OnGetDlgCode() & (DLGC_WANTTAB | DLGC_WANTALLKEYS)))
        return false;
    UINT virtualKey = VirtualKeyFromQt(key->key(), key->modifiers());
    if (virtualKey == 0)
        return false;
    // A key event has no position of its own; the point of the enclosing message is kept, or the
    // pointer's position is used.
    QtWindowSystem::MessageScope scope(this, System().GetCurrentMessagePos(), key->modifiers());
    // The platform's flags: bit 14 is set for an auto-repeated key.
    Window().OnKeyDown(virtualKey, 1, key->isAutoRepeat() ? 0x4000 : 0);
    return true;
}

bool QtWindowHost::DeliverWheel(QEvent* event)
{
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int delta = wheel->angleDelta().y();
    // Qt counts a turn to the left as positive, the platform one to the right.
    const int across = -wheel->angleDelta().x();
    // Touchpads also send events without movement, for example at the end of a swipe.
    if (delta == 0 && across == 0)
        return false;
    // The wheel handlers get a screen point, unlike the button and move handlers, which get client
    // coordinates.
    const CPoint screen = ScreenPoint(wheel->globalPosition());
    QtWindowSystem::MessageScope scope(this, screen, wheel->modifiers());
    const UINT flags = MouseKeyFlags(wheel->buttons(), wheel->modifiers());
    // A touchpad swipe may go both ways at once.
    if (delta != 0)
        Window().OnMouseWheel(flags, static_cast<short>(std::clamp(delta, -32768, 32767)), screen);
    // A turn of 120 to the left arrives as -120; the clamp keeps large values within a short.
    if (across != 0)
        Window().OnMouseHWheel(flags, static_cast<short>(std::clamp(across, -32768, 32767)), screen);
    wheel->accept();
    return true;
}

bool QtWindowHost::HandleEvent(QEvent* event)
{
    // Widget events may come before the window is attached, when there is no handler to call.
    if (!IsAttached())
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        ShowBackingImage();
        return true;
    case QEvent::Resize:
        Layout();
        return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return DeliverMouse(static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
        return DeliverKey(event);
    case QEvent::Wheel:
        return DeliverWheel(event);
    case QEvent::ContextMenu:
        // The window shows its own menu at the button's message; no other widget shows one.
        return true;
    case QEvent::FocusIn:
        DeliverFocusIn();
        return false;
    case QEvent::FocusOut:
        DeliverFocusOut();
        return false;
    default:
        return false;
    }
}
