// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/paint/QtText.h"

namespace {
// Length of the valid UTF-8 sequence starting at i, 0 when the byte there does not start one.
int Utf8SequenceLength(const CString& text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    char32_t code = length == 1 ? lead : lead & (0x7f >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3f);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool overlong = code < kSmallest[length];
    bool surrogate = code >= 0xd800 && code <= 0xdfff;
    return overlong || surrogate || code > 0x10ffff ? 0 : length;
}
}

QString ToQString(const CString& text)
{
    QString result;
    // Runs of valid sequences are decoded at once: most texts are one such run, decoded straight
    // into the result.
    size_t run = 0;
    const auto decodeRun = [&](size_t end) {
        const QString decoded = QString::fromUtf8(text.data() + run, static_cast<qsizetype>(end - run));
        if (result.isEmpty())
            result = decoded;
        else
            result.append(decoded);
    };
    size_t i = 0;
    while (i < text.size()) {
        int length = Utf8SequenceLength(text, i);
        if (length == 0) {
            decodeRun(i);
            result.append(QChar(static_cast<unsigned char>(text[i])));
            run = ++i;
        } else {
            i += static_cast<size_t>(length);
        }
    }
    decodeRun(i);
    return result;
}

CString FromQString(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    return CString(bytes.constData(), static_cast<size_t>(bytes.size()));
}
