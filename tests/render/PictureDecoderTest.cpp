// The picture decoder against files written by another encoder (ImageMagick's convert): every PNG
// colour type and bit depth, interlaced PNG, baseline, progressive, grey and CMYK JPEG, each a
// two-colour pattern whose pixels are checked; then damaged, truncated and oversized files.

#include "reference/qt/PictureDecoder.h"
#include "reference/qt/LabelImages.h"

#include "TestSupport.h"
#include "startup/Environment.h"

#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Single-quotes a word for the shell, so that a colour such as rgba(0,0,255,0.5), whose
// parentheses the shell would otherwise parse, or a path with spaces reaches convert as one
// argument.
std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// ImageMagick's convert, or empty when it is not installed.
std::string FindConvert() {
    // Tries the fixed path first, then whatever the shell finds on PATH; the first candidate that
    // passes both checks below is returned.
    for (const char* candidate : {"/usr/bin/convert", "convert"}) {
        const std::string command = std::string(candidate) + " -version 2>/dev/null";
        // Each candidate is asked for its version through a pipe; stderr is discarded, so a
        // missing program prints nothing into the test output.
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) continue;
        std::string out;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            out += buffer;
        const int status = pclose(pipe);
        // Both a zero exit status and the word ImageMagick in the output are needed, so only
        // ImageMagick's convert is accepted; the candidate converts to the returned string.
        if (status == 0 && out.find("ImageMagick") != std::string::npos) return candidate;
    }
    // Empty makes SetUpTestSuite write no files, and SetUp then skips every fixture test.
    return {};
}

// The whole file read as text and copied one char per uint8_t, the form both decoders take.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    const std::string text = ReadFileText(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

// Channels run from 0 to 255; a negative red marks a pixel whose colour is not checked, only its
// alpha (see ExpectPixel).
struct Rgba {
    int r, g, b, a;
};

// A 32 x 16 picture: a 16 x 16 square of `left` beside one of `right`.
struct PatternCase {
    const char* name;
    const char* left; // ImageMagick colours
    const char* right;
    const char* options; // written between the pattern and the output name
    const char* output;  // output name, with ImageMagick's format prefix where needed
    Rgba leftPixel, rightPixel;
    // Largest difference allowed per channel: 0 for lossless PNG, 1 where a fractional alpha such
    // as 0.5 (127.5 of 255) may round either way, and more for lossy JPEG.
    int tolerance;
    // The format the decoder must return: RGBX for opaque PNG, RGBA once there is alpha or a tRNS
    // chunk, RGB or grey for JPEG.
    QImage::Format format;
    // What the file must be, so that a case cannot silently test something else: PNG bit depth,
    // colour type, interlace and tRNS; JPEG start-of-frame marker and component count.
    int depth, colourType, interlace;
    bool trns;
};

constexpr QImage::Format Rgbx = QImage::Format_RGBX8888;
constexpr QImage::Format Rgba8 = QImage::Format_RGBA8888;
constexpr QImage::Format Rgb = QImage::Format_RGB888;
constexpr QImage::Format Grey = QImage::Format_Grayscale8;
// Start-of-frame markers of baseline and progressive JPEG, compared with what JpegFrame reads.
constexpr int Baseline = 0xC0, Progressive = 0xC2;

