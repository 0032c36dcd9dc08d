// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/layout/LayoutTask.h"

#include <QPromise>
#include <QThreadPool>

#include "network/layout/GraphvizText.h"
#include "network/layout/Layout.h"

namespace {

// What a child process may say on its error output before the rest is dropped.
constexpr qsizetype kKeptErrors = 4096;

// Only for our own layouts: Start sends Graphviz's two elsewhere first, and here they would come
// out as Tiered.
LayoutKind KindOf(LayoutChoice choice)
{
    return choice == LayoutChoice::Grid ? LayoutKind::Grid
           : choice == LayoutChoice::Circle ? LayoutKind::Circle
                                            : LayoutKind::Tiered;
}

}

// Connects the timer and the watcher before Start sets either going. Whichever way the layout
// runs, its outcome ends in Finish, with m_result filled beforehand when it is good.
LayoutTask::LayoutTask(LayoutChoice choice, std::shared_ptr<const LayoutInput> input, QObject* parent)
    : QObject(parent), m_choice(choice), m_input(std::move(input))
{
    m_limit.setSingleShot(true);
    // The timer starts only once m_process exists. The kill does not end the task itself:
    // GraphvizFinished does, and m_timedOut tells it why the process died.
    connect(&m_limit, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        m_process->kill();
    });
    connect(&m_watcher, &QFutureWatcher<LayoutResult>::finished, this, [this] {
        // After Cancel the pool's thread still runs to its end and the watcher still reports it;
        // that result is dropped here.
        if (m_done)
            return;
        m_result = m_watcher.result();
        Finish(QString());
    });
}

LayoutTask::~LayoutTask()
{
    if (m_process) {
        // Disconnected first, so that the kill cannot call back into a task that is being
        // destroyed.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished();
    }
}

void LayoutTask::Start()
{
    if (IsGraphviz(m_choice)) {
        StartGraphviz();
        return;
    }
    // The thread holds the input as long as it runs, also after the task is gone.
    auto promise = std::make_shared<QPromise<LayoutResult>>();
    m_watcher.setFuture(promise->future());
    const LayoutKind kind = KindOf(m_choice);
    // The closure takes no this, so it may outlive the task. The promise is shared because a
    // QPromise can only be moved, and this keeps the closure copyable.
    QThreadPool::globalInstance()->start([promise, input = m_input, kind] {
        promise->start();
        promise->addResult(ComputeLayout(*input, kind));
        promise->finish();
    });
}

void LayoutTask::StartGraphviz()
{
    m_program = GraphvizProgram::FromSettings(m_choice);
    if (m_program.path.isEmpty()) {
        // Told after Start returns, as every other outcome is.
        QTimer::singleShot(0, this, [this] { Finish(m_program.MissingMessage()); });
        return;
    }
    m_process = new QProcess(this);
    connect(m_process, &QProcess::finished, this, &LayoutTask::GraphvizFinished);
    // A program that never started sends no finished signal, so the task has to end here. A crash
    // is followed by finished and is left to GraphvizFinished.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            Finish(QStringLiteral("%1 could not be started: %2").arg(m_program.name, m_process->errorString()));
    });
    // Read even when enough is kept, so that the rest does not pile up in the process's buffer.
    // With 4000 bytes kept, 96 more are taken.
    connect(m_process, &QProcess::readyReadStandardError, this, [this] {
        const QByteArray more = m_process->readAllStandardError();
        if (m_errors.size() < kKeptErrors)
            m_errors += more.left(kKeptErrors - m_errors.size());
    });
    // The program itself, with its arguments apart: no shell ever reads them.
    m_process->start(m_program.path, {QStringLiteral("-Tplain")});
    m_limit.start(m_program.timeLimitMs);
    m_process->write(QByteArray::fromStdString(FormatLayoutDot(*m_input)));
    // The end of the input tells Graphviz that the graph is complete; without it the program would
    // go on waiting for more.
    m_process->closeWriteChannel();
}

void LayoutTask::GraphvizFinished(int exitCode, QProcess::ExitStatus status)
{
    m_limit.stop();
    // Also reached after Cancel, whose kill makes the process finish later.
    if (m_done)
        return;
    const QString& name = m_program.name;
    // Asked before the crash test, since a killed process counts as crashed too and would be
    // reported as such.
    if (m_timedOut) {
        Finish(QStringLiteral("%1 took longer than %2 s and was stopped").arg(name).arg(m_program.timeLimitMs / 1000.0));
        return;
    }
    if (status == QProcess::CrashExit) {
        Finish(QStringLiteral("%1 crashed (signal %2)").arg(name).arg(exitCode));
        return;
    }
    if (exitCode != 0) {
        // Only the first line of what the program said goes into the message.
        const QString said = QString::fromLocal8Bit(m_errors).trimmed().section(QLatin1Char('\n'), 0, 0);
        Finish(QStringLiteral("%1 failed (exit status %2)%3").arg(name).arg(exitCode).arg(said.isEmpty() ? QString() : ": " + said));
        return;
    }
    const GraphvizLayout read = ReadPlainLayout(*m_input, m_process->readAllStandardOutput().toStdString());
    if (!read.error.empty()) {
        Finish(QStringLiteral("%1 gave output Tarnwick cannot read: %2").arg(name, QString::fromStdString(read.error)));
        return;
    }
    m_result = read.result;
    Finish(QString());
}

void LayoutTask::Cancel()
{
    if (m_done)
        return;
    // Set before Finish, so that whoever hears Done already sees WasCancelled.
    m_cancelled = true;
    if (m_process)
        m_process->kill();
    Finish(QStringLiteral("the layout was cancelled"));
}

// Ends the task once: the first outcome stands, later calls do nothing, and Done is sent no more
// than once. The state is complete before the signal, because a directly connected receiver reads
// it during the emit.
void LayoutTask::Finish(QString error)
{
    if (m_done)
        return;
    m_done = true;
    m_limit.stop();
    m_error = std::move(error);
    emit Done();
}
