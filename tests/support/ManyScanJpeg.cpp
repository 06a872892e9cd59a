#include "support/ManyScanJpeg.h"

namespace {

void appendSegment(QByteArray &jpeg, char marker, const QByteArray &content)
{
    const int length = int(content.size()) + 2;
    jpeg += '\xFF';
    jpeg += marker;
    jpeg += char(length >> 8);
    jpeg += char(length & 0xFF);
    jpeg += content;
}

// A Huffman table of one code, "0", for symbol.
QByteArray oneCodeTable(char tableClass, char symbol)
{
    QByteArray table(1, tableClass);
    table += '\x01';
    table += QByteArray(15, '\0');
    table += symbol;
    return table;
}

} // namespace

QByteArray ManyScanJpeg::make(int scans)
{
    constexpr int blocks = (1024 / 8) * (1024 / 8);
    QByteArray jpeg("\xFF\xD8", 2);
    appendSegment(jpeg, '\xDB', QByteArray(1, '\0') + QByteArray(64, '\x01'));
    // Progressive, 8 bits, 1024 x 1024, one component of one sample a block.
    appendSegment(jpeg, '\xC2', QByteArray("\x08\x04\x00\x04\x00\x01\x01\x11\x00", 9));
    // The DC difference 0, and an end-of-blocks run of 2^14 and its 14 extra bits.
    appendSegment(jpeg, '\xC4', oneCodeTable('\x00', '\x00') + oneCodeTable('\x10', '\xE0'));
    // The DC scan: one bit a block, every difference 0.
    appendSegment(jpeg, '\xDA', QByteArray("\x01\x01\x00\x00\x00\x00", 6));
    jpeg += QByteArray(blocks / 8, '\0');
    // Each further scan, coefficients 1 to 63: the code "0", a run of 2^14 blocks (extra bits all 0), a one to pad.
    static_assert(blocks == 1 << 14);
    const QByteArray acScan = QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x00\x00\x01", 12);
    jpeg.reserve(jpeg.size() + qsizetype(scans) * acScan.size() + 2);
    for (int scan = 1; scan < scans; ++scan)
        jpeg += acScan;
    jpeg += QByteArray("\xFF\xD9", 2);
    return jpeg;
}