// clang-format off
const PatternCase Patterns[] = {
    // name, left and right colour, options, output; expected left and right pixel, tolerance, format;
    // what the file is (PNG depth, colour type, interlace, tRNS; JPEG frame marker, components)
    {"rgb8", "red", "blue", "", "PNG24:rgb8.png",
     {255, 0, 0, 255}, {0, 0, 255, 255}, 0, Rgbx, 8, 2, 0, false},
    {"rgb_trns", "red", "none", "-define png:color-type=2", "rgb_trns.png",
     {255, 0, 0, 255}, {-1, -1, -1, 0}, 0, Rgba8, 8, 2, 0, true},
    {"rgba8", "red", "rgba(0,0,255,0.5)", "", "PNG32:rgba8.png",
     {255, 0, 0, 255}, {0, 0, 255, 128}, 1, Rgba8, 8, 6, 0, false},
    {"rgb16", "#ff8000", "#0080ff", "", "PNG48:rgb16.png",
     {255, 128, 0, 255}, {0, 128, 255, 255}, 0, Rgbx, 16, 2, 0, false},
    {"rgba16", "#ff8000", "rgba(0,0,255,0.25)", "", "PNG64:rgba16.png",
     {255, 128, 0, 255}, {0, 0, 255, 64}, 1, Rgba8, 16, 6, 0, false},
    {"grey1", "black", "white", "-define png:color-type=0 -define png:bit-depth=1", "grey1.png",
     {0, 0, 0, 255}, {255, 255, 255, 255}, 0, Rgbx, 1, 0, 0, false},
    {"grey8", "gray(64)", "gray(200)", "-define png:color-type=0 -define png:bit-depth=8", "grey8.png",
     {64, 64, 64, 255}, {200, 200, 200, 255}, 0, Rgbx, 8, 0, 0, false},
    {"grey_trns", "gray(64)", "none", "-define png:color-type=0 -define png:bit-depth=8", "grey_trns.png",
     {64, 64, 64, 255}, {-1, -1, -1, 0}, 0, Rgba8, 8, 0, 0, true},
    {"grey16", "gray(64)", "gray(200)", "-define png:color-type=0 -define png:bit-depth=16", "grey16.png",
     {64, 64, 64, 255}, {200, 200, 200, 255}, 0, Rgbx, 16, 0, 0, false},
    {"grey_alpha", "gray(64)", "rgba(200,200,200,0.5)", "-define png:color-type=4", "grey_alpha.png",
     {64, 64, 64, 255}, {200, 200, 200, 128}, 1, Rgba8, 8, 4, 0, false},
    {"palette4", "red", "blue", "-define png:bit-depth=4 -define png:color-type=3", "palette4.png",
     {255, 0, 0, 255}, {0, 0, 255, 255}, 0, Rgbx, 4, 3, 0, false},
    {"palette_trns", "red", "none", "", "PNG8:palette_trns.png",
     {255, 0, 0, 255}, {-1, -1, -1, 0}, 0, Rgba8, 8, 3, 0, true},
    {"interlaced_rgb", "red", "blue", "-interlace PNG", "PNG24:interlaced_rgb.png",
     {255, 0, 0, 255}, {0, 0, 255, 255}, 0, Rgbx, 8, 2, 1, false},
    {"interlaced_rgba16", "#ff8000", "rgba(0,0,255,0.25)", "-interlace PNG", "PNG64:interlaced_rgba16.png",
     {255, 128, 0, 255}, {0, 0, 255, 64}, 1, Rgba8, 16, 6, 1, false},
    {"interlaced_grey1", "black", "white", "-interlace PNG -define png:color-type=0 -define png:bit-depth=1",
     "interlaced_grey1.png", {0, 0, 0, 255}, {255, 255, 255, 255}, 0, Rgbx, 1, 0, 1, false},
    // JPEG is lossy: pixels in the middle of each square are close to what was encoded.
    {"baseline", "red", "blue", "-quality 92 -sampling-factor 1x1", "baseline.jpg",
     {255, 0, 0, 255}, {0, 0, 255, 255}, 12, Rgb, Baseline, 3, 0, false},
    {"subsampled", "#ff8000", "#0080ff", "-quality 90 -sampling-factor 2x2", "subsampled.jpg",
     {255, 128, 0, 255}, {0, 128, 255, 255}, 12, Rgb, Baseline, 3, 0, false},
    {"progressive", "red", "blue", "-quality 90 -interlace JPEG", "progressive.jpg",
     {255, 0, 0, 255}, {0, 0, 255, 255}, 12, Rgb, Progressive, 3, 0, false},
    {"grey_jpeg", "gray(64)", "gray(200)", "-colorspace Gray -quality 90", "grey_jpeg.jpg",
     {64, 64, 64, 255}, {200, 200, 200, 255}, 4, Grey, Baseline, 1, 0, false},
    {"grey_progressive", "gray(64)", "gray(200)", "-colorspace Gray -interlace JPEG", "grey_progressive.jpg",
     {64, 64, 64, 255}, {200, 200, 200, 255}, 4, Grey, Progressive, 1, 0, false},
    {"cmyk", "red", "blue", "-colorspace CMYK -quality 95", "cmyk.jpg",
     {255, 0, 0, 255}, {0, 0, 255, 255}, 16, Rgb, Baseline, 4, 0, false},
};
// clang-format on

