/*
 * Keeps one process-wide hook for write steps, names each step in words, and hands each announced
 * step with its target path to the hook when one is set.
 */
#include "WriteSteps.h"

namespace {

WriteStepHook& hook() {
    // Built on first call, so a step reached from any static initialiser still finds it ready.
    static WriteStepHook h;
    return h;
}

} // namespace

const char* WriteStepName(WriteStep step) {
    switch (step) {
    case WriteStep::TempCreated:
        return "after creating the temporary file";
    case WriteStep::NewFileCreated:
        return "after creating the new file";
    case WriteStep::Written:
        return "after a write";
    case WriteStep::Flushed:
        return "after the flush";
    case WriteStep::BeforeRename:
        return "before the rename";
    case WriteStep::Renamed:
        return "after the rename";
    case WriteStep::BeforeFolderFlush:
        return "before the folder flush";
    }
    return "?";
}

void SetWriteStepHook(WriteStepHook h) {
    hook() = std::move(h);
}

void ReachWriteStep(WriteStep step, const std::string& target) {
    if (WriteStepHook& h = hook()) h(step, target);
}
