/*
 * Starts the environment (paths, log, settings) and then the reference library, and at shutdown
 * writes the log's exit line and saves the settings; the flag makes shutting down happen only
 * once, and only after a start.
 */
#include "Program.h"

#include "Version.h"

Program::Program(const Clock& c) : clock(c), errors(log, busy), log(c), env(c, log, errors),
      reference(std::make_unique<ReferenceDatabase>(env, errors)) {}

void Program::startUp(const std::string& executablePath, StartOptions options) {
    env.SetUpEnvironment(executablePath, VintaroVersion, options.debugLog);
    reference->LoadReferenceDatabase();
    m_started = true;
}

void Program::shutDown(int exitCode) {
    if (!m_started)
        return;
    m_started = false;
    log.terminate(exitCode, 0);
    env.SaveSettings();
}