std::string FileNameOf(const PatternCase& c) {
    // Drops ImageMagick's format prefix, e.g. "PNG24:rgb8.png" gives "rgb8.png", the name convert
    // actually writes.
    const std::string out = c.output;
    const size_t colon = out.find(':');
    return colon == std::string::npos ? out : out.substr(colon + 1);
}

bool IsJpeg(const PatternCase& c) {
    // The format follows the file name's extension, the same rule the loader applies.
    return PictureFormatOf(FileNameOf(c)) == PictureFormat::Jpeg;
}

// The JPEG start-of-frame marker and its component count, or {0, 0}.
std::pair<int, int> JpegFrame(const std::vector<uint8_t>& b) {
    // Starts after the two start-of-image bytes and walks segment by segment; i + 9 < size keeps
    // the component-count byte in range.
    for (size_t i = 2; i + 9 < b.size();) {
        // A segment that does not begin with 0xFF means the walk has lost its place, so it gives
        // up instead of reading on.
        if (b[i] != 0xFF) return {0, 0};
        const int marker = b[i + 1];
        // Big-endian segment length, which counts its own two bytes but not the marker's.
        const size_t length = static_cast<size_t>(b[i + 2] << 8 | b[i + 3]);
        // After a start-of-frame marker come length (2 bytes), precision (1), height (2) and width
        // (2), so the component count is at i + 9.
        if (marker >= 0xC0 && marker <= 0xC2) return {marker, b[i + 9]};
        // Skips the marker's two bytes and the segment, e.g. from a marker at 2 with length 16 to
        // the next marker at 20.
        i += 2 + length;
    }
    return {0, 0};
}

bool HasChunk(const std::vector<uint8_t>& b, const char* type) {
    // Starts after the 8-byte signature; each chunk is a 4-byte length, a 4-byte type, its data
    // and a 4-byte CRC, and i + 8 <= size keeps length and type readable.
    for (size_t i = 8; i + 8 <= b.size();) {
        const size_t length = static_cast<size_t>(b[i]) << 24 | b[i + 1] << 16 | b[i + 2] << 8 | b[i + 3];
        // Compares the four type bytes that follow the length.
        if (std::equal(type, type + 4, b.begin() + static_cast<long>(i) + 4)) return true;
        // 12 covers length, type and CRC; e.g. IHDR at 8 with length 13 puts the next chunk at 33.
        i += 12 + length;
    }
    return false;
}

// The CRC-32 each PNG chunk carries, computed one bit at a time without a table, starting from all
// ones and inverted at the end.
uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// Writes a big-endian 32-bit value, the byte order PNG uses for sizes and CRCs; the vector must
// already hold at + 4 bytes.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v >> 24);
    b[at + 1] = static_cast<uint8_t>(v >> 16);
    b[at + 2] = static_cast<uint8_t>(v >> 8);
    b[at + 3] = static_cast<uint8_t>(v);
}

// Alpha is always compared; the colour channels only when the expected red is not negative.
void ExpectPixel(const QImage& image, int x, int y, const Rgba& want, int tolerance, const char* name) {
    const QColor got = image.pixelColor(x, y);
    SCOPED_TRACE(std::string(name) + " at " + std::to_string(x) + "," + std::to_string(y));
    EXPECT_NEAR(got.alpha(), want.a, tolerance);
    if (want.r < 0) return; // a transparent pixel's colour is not defined
    EXPECT_NEAR(got.red(), want.r, tolerance);
    EXPECT_NEAR(got.green(), want.g, tolerance);
    EXPECT_NEAR(got.blue(), want.b, tolerance);
}

