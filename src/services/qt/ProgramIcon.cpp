/*
 * Makes the program's icon from PNG resources, one per carried size, either as a QIcon holding
 * every size or as a single square picture.
 */
#include "ProgramIcon.h"

#include <iterator>

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString iconResource(int size) {
    return QStringLiteral(":/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(ProgramIconName));
}

} // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : kSizes)
        icon.addFile(iconResource(size), QSize(size, size));
    return icon;
}

QImage ProgramIconImage(int size) {
    if (size <= 0) return {};
    // The smallest picture at least as large, so that scaling only ever shrinks.
    int from = kSizes[std::size(kSizes) - 1];
    for (int s : kSizes)
        if (s >= size) {
            from = s;
            break;
        }
    QImage image(iconResource(from));
    if (image.isNull()) return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    return from == size ? image : image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
