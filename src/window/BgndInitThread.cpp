#include "BgndInitThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>

TBgndInitThread::TBgndInitThread(QObject* context, StepMethod stepMethod)
    : m_context(context), m_stepMethod(std::move(stepMethod)) {
    setObjectName(QStringLiteral("TBgndInitThread"));
}

TBgndInitThread::~TBgndInitThread() {
    finish();
}

void TBgndInitThread::run() {
    int step = 0;
    while (step < 100 && !m_stopping.load())
        step = RunStep(step);
}

int TBgndInitThread::RunStep(int step) {
    Step = step;
    Args[0] = Args[1] = Args[2] = 0;
    // A step that never runs (its receiver went away, or the owner is stopping) ends the sequence.
    Next = 100;
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            if (!m_stopping.load()) Next = m_stepMethod(Step);
            ++m_stepsRun;
        },
        Qt::BlockingQueuedConnection);
    return Next;
}

void TBgndInitThread::finish() {
    m_stopping.store(true);
    requestInterruption();
    // The thread may be waiting for its hand-over, which only this thread can carry out: run what
    // is posted (the step sees the stop and does nothing) until the thread has ended.
    while (!wait(QDeadlineTimer(10)))
        QCoreApplication::sendPostedEvents(m_context, QEvent::MetaCall);
}
