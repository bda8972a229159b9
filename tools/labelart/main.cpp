// vintaro_labelart SOURCE_DIR IMAGES_DIR [--sheet FILE [--sheet-ids N,N,...]]: draws a label picture for every
// reference wine that has a label identifier, from the reference library's CSV sources, into IMAGES_DIR as AUS<n>.jpg
// with its small AUS<n>.png companion, plus the default picture AUS0.jpg and AUS0.png. With --sheet, also writes a
// contact sheet of twelve labels (three of each wine type, or the labels listed with --sheet-ids) as a PNG. Runs
// without a display (Qt's offscreen platform).

#include "JpegWriter.h"
#include "LabelArt.h"

#include "base/Cp1252.h"
#include "base/FileIo.h"
#include "refcompile/RefCompiler.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Quality passed to EncodeJpeg for every full-size picture; the PNG companions are lossless.
constexpr int JpegQuality = 85;

// The library stores its text in Windows-1252, so the text is converted to UTF-8 before it becomes
// a QString; otherwise accented winery names would draw as the wrong characters.
QString FromLibrary(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// Expands the state code from a region name to the full name printed on the label. A code not in
// the table is returned unchanged, so "NT" prints as "NT".
QString StateName(const QString& code) {
    static const std::map<QString, QString> names = {
        {"NSW", "New South Wales"}, {"QLD", "Queensland"}, {"SA", "South Australia"},
        {"TAS", "Tasmania"},        {"VIC", "Victoria"},   {"WA", "Western Australia"},
    };
    const auto it = names.find(code);
    return it == names.end() ? code : it->second;
}

// Builds the drawing text for one wine by resolving its 1-based slots in the library's tables. A
// slot of 0 or one past a table's end gives empty text instead of failing.
LabelArtText TextOf(const refbuild::Library& lib, const refbuild::Wine& wine) {
    LabelArtText t;
    t.labelId = wine.labelId;
    t.typeFlags = wine.type;
    // Slots count from 1, so slot 3 reads v[2]; 0 stands for no entry.
    auto at = [](const std::vector<std::string>& v, int slot) {
        return slot >= 1 && static_cast<size_t>(slot) <= v.size() ? v[static_cast<size_t>(slot) - 1] : std::string();
    };
    t.label = FromLibrary(at(lib.labels, wine.label));
    t.variety = FromLibrary(at(lib.varieties, wine.variety));
    if (wine.winery >= 1 && static_cast<size_t>(wine.winery) <= lib.wineries.size()) {
        const refbuild::Winery& winery = lib.wineries[static_cast<size_t>(wine.winery) - 1];
        t.winery = FromLibrary(winery.name);
        // Index 13 is the winery field that RefCompiler fills from the "established" column of
        // wineries.csv.
        t.established = FromLibrary(winery.fields[13]);
        // "AUS SA Barossa Valley": country, state, region.
        const QStringList parts = FromLibrary(at(lib.regions, winery.region)).split(' ', Qt::SkipEmptyParts);
        // For "AUS SA Barossa Valley" the parts are [AUS, SA, Barossa, Valley]: state becomes
        // "South Australia" and region becomes "Barossa Valley". With fewer than three words there
        // is no state code to pick out, so state stays empty and the whole text is the region.
        if (parts.size() >= 3) {
            t.state = StateName(parts[1]);
            t.region = parts.mid(2).join(' ');
        } else {
            t.region = parts.join(' ');
        }
    }
    return t;
}

// Encodes to PNG in memory, so the thumbnail and the sheet go through the same WriteBytes path as
// the JPEG bytes.
std::vector<uint8_t> PngBytes(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(data.begin(), data.end());
}

// Each file is replaced whole; build outputs are not flushed to disk one by one (a thousand
// flushes would take most of the tool's time).
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    IoStatus io;
    SaveFile file(path);
    // Empty bytes mean the encoder produced nothing. They are reported as a failure before the
    // file is opened, and the message then shows whatever error io holds.
    if (bytes.empty() || !file.open(io) || !file.write(bytes.data(), bytes.size(), io) ||
        !file.commit(io, /*sync=*/false)) {
        std::fprintf(stderr, "vintaro_labelart: cannot write %s (error %d)\n", path.c_str(), io.take());
        return false;
    }
    return true;
}

bool WritePicture(const std::string& dir, int id, const QImage& picture) {
    // Writes the full picture as AUS<id>.jpg and its thumbnail as AUS<id>.png. The && skips the
    // PNG when the JPEG fails. dir must already end in '/'.
    const std::string name = "AUS" + std::to_string(id);
    return WriteBytes(dir + name + ".jpg", EncodeJpeg(picture, JpegQuality)) &&
           WriteBytes(dir + name + ".png", PngBytes(Thumbnail(picture)));
}

