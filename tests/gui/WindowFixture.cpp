/*
 * Prepares a temporary program directory and drives the real main window for GUI tests. The
 * constructor routes error reports to the recording dialog and copies the shipped reference
 * library. start() then starts the program, applies the test's settings and builds the window with
 * the scripted dialogs. It runs FormCreate, stops the timer and shows the window, so tests advance
 * it only through tick().
 */
#include "WindowFixture.h"

#include "records/ZozazeHeader.h"
#include "store/ZozazeImage.h"
#include "window/BgndInitThread.h"
#include "window/QtText.h"
#include "window/ReferencePage.h"
#include "window/WineFields.h"
#include "window/ZozazePage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>

void CopyShippedReference(const std::string& programDir) {
    std::filesystem::create_directories(programDir + "Ref");
    for (const auto& f : std::filesystem::directory_iterator(VINTARO_SHIPPED_REF))
        if (f.path().filename() != "Vintaro.reg")
            std::filesystem::copy_file(f.path(), programDir + "Ref/" + f.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
}

void WriteEmptyCellar(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ZozazeHeader header;
    header.InitZozazeHeader();
    // An initialised header over an empty table is written, so the file holds no wine records.
    const auto records = std::make_unique<ZozazeTable>();
    const std::vector<uint8_t> image = WriteZozazeImage(header, *records);
    WriteFileBytes(path, std::string(image.begin(), image.end()));
}

WindowTest::WindowTest() : clock({2026, 12, 12, 10, 0, 0, 0}), program(clock) {
    program.errors.setDialog(&errors);
    CopyShippedReference(dir.path());
}

WindowTest::~WindowTest() {
    // The window is destroyed before the program shuts down, the reverse of the order start()
    // creates them in.
    form.reset();
    program.shutDown(0);
}

void WindowTest::start(const std::function<void(SettingsRecord&)>& settings) {
    program.startUp(dir.path() + "vintaro");
    if (settings) settings(program.env.settings);
    form = std::make_unique<TMainForm>(program);
    form->setDialogs(nullptr, &confirm);
    form->setFileDialogs(&files);
    form->setImportQuestion(&importQuestion);
    form->FormCreate();
    // FormCreate may start the timer; stopping it afterwards leaves tests in control of every
    // tick.
    form->Timer1->stop();
    form->show();
    processEvents();
}

void WindowTest::tick(int n) {
    for (int i = 0; i < n; ++i)
        form->Timer1Timer();
}

void WindowTest::runLoader() {
    // Up to five ticks are given for the loader to appear; the assertion below ends the test if it
    // never does.
    for (int i = 0; i < 5 && !form->loader(); ++i)
        tick();
    ASSERT_NE(form->loader(), nullptr);
    QElapsedTimer waited;
    waited.start();
    // The steps run on this thread, handed over one by one while events are processed.
    while (!form->loader()->isFinished() && waited.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // A loader still unfinished after one more second fails the test.
    ASSERT_TRUE(form->loader()->wait(1000));
}

void WindowTest::processEvents() {
    QApplication::processEvents();
}

TWineFields& WindowTest::zozaze() const {
    return *form->TabSheetZozaze->Fields;
}

TWineFields& WindowTest::reference() const {
    return *form->TabSheetRef->Fields;
}

std::string WindowTest::status() const {
    return fromQ(form->StatusLine->text());
}

void WindowTest::type(QLineEdit* edit, const QString& text) {
    QTest::keyClicks(edit, text);
}

void CopyMapPictures(const std::string& programDir) {
    std::filesystem::create_directories(programDir + "Images");
    for (const auto& f : std::filesystem::directory_iterator(VINTARO_SOURCE_IMAGES))
        if (f.path().extension() == ".png")
            std::filesystem::copy_file(f.path(), programDir + "Images/" + f.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
}
