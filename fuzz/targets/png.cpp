// The PNG decoder of the map and label pictures, from memory.

#include "reference/qt/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QImage image = DecodePng(data, size);
    if (!image.isNull()) (void)image.pixel(image.width() - 1, image.height() - 1);
    return 0;
}