// Twelve labels on one sheet: three of each type, one of them landscape where the type has one.
QImage ContactSheet(const std::vector<std::pair<int, QImage>>& pictures) {
    const int columns = 4, cellWidth = 340, cellHeight = 370;
    // Rounds up, so 12 pictures give 3 rows of 4 and 13 would give 4 rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_RGB32);
    sheet.fill(QColor(0x4a, 0x4a, 0x4e));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int cx = static_cast<int>(i) % columns * cellWidth, cy = static_cast<int>(i) / columns * cellHeight;
        const QImage& image = pictures[i].second;
        // Centres each picture horizontally, and vertically within a 336-pixel band that starts 14
        // pixels below the cell top. The bottom 22 pixels of the cell are left for the file name.
        const QPoint at(cx + (cellWidth - image.width()) / 2, cy + 14 + (336 - image.height()) / 2);
        // The shadow is filled before the picture and offset by (4, 5), so only a strip at its
        // right and bottom edges stays visible.
        p.fillRect(QRect(at + QPoint(4, 5), image.size()), QColor(0, 0, 0, 90)); // shadow
        p.drawImage(at, image);
        p.setPen(QColor(0xe8, 0xe8, 0xe8));
        p.drawText(QRect(cx, cy + cellHeight - 22, cellWidth, 18), Qt::AlignCenter,
                   QStringLiteral("AUS%1.jpg").arg(pictures[i].first));
    }
    // Ends painting before the sheet is returned and encoded.
    p.end();
    return sheet;
}

} // namespace

// Parses the options, compiles the library, and writes AUS0 followed by one picture per distinct
// label identifier, then the optional sheet. Returns 2 on a wrong argument count and 1 on any
// compile or write failure.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string sheetPath;
    std::vector<int> sheetIds;
    // Each option is erased together with its value wherever it appears, and i advances only past
    // other arguments, so afterwards args holds just the positional ones. An option given as the
    // last argument has no value, so it stays in args and leads to the usage message.
    for (size_t i = 0; i + 1 < args.size();) {
        if (args[i] == "--sheet") {
            sheetPath = args[i + 1];
        } else if (args[i] == "--sheet-ids") {
            for (const QString& id : QString::fromStdString(args[i + 1]).split(',', Qt::SkipEmptyParts))
                sheetIds.push_back(id.toInt());
        } else {
            ++i;
            continue;
        }
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR IMAGES_DIR [--sheet FILE]\n", argv[0]);
        return 2;
    }
    std::string outDir = args[1];
    // WritePicture joins dir and file name directly, so the directory needs its trailing slash.
    if (!outDir.empty() && outDir.back() != '/') outDir += '/';

    // Drawing text needs a GUI application, but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt receives only the program name, so none of the tool's own arguments reach Qt's option
    // handling.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    QElapsedTimer timer;
    timer.start();
    if (!LoadLabelFonts())
        std::fprintf(stderr, "vintaro_labelart: Liberation fonts not found; using the default fonts\n");

    refbuild::Library library;
    std::string error;
    if (!CompileReferenceLibrary(args[0], library, error)) {
        std::fprintf(stderr, "vintaro_labelart: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    // A failure here is not reported on its own; the first write into the directory then fails and
    // reports it.
    std::filesystem::create_directories(outDir, ec);

    // The default card uses identifier 0. Wines with labelId 0 are skipped below, so AUS0 is never
    // overwritten.
    if (!WritePicture(outDir, 0, DrawDefaultCard())) return 1;
    int count = 0;
    std::map<int, std::vector<std::pair<int, QImage>>> byType; // candidates for the sheet
    // Several wines can share one label identifier. Only the first such wine in library order is
    // drawn, so its text decides the picture.
    std::map<int, bool> drawn;
    std::map<int, QImage> listed; // the labels named with --sheet-ids
    for (const refbuild::Wine& wine : library.wines) {
        if (wine.labelId == 0 || drawn[wine.labelId]) continue;
        drawn[wine.labelId] = true;
        const QImage picture = DrawLabel(TextOf(library, wine));
        if (!WritePicture(outDir, wine.labelId, picture)) return 1;
        ++count;
        if (std::find(sheetIds.begin(), sheetIds.end(), wine.labelId) != sheetIds.end()) listed[wine.labelId] = picture;
        if (!sheetPath.empty() && sheetIds.empty()) {
            // Picks the sheet group by flag priority: sparkling, then fortified, then white, else
            // red. A wine flagged both sparkling and white lands in group 2. The map's key order
            // puts red, white, sparkling and fortified on the sheet in that order.
            auto& list = byType[wine.type & 4 ? 2 : wine.type & 8 ? 3 : wine.type & 2 ? 1 : 0];
            const bool landscape = picture.width() > picture.height();
            // The first landscape picture of a group is put in front, and the pop then trims the
            // list back to three. For example, [P1,P2,P3] plus landscape L becomes [L,P1,P2].
            // Later landscape pictures are only appended while the group has fewer than three.
            const bool haveLandscape = !list.empty() && list.front().second.width() > list.front().second.height();
            if (landscape && !haveLandscape)
                list.insert(list.begin(), {wine.labelId, picture});
            else if (list.size() < 3)
                list.push_back({wine.labelId, picture});
            if (list.size() > 3) list.pop_back();
        }
    }
    std::printf("vintaro_labelart: %d label pictures and the default picture in %.1f s\n", count,
                static_cast<double>(timer.elapsed()) / 1000.0);

    if (!sheetPath.empty()) {
        std::vector<std::pair<int, QImage>> chosen;
        // With --sheet-ids, byType stays empty, so the sheet holds just the listed identifiers in
        // the order given. An identifier that was never drawn is left out.
        for (auto& [type, list] : byType)
            chosen.insert(chosen.end(), list.begin(), list.end());
        for (int id : sheetIds)
            if (listed.count(id)) chosen.push_back({id, listed[id]});
        if (!WriteBytes(sheetPath, PngBytes(ContactSheet(chosen)))) return 1;
    }
    return 0;
}
