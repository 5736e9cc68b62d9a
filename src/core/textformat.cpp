// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/textformat.h"

namespace zirmel::core {

// Walks the format once, copying plain characters and replacing each recognised specifier with the
// next argument in order. The counter next advances even when an argument is missing, so later
// specifiers keep their positions.
QString FormatText(const QString &format, const QVariantList &args)
{
    QString out;
    out.reserve(format.size() + 16);
    qsizetype next = 0;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format.at(i);
        // A '%' as the last character has nothing after it and is copied as is.
        if (c != u'%' || i + 1 >= n) {
            out += c;
            continue;
        }
        if (format.at(i + 1) == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // %[-][width][.precision]type
        qsizetype j = i + 1;
        bool left = false;
        if (j < n && format.at(j) == u'-') {
            left = true;
            ++j;
        }
        int width = 0;
        while (j < n && format.at(j).isDigit())
            width = width * 10 + format.at(j++).digitValue();
        int precision = -1;
        if (j < n && format.at(j) == u'.') {
            precision = 0;
            ++j;
            while (j < n && format.at(j).isDigit())
                precision = precision * 10 + format.at(j++).digitValue();
        }
        // Type letters match case-insensitively. For an unknown letter such as "%q", '%' is copied
        // and the scan resumes at the next character, so "q" follows too.
        if (j >= n || !QStringLiteral("sdfxnu").contains(format.at(j).toLower())) {
            out += c; // not a format: the percent sign stands for itself
            continue;
        }
        const QChar type = format.at(j).toLower();
        // A missing argument gives an invalid QVariant, which leaves text empty but still padded.
        // For example, "%3d" with no argument yields three blanks.
        const QVariant arg = next < args.size() ? args.at(next) : QVariant();
        ++next;
        QString text;
        if (arg.isValid()) {
            if (type == u's')
                text = arg.toString();
            else if (type == u'd' || type == u'u')
                text = QString::number(arg.toLongLong());
            else if (type == u'x')
                text = QString::number(arg.toLongLong(), 16).toUpper();
            else
                text = QString::number(arg.toDouble(), 'f', precision < 0 ? 2 : precision);
        }
        // Width only pads and never cuts: "%2s" with "abc" stays "abc".
        if (text.size() < width)
            text = left ? text.leftJustified(width) : text.rightJustified(width);
        out += text;
        // Setting i to j lets the loop's ++i move past the type letter.
        i = j;
    }
    return out;
}

QString FormatCount(const QString &forms, qint64 count)
{
    // Only the first ';' splits the forms, so "a;b;c" with count 2 uses "b;c".
    const qsizetype split = forms.indexOf(u';');
    if (split < 0)
        return Format(forms, count);
    return Format(count == 1 ? forms.left(split) : forms.mid(split + 1), count);
}

} // namespace zirmel::core
