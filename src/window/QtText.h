#pragma once
// The window layer's one conversion between record texts (Windows-1252 bytes) and QString.

#include "base/Cp1252.h"

#include <QLineEdit>
#include <QString>
#include <string>
#include <string_view>

inline QString toQ(std::string_view cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

inline std::string fromQ(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

// An edit field's text as record bytes, and record bytes shown in a field (set only when they
// differ, so that an unchanged field keeps its cursor and selection).
inline std::string fieldText(const QLineEdit* edit) {
    return fromQ(edit->text());
}

inline void setFieldText(QLineEdit* edit, const std::string& text) {
    const QString q = toQ(text);
    if (edit->text() != q) edit->setText(q);
}

// Texts of files and records end lines with CR LF; memos and plain-text views show line feeds.
inline QString memoText(std::string_view cp1252) {
    return toQ(cp1252).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
