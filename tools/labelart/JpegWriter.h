#pragma once
// Encodes a QImage as a baseline JPEG file with libjpeg, so the build needs no Qt image plugin.

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

// The JPEG bytes of the picture at the given quality (1..100); empty for a null picture.
std::vector<uint8_t> EncodeJpeg(const QImage& picture, int quality);
