// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include "app/layout/GraphvizProgram.h"
#include "app/layout/LayoutChoice.h"
#include "network/layout/LayoutInput.h"

// One layout of a plain copy of a map, away from the window's thread: ours on a thread of the
// pool, Graphviz's in a child process that is given the DOT text on its input and a time limit.
// It never touches the map; it says when it is done, with the result or what went wrong.
class LayoutTask : public QObject {
    Q_OBJECT
public:
    LayoutTask(LayoutChoice choice, std::shared_ptr<const LayoutInput> input, QObject* parent = nullptr);
    ~LayoutTask() override;

    void Start();
    // A child process is stopped; a layout of ours is left to finish and its result dropped.
    void Cancel();

    bool IsDone() const { return m_done; }
    bool WasCancelled() const { return m_cancelled; }
    // Empty when the result is good; otherwise a sentence that names what happened.
    const QString& Error() const { return m_error; }
    const LayoutResult& Result() const { return m_result; }

signals:
    void Done();

private:
    void StartGraphviz();
    void GraphvizFinished(int exitCode, QProcess::ExitStatus status);
    void Finish(QString error);

    LayoutChoice m_choice;
    std::shared_ptr<const LayoutInput> m_input;
    GraphvizProgram m_program;
    QFutureWatcher<LayoutResult> m_watcher;
    QProcess* m_process = nullptr;
    QTimer m_limit;
    QByteArray m_errors;
    bool m_timedOut = false;
    bool m_cancelled = false;
    bool m_done = false;
    QString m_error;
    LayoutResult m_result;
};