// The pattern files, made once for all tests.
class EncodedPictures : public ::testing::Test {
protected:
    // Runs once before the suite's first test; every test then reads the same files from this
    // directory.
    static void SetUpTestSuite() {
        s_dir = std::make_unique<TempDir>();
        s_convert = FindConvert();
        if (s_convert.empty()) return;
        for (const PatternCase& c : Patterns) {
            // For rgb8 this is convert -size 16x16 xc:'red' xc:'blue' +append PNG24:'rgb8.png',
            // two 16 x 16 squares joined side by side into 32 x 16.
            const std::string command = s_convert + " -size 16x16 xc:" + Quote(c.left) + " xc:" + Quote(c.right) +
                                        " +append " + c.options + " " + Quote(std::string(c.output)) + " 2>/dev/null";
            // Runs inside the temporary directory so that the output name, which carries no
            // directory, is written there.
            const std::string inDir = "cd " + Quote(s_dir->path()) + " && " + command;
            // A failing case is recorded instead of stopping the loop; SetUp then fails each test
            // on it.
            if (std::system(inDir.c_str()) != 0) s_failed.push_back(c.name);
        }
    }
    // Releases the directory after the suite's last test.
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override {
        // Without convert there are no files, so each test is skipped rather than failed.
        if (s_convert.empty()) GTEST_SKIP() << "ImageMagick's convert is not installed";
        // Only the first failed case is named; any failure ends the test here, before it reads a
        // file that was never written.
        ASSERT_TRUE(s_failed.empty()) << "convert failed for " << s_failed.front();
    }

    // The directory path is used as a prefix, joined to the name with no separator added.
    static std::string path(const PatternCase& c) { return s_dir->path() + FileNameOf(c); }
    static std::string path(const std::string& name) { return s_dir->path() + name; }
    // Looks a case up by its name; an unknown name throws, so a misspelt name stops the test
    // instead of reading another file.
    static const PatternCase& pattern(const std::string& name) {
        for (const PatternCase& c : Patterns)
            if (name == c.name) return c;
        throw std::logic_error("no pattern " + name);
    }

    static inline std::unique_ptr<TempDir> s_dir;
    static inline std::string s_convert;
    static inline std::vector<std::string> s_failed;
};

// Checks each file before any decoding, so if convert ignored an option this test fails instead of
// a decoding test passing on the wrong kind of file.
TEST_F(EncodedPictures, FilesAreWhatEachCaseSays) {
    for (const PatternCase& c : Patterns) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> b = ReadBytes(path(c));
        // 33 bytes hold the PNG signature and the whole IHDR chunk with its CRC, enough for every
        // offset read below.
        ASSERT_GT(b.size(), 33u);
        if (IsJpeg(c)) {
            EXPECT_EQ(JpegFrame(b), std::make_pair(c.depth, c.colourType));
        } else {
            // IHDR fields follow signature (8), length (4), type (4), width (4) and height (4):
            // bit depth at 24, colour type at 25, interlace method at 28.
            EXPECT_EQ(b[24], c.depth);
            EXPECT_EQ(b[25], c.colourType);
            EXPECT_EQ(b[28], c.interlace);
            EXPECT_EQ(HasChunk(b, "tRNS"), c.trns);
        }
    }
}

TEST_F(EncodedPictures, DecodeToTheEncodedPixels) {
    for (const PatternCase& c : Patterns) {
        const std::vector<uint8_t> b = ReadBytes(path(c));
        // The decoders are called directly, not through LoadPicture, so the file name plays no
        // part here.
        const QImage image = IsJpeg(c) ? DecodeJpeg(b) : DecodePng(b);
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.size(), QSize(32, 16)) << c.name;
        EXPECT_EQ(image.format(), c.format) << c.name;
        // Rows near top, middle and bottom; columns 4 and 8 lie inside the left square and 24 and
        // 28 inside the right, away from the seam at x = 16 where JPEG blocks and chroma
        // subsampling blend the colours.
        for (int y : {1, 8, 14}) {
            ExpectPixel(image, 4, y, c.leftPixel, c.tolerance, c.name);
            ExpectPixel(image, 8, y, c.leftPixel, c.tolerance, c.name);
            ExpectPixel(image, 24, y, c.rightPixel, c.tolerance, c.name);
            ExpectPixel(image, 28, y, c.rightPixel, c.tolerance, c.name);
        }
        // Only alpha is compared over the whole picture, so transparent pixels of any colour still
        // pass.
        if (c.tolerance == 0) {
            // Lossless: every pixel is one of the two.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 32; ++x)
                    if (image.pixelColor(x, y).alpha() != (x < 16 ? c.leftPixel.a : c.rightPixel.a))
                        ADD_FAILURE() << c.name << " alpha at " << x << "," << y;
        }
    }
}

