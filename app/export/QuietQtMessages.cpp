// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/QuietQtMessages.h"

#include <QString>

#include <cstdio>

// Installs a static filter as Qt's message handler and reinstalls the earlier one on destruction;
// the filter forwards through a static copy of it, since a plain function pointer carries no
// object.
QuietQtMessages::QuietQtMessages() : m_previous(qInstallMessageHandler(KeepSerious)) { s_previousHandler = m_previous; }

QuietQtMessages::~QuietQtMessages() { qInstallMessageHandler(m_previous); }

void QuietQtMessages::KeepSerious(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (s_previousHandler)
        s_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
