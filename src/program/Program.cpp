/*
 * Builds every module once around the shared clock, links the undo store to the cellar store and
 * to a notes reader, then runs start-up and shut-down in a fixed order that a started flag guards.
 */
#include "Program.h"

#include "Version.h"

Program::Program(const Clock& c)
    : clock(c), errors(log, busy), log(c), env(c, log, errors),
      reference(std::make_unique<ReferenceDatabase>(env.paths, env.estimate(), errors)), details(env.paths, errors),
      store(std::make_unique<ZozazeStore>(env.paths, env.cellarPath(), errors, *reference, c)),
      undo(std::make_unique<UndoStore>(*store)),
      lists(std::make_unique<ZozazeLists>(*store, *reference, env.estimate())),
      csv(std::make_unique<ZozazeCsv>(*store, *lists, errors, busy)),
      workflows(std::make_unique<ZozazeWorkflows>(*store, *lists, *csv, errors, *reference, env.CurrentYearByte)) {
    // Linked only after both exist, since the undo store is built from the store and the store
    // needs the undo store back.
    store->setUndoHook(undo.get());
    undo->setTextReader(&m_notesReader);
}

std::string Program::NotesReader::readTextFile(const std::string& path) {
    return m_details.ReadNotes(0, path, false, 0);
}

void Program::startUp(const std::string& executablePath, StartOptions options) {
    env.SetUpEnvironment(executablePath, VintaroVersion, options.debugLog, options.readOnly);
    reference->mapFiles = options.mapReference;
    reference->LoadReferenceDatabase();
    m_started = true;
}

void Program::shutDown(int exitCode) {
    // The flag makes a second call, or a call without startUp, do nothing, so the cellar, settings
    // and log are finished at most once.
    if (!m_started) return;
    m_started = false;
    store->CloseZozaze();
    // A copy that was refused its cellar because another copy had it open leaves the current
    // cellar as it found it, so the next start opens that cellar again.
    if (!store->isOpen() && !store->refusedCellar().empty()) env.settings.setCurrentCellar(store->refusedCellar());
    env.SaveSettings();
    details.CloseDetailsFile();
    log.terminate(exitCode, 0);
}