// Each file is written into the suite directory under a new name, so the name and the bytes can
// disagree.
TEST_F(EncodedPictures, LoadPictureChoosesTheDecoderByExtension) {
    const std::vector<uint8_t> png = ReadBytes(path(pattern("rgb8")));
    const std::vector<uint8_t> jpeg = ReadBytes(path(pattern("baseline")));
    struct Case {
        std::string name;
        const std::vector<uint8_t>* bytes;
        PictureLoadStatus status;
    };
    // Case is ignored (A.PNG, b.Png); a PNG named .jpg or a JPEG named .png is NotAPicture, so the
    // name alone picks the decoder; no extension, an unsupported one, or .jpg not at the end gives
    // UnknownExtension.
    const Case cases[] = {
        {"A.PNG", &png, PictureLoadStatus::Loaded},         {"b.Png", &png, PictureLoadStatus::Loaded},
        {"c.JPG", &jpeg, PictureLoadStatus::Loaded},        {"d.jpeg", &jpeg, PictureLoadStatus::Loaded},
        {"e.JPEG", &jpeg, PictureLoadStatus::Loaded},       {"f.png", &jpeg, PictureLoadStatus::NotAPicture},
        {"g.jpg", &png, PictureLoadStatus::NotAPicture},    {"h.gif", &png, PictureLoadStatus::UnknownExtension},
        {"png", &png, PictureLoadStatus::UnknownExtension}, {"i.jpg.bak", &jpeg, PictureLoadStatus::UnknownExtension},
    };
    for (const Case& c : cases) {
        WriteBytes(path(c.name), *c.bytes);
        const LoadedPicture loaded = LoadPicture(path(c.name));
        EXPECT_EQ(loaded.status, c.status) << c.name;
        // An image is present exactly when the status is Loaded.
        EXPECT_EQ(loaded.image.isNull(), c.status != PictureLoadStatus::Loaded) << c.name;
        if (loaded.loaded()) {
            EXPECT_EQ(loaded.image.size(), QSize(32, 16)) << c.name;
        }
    }
}

TEST_F(EncodedPictures, TruncatedFilesGiveAnEmptyPicture) {
    for (const PatternCase& c : Patterns) {
        const std::vector<uint8_t> whole = ReadBytes(path(c));
        // Cut inside the header, inside the pixel data and just before the end marker.
        for (size_t keep : {size_t{0}, size_t{7}, size_t{30}, whole.size() / 2, whole.size() - 3}) {
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(keep));
            // Every cut must give a null image, never a partly decoded one.
            const QImage image = IsJpeg(c) ? DecodeJpeg(cut) : DecodePng(cut);
            EXPECT_TRUE(image.isNull()) << c.name << " cut to " << keep;
        }
    }
}

TEST_F(EncodedPictures, DamagedFilesNeverCrash) {
    // Random bytes changed anywhere: the decoder gives a picture of the right size or none, and the
    // sanitizers see no bad access.
    std::mt19937 random(20240611);
    // The fixed seed repeats the same damage each run, so a failure can be reproduced; one
    // generator serves all cases, so a case's damage depends on the cases before it in Patterns.
    for (const PatternCase& c : Patterns) {
        const std::vector<uint8_t> whole = ReadBytes(path(c));
        for (int round = 0; round < 60; ++round) {
            std::vector<uint8_t> damaged = whole;
            // One to four bytes per round, 60 rounds per case, each at a random offset and set to
            // a random value, which may equal the old one.
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int k = 0; k < changes; ++k)
                damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
            const QImage image = IsJpeg(c) ? DecodeJpeg(damaged) : DecodePng(damaged);
            if (!image.isNull()) {
                // The product is taken in long long so that large damaged sides cannot overflow
                // int before the comparison with MaxPicturePixels.
                EXPECT_LE(image.width() * static_cast<long long>(image.height()), MaxPicturePixels) << c.name;
            }
        }
    }
}

