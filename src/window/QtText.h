#pragma once
// The window layer's one conversion between record texts (Windows-1252 bytes) and QString.

#include "store/Cp1252.h"

#include <QString>
#include <string>
#include <string_view>

inline QString toQ(std::string_view cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

inline std::string fromQ(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}
