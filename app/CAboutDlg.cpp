// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CAboutDlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "app/AppIcons.h"
#include "app/Version.h"

namespace {

// Dialog units to pixels from the dialog font, as dialog resources are laid out: a horizontal
// unit is a quarter of the average character width, a vertical one an eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font) : m_metrics(font) {}
    QRect Rect(int x, int y, int width, int height) const
    {
        return QRect(X(x), Y(y), X(width), Y(height));
    }
    int X(int units) const { return (units * m_metrics.averageCharWidth() + 2) / 4; }
    int Y(int units) const { return (units * m_metrics.height() + 4) / 8; }

private:
    QFontMetrics m_metrics;
};

}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Tarnwick"));
    setModal(true);
    DialogUnits units(font());
    setFixedSize(units.X(172), units.Y(95));

    auto* icon = new QLabel(this);
    QRect iconRect = units.Rect(11, 17, 20, 20);
    icon->setGeometry(QRect(iconRect.topLeft(), QSize(32, 32)));
    icon->setPixmap(AppIcons::Application().pixmap(32, 32));

    auto* text = new QLabel(QStringLiteral("Tarnwick Version %1").arg(QLatin1String(kTarnwickShortVersion)), this);
    text->setGeometry(units.Rect(40, 10, 119, 8).adjusted(0, 0, 0, units.Y(4)));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(units.Rect(61, 70, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
