#pragma once

// Turns the fuzzer's bytes into text: pairs of bytes are UTF-16 code units, so every
// character a user could type or paste can turn up, unpaired surrogates included.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

inline QString textFrom(const uint8_t* data, size_t size) {
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    for (size_t i = 0; i + 1 < size; i += 2)
        text[static_cast<qsizetype>(i / 2)] = QChar(char16_t(data[i] | (data[i + 1] << 8)));
    return text;
}

// A broken property is a finding: say which and stop, so libFuzzer keeps the input.
#define REQUIRE(condition)                                                                         \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

inline bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Digits with at most one minus, which stands in front.
inline bool isNumericForm(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!isDigit(text[i]) && !(text[i] == u'-' && i == 0))
            return false;
    return true;
}