TEST_F(EncodedPictures, OversizedPicturesAreRefusedBeforeDecoding) {
    // Headers that claim 30000 x 30000 pixels (900 megapixels) over a tiny file.
    std::vector<uint8_t> png = ReadBytes(path(pattern("rgb8")));
    // IHDR width at 16 and height at 20, both set to 30000.
    PutU32(png, 16, 30000);
    PutU32(png, 20, 30000);
    // The checksum covers the chunk type and its 13 data bytes, offsets 12 to 28, and is written
    // at 29 where IHDR's CRC sits.
    PutU32(png, 29, Crc32(png.data() + 12, 17)); // IHDR's CRC, so that only the size is wrong
    EXPECT_TRUE(DecodePng(png).isNull());

    std::vector<uint8_t> jpeg = ReadBytes(path(pattern("progressive")));
    // Scans byte by byte and takes the first 0xFF 0xC2 pair as the progressive frame header; if
    // none is found nothing is changed.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC2) {
            // After marker (2), length (2) and precision (1) come height at i + 5 and width at i +
            // 7, big-endian; 30000 is 117 * 256 + 48.
            jpeg[i + 5] = 30000 >> 8;
            jpeg[i + 6] = 30000 & 0xFF;
            jpeg[i + 7] = 30000 >> 8;
            jpeg[i + 8] = 30000 & 0xFF;
            break;
        }
    }
    EXPECT_TRUE(DecodeJpeg(jpeg).isNull());
}

TEST(PictureDecoderTest, GarbageAndEmptyInputs) {
    // 4096 bytes from a fixed seed; the three inputs below share them.
    std::mt19937 random(7);
    std::vector<uint8_t> noise(4096);
    for (uint8_t& b : noise)
        b = static_cast<uint8_t>(random());
    std::vector<uint8_t> pngNoise = noise;
    // The PNG signature over the first eight bytes, so the PNG decoder gets past its first check
    // into random chunks.
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::copy(std::begin(signature), std::end(signature), pngNoise.begin());
    std::vector<uint8_t> jpegNoise = noise;
    // Start-of-image followed by a marker's first byte, so the JPEG decoder begins reading
    // segments out of noise.
    jpegNoise[0] = 0xFF;
    jpegNoise[1] = 0xD8;
    jpegNoise[2] = 0xFF;

    // Each input goes to both decoders, so each also sees the other format's signature.
    for (const std::vector<uint8_t>* bytes : {&noise, &pngNoise, &jpegNoise}) {
        EXPECT_TRUE(DecodePng(*bytes).isNull());
        EXPECT_TRUE(DecodeJpeg(*bytes).isNull());
    }
    // A null pointer with zero length, an empty vector, and a JPEG that ends right after
    // start-of-image.
    EXPECT_TRUE(DecodePng(nullptr, 0).isNull());
    EXPECT_TRUE(DecodeJpeg(nullptr, 0).isNull());
    EXPECT_TRUE(DecodePng(std::vector<uint8_t>{}).isNull());
    EXPECT_TRUE(DecodeJpeg(std::vector<uint8_t>{0xFF, 0xD8}).isNull());
}

