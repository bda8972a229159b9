#pragma once
// Label and map pictures, decoded with libpng and libjpeg and handed to Qt as a QImage.
//
// The decoders take the whole file from memory and never trust it: a truncated, damaged or foreign
// file, or one whose size passes the caps below, gives an empty (null) QImage and nothing else: no
// message on stderr, no exit, no exception. PNG pictures come out as Format_RGBA8888 (when the file
// has any transparency) or Format_RGBX8888; JPEG pictures as Format_RGB888, or Format_Grayscale8 for
// a grey file.

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Pictures larger than this many pixels are refused before any pixel memory is taken.
inline constexpr int64_t MaxPicturePixels = 40'000'000;
// Neither side of a picture may exceed this (QImage's own limits lie well beyond it).
inline constexpr int MaxPictureSide = 32767;
// Files larger than this are not read at all.
inline constexpr size_t MaxPictureFileBytes = 64u * 1024u * 1024u;

enum class PictureFormat { Unknown, Png, Jpeg };

// The decoder for a file name: ".png" PNG, ".jpg" and ".jpeg" JPEG, in any letter case.
PictureFormat PictureFormatOf(const std::string& path);

QImage DecodePng(const uint8_t* data, size_t size);
QImage DecodeJpeg(const uint8_t* data, size_t size);
inline QImage DecodePng(const std::vector<uint8_t>& bytes) {
    return DecodePng(bytes.data(), bytes.size());
}
inline QImage DecodeJpeg(const std::vector<uint8_t>& bytes) {
    return DecodeJpeg(bytes.data(), bytes.size());
}

enum class PictureLoadStatus {
    Loaded,           // image holds the picture
    FileError,        // the file is missing or cannot be read; error holds the errno value
    NotAPicture,      // the file was read but is no valid picture (damaged, truncated, too large)
    UnknownExtension, // the name ends in neither ".png" nor ".jpg"/".jpeg"; the file was not read
};

struct LoadedPicture {
    PictureLoadStatus status = PictureLoadStatus::FileError;
    QImage image; // null unless status is Loaded
    int error = 0;

    bool loaded() const { return status == PictureLoadStatus::Loaded; }
    // The file could be read (whether or not it held a picture), the way the label code asks.
    bool fileRead() const { return status == PictureLoadStatus::Loaded || status == PictureLoadStatus::NotAPicture; }
};

// Reads the file whole and decodes it with the decoder its extension names.
LoadedPicture LoadPicture(const std::string& path);
