// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMdiSubWindow>

class CTarnwickApp;
class CTarnwickView;

// One map window in the main frame's document area; it owns its view.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(CTarnwickApp& app, CTarnwickView* view);

    CTarnwickView* GetView() const { return m_view; }
    // Its close was accepted; Qt deletes it a little later.
    bool IsClosing() const { return m_closing; }
    // Two thirds of the document area each way: the size of a window that is not maximized
    // (opened beside one that is not, restored, cascaded), so that it shows its map.
    QSize sizeHint() const override;

protected:
    // Closing the last window of a modified map asks whether to save; a cancel keeps it open.
    void closeEvent(QCloseEvent* event) override;

private:
    CTarnwickApp& m_app;
    CTarnwickView* m_view;
    bool m_closing = false;
};