TEST(PictureDecoderTest, FormatOfAFileName) {
    // Cases are ignored in the extension; dir.png/x has nothing known after its last dot, .jpg is
    // a name that is all extension, jpg has no dot, and jp is not a known extension.
    const std::pair<const char*, PictureFormat> cases[] = {
        {"AUS12.jpg", PictureFormat::Jpeg},    {"x.JPEG", PictureFormat::Jpeg},  {"x.Png", PictureFormat::Png},
        {"dir.png/x", PictureFormat::Unknown}, {".jpg", PictureFormat::Jpeg},    {"jpg", PictureFormat::Unknown},
        {"", PictureFormat::Unknown},          {"x.jp", PictureFormat::Unknown},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(PictureFormatOf(name), format) << name;
}

TEST(PictureDecoderTest, LoadPictureTellsAMissingFileFromABadOne) {
    // A fresh directory, so AUS3.jpg cannot exist in it.
    TempDir dir;
    LoadedPicture missing = LoadPicture(dir.path() + "AUS3.jpg");
    EXPECT_EQ(missing.status, PictureLoadStatus::FileError);
    // The status keeps the errno of the failed open.
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_FALSE(missing.fileRead());
    EXPECT_TRUE(missing.image.isNull());

    WriteFileBytes(dir.path() + "AUS4.jpg", "not a picture");
    LoadedPicture bad = LoadPicture(dir.path() + "AUS4.jpg");
    EXPECT_EQ(bad.status, PictureLoadStatus::NotAPicture);
    // fileRead tells a file that was read but not decoded from one that was never read.
    EXPECT_TRUE(bad.fileRead());
    EXPECT_TRUE(bad.image.isNull());

    WriteFileBytes(dir.path() + "empty.png", "");
    // An empty file is read without error, so it counts as not a picture rather than a file error.
    EXPECT_EQ(LoadPicture(dir.path() + "empty.png").status, PictureLoadStatus::NotAPicture);
    // A directory named like a picture cannot be read.
    ASSERT_TRUE(CreateDir(dir.path() + "folder.png"));
    // The name has a known extension and exists, yet cannot be read as a file, so the status is
    // FileError.
    EXPECT_EQ(LoadPicture(dir.path() + "folder.png").status, PictureLoadStatus::FileError);
}

// The label-picture steps on real files: the page frames fall back to the default picture and
// then to an empty frame, the label window keeps its form when the file is missing.
TEST_F(EncodedPictures, LabelPicturesFromFiles) {
    // Its own directory, apart from the suite's, so only the files written below exist in it.
    TempDir images;
    Paths paths;
    paths.ImagesDir = images.path();
    // labels keeps which label each page shows between calls, so the steps below depend on their
    // order.
    LabelPictures labels(paths);

    // No default picture at all: an empty frame, without an error.
    labels.PageLabelId[0] = 0;
    std::optional<PageLabelPicture> shown = FitPageLabelPicture(labels, 0);
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->image.isNull());
    // With nothing to fit, the frame is the whole 72 x 72 panel at 4, 120.
    EXPECT_EQ(shown->place, (LabelPanelPlace{4, 120, 72, 72}));
    EXPECT_FALSE(FitPageLabelPicture(labels, 0).has_value()); // shown: not loaded again

    WriteBytes(images.path() + "AUS0.jpg", ReadBytes(path(pattern("baseline"))));   // 32 x 16
    WriteBytes(images.path() + "AUS12.jpg", ReadBytes(path(pattern("grey_jpeg")))); // 32 x 16
    WriteFileBytes(images.path() + "AUS12.png", "marker");
    WriteFileBytes(images.path() + "AUS13.png", "marker"); // picture missing
    // Page 1 asks for label 13, which has only a .png file; its picture falls back to AUS0.jpg.
    labels.PageLabelId[1] = 13;
    shown = FitPageLabelPicture(labels, 1);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->image.size(), QSize(32, 16)); // the default
    EXPECT_EQ(shown->image.format(), QImage::Format_RGB888);
    // The 32 x 16 default scaled to the 72-wide frame is 72 x 36, centred down: 120 + (72 - 36) /
    // 2 = 138.
    EXPECT_EQ(shown->place, (LabelPanelPlace{4, 138, 72, 36}));
    // The requested id is recorded as shown even though the default picture was drawn.
    EXPECT_EQ(labels.ShownLabelId[1], 13);

    // Label 12 loads its own grey JPEG; label 13 has none and gets the default RGB one.
    EXPECT_EQ(LoadLabelImage(images.path(), 12).format(), QImage::Format_Grayscale8);
    EXPECT_EQ(LoadLabelImage(images.path(), 13).format(), QImage::Format_RGB888);

    const LabelWindowContent window = PrepareLabelWindow(images.path(), "AUS12.jpg");
    // The caption gives the file name in lower case, whatever case was asked for.
    EXPECT_EQ(window.caption, "Vintaro Zozaze Label - aus12.jpg");
    EXPECT_TRUE(window.fileOpened);
    EXPECT_EQ(window.image.size(), QSize(32, 16));
    // The window is laid out for the picture's own 32 x 16.
    EXPECT_EQ(window.layout, FitLabelWindow(32, 16));

    const LabelWindowContent missing = PrepareLabelWindow(images.path(), "AUS13.jpg");
    EXPECT_EQ(missing.caption, "Vintaro Zozaze Label - aus13.jpg");
    EXPECT_FALSE(missing.fileOpened);
    EXPECT_TRUE(missing.image.isNull());
    // A missing file leaves the form with its default layout.
    EXPECT_EQ(missing.layout, LabelWindowFormLayout());
}

} // namespace
