// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// While it lives, Qt's notes and warnings about the session (no runtime folder, a display it
// could not reach before it took another platform) stay off the terminal; its critical and fatal
// messages still go there. A user of the command line gets one line per failure, the program's own.
class QuietQtMessages {
public:
    QuietQtMessages();
    ~QuietQtMessages();
    QuietQtMessages(const QuietQtMessages&) = delete;
    QuietQtMessages& operator=(const QuietQtMessages&) = delete;

private:
    static void KeepSerious(QtMsgType type, const QMessageLogContext& context, const QString& message);

    static inline QtMessageHandler s_previousHandler = nullptr;
    QtMessageHandler m_previous;
};
