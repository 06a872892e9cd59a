#pragma once

#include <QByteArray>

// A grey progressive JPEG of 1024 x 1024 pixels read in scans passes: one scan of the blocks' DC values, then
// scans - 1 of their other coefficients, each a single end-of-blocks run over the whole picture. Twelve bytes a
// scan, so that a file of a few MB asks a decoder for hundreds of thousands of passes over 16,384 blocks.
namespace ManyScanJpeg {

QByteArray make(int scans);

} // namespace ManyScanJpeg
