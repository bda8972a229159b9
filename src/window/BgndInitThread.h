#pragma once
// The start-up loader: a short-lived thread that walks a fixed table of steps shortly after the main
// window is shown. Each step is handed to the user-interface thread and runs there while the thread
// waits (a blocking queued call), so the window stays responsive between steps and no data is ever
// touched off the user-interface thread. The steps themselves are the window's (BgndInitStep).
//
// The owner must finish the thread (finish()) before the window it hands steps to goes away.

#include <QThread>

#include <atomic>
#include <functional>

class TBgndInitThread : public QThread {
    Q_OBJECT
public:
    // Runs one step on the thread of `context` and returns the step that follows it; 100 or more
    // ends the sequence.
    using StepMethod = std::function<int(int step)>;

    TBgndInitThread(QObject* context, StepMethod stepMethod);
    ~TBgndInitThread() override;

    // The step to run next, the three further arguments (always 0) and the step that follows the one
    // just run. Written by the thread before a hand-over and by the step method during it; the
    // hand-over orders the two.
    int Step = 0;
    int Args[3] = {0, 0, 0};
    int Next = 0;

    // Stores the step and its arguments, runs the step on the user-interface thread and waits for
    // it, and returns Next.
    int RunStep(int step);

    // Stops the sequence after the step that runs now and waits for the thread, running a step
    // that is waiting to be handed over (the steps see stopping() and do nothing). Call from the
    // user-interface thread.
    void finish();
    bool stopping() const { return m_stopping.load(); }
    // Number of steps run (for tests).
    int stepsRun() const { return m_stepsRun.load(); }

protected:
    void run() override;

private:
    QObject* m_context;
    StepMethod m_stepMethod;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_stepsRun{0};
};
